#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

extern "C" {
#include <jpeglib.h>
}

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFile.h"
#include "engine/core/Log.h"
#include "platform/Files.h"

namespace
{
// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the loader, which cleans up and fails.
struct JpegErrorManager
{
    jpeg_error_mgr m_Base;
    jmp_buf m_Jump;
};

void JpegOutputMessage(j_common_ptr pInfo)
{
    char szText[JMSG_LENGTH_MAX];
    (*pInfo->err->format_message)(pInfo, szText);
    LogF("Error : JPEG %s", szText);
}

[[noreturn]] void JpegErrorExit(j_common_ptr pInfo)
{
    (*pInfo->err->output_message)(pInfo);
    JpegErrorManager* pErr = reinterpret_cast<JpegErrorManager*>(pInfo->err);
    longjmp(pErr->m_Jump, 1);
}

// Heap state: everything that changes after setjmp lives here, not in locals.
struct JpegLoad
{
    jpeg_decompress_struct m_Info;
    JpegErrorManager m_Error;
    std::FILE* m_pFile = nullptr;
    unsigned char* m_pPixels = nullptr;
    unsigned char* m_pRow = nullptr;
    int m_bCreated = 0;
};

bool Decode(JpegLoad* p, long nFileSize, unsigned char** ppPixels, int* pWidth, int* pHeight)
{
    jpeg_decompress_struct* pInfo = &p->m_Info;
    pInfo->err = jpeg_std_error(&p->m_Error.m_Base);
    p->m_Error.m_Base.error_exit = JpegErrorExit;
    p->m_Error.m_Base.output_message = JpegOutputMessage;
    if (setjmp(p->m_Error.m_Jump))
        return false;
    jpeg_create_decompress(pInfo);
    p->m_bCreated = 1;
    jpeg_stdio_src(pInfo, p->m_pFile);
    jpeg_read_header(pInfo, TRUE);
    // Grey and colour pictures both come out as three components; four-component
    // (CMYK) files have no road to RGB here.
    if (pInfo->jpeg_color_space == JCS_CMYK || pInfo->jpeg_color_space == JCS_YCCK ||
        pInfo->num_components == 4)
    {
        Log("Error : JPEG with four components is not read");
        return false;
    }
    pInfo->out_color_space = JCS_RGB;
    const unsigned long long nPixels =
        static_cast<unsigned long long>(pInfo->image_width) * pInfo->image_height;
    // A picture larger than the game could need, or far larger than its file
    // could hold, is refused before the library allocates for it.
    if (!IsImageSizeAllowed(pInfo->image_width, pInfo->image_height) ||
        nPixels > static_cast<unsigned long long>(nFileSize) * 4096ull)
    {
        Log("Error : JPEG size out of range");
        return false;
    }
    jpeg_start_decompress(pInfo);
    if (pInfo->output_components != 3)
    {
        Log("Error : JPEG does not decode to three components");
        return false;
    }
    const int w = static_cast<int>(pInfo->output_width);
    const int h = static_cast<int>(pInfo->output_height);
    const size_t nRow = static_cast<size_t>(w) * 3;
    p->m_pRow = new (std::nothrow) unsigned char[nRow];
    p->m_pPixels = new (std::nothrow) unsigned char[nRow * h];
    if (p->m_pRow == nullptr || p->m_pPixels == nullptr)
        return false;
    std::memset(p->m_pPixels, 0, nRow * h);
    while (pInfo->output_scanline < pInfo->output_height)
    {
        const unsigned y = pInfo->output_scanline;
        JSAMPROW pRows[1] = {p->m_pRow};
        if (jpeg_read_scanlines(pInfo, pRows, 1) != 1)
            break;
        unsigned char* pOut = p->m_pPixels + nRow * y;
        for (int x = 0; x < w; ++x)
        {
            pOut[3 * x] = p->m_pRow[3 * x + 2];
            pOut[3 * x + 1] = p->m_pRow[3 * x + 1];
            pOut[3 * x + 2] = p->m_pRow[3 * x];
        }
    }
    jpeg_finish_decompress(pInfo);
    *pWidth = w;
    *pHeight = h;
    *ppPixels = p->m_pPixels;
    p->m_pPixels = nullptr;
    FlipRows(ppPixels, pWidth, pHeight, 3);
    return true;
}
} // namespace

bool LoadJpeg(const String& strPath, unsigned char** ppPixels, int* pWidth, int* pHeight)
{
    std::FILE* pFile = Platform_OpenRead(strPath.GetBuffer());
    if (pFile == nullptr)
        return false;
    // Only a file that starts like a JPEG goes to the library, so that the
    // other formats tried after it leave no error in the log.
    unsigned char magic[3] = {0, 0, 0};
    const size_t nMagic = std::fread(magic, 1, 3, pFile);
    long nSize = -1;
    if (nMagic == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF && std::fseek(pFile, 0, SEEK_END) == 0)
        nSize = std::ftell(pFile);
    if (nSize <= 0 || std::fseek(pFile, 0, SEEK_SET) != 0)
    {
        std::fclose(pFile);
        return false;
    }
    JpegLoad* p = new JpegLoad();
    p->m_pFile = pFile;
    const bool bOk = Decode(p, nSize, ppPixels, pWidth, pHeight);
    if (p->m_bCreated)
        jpeg_destroy_decompress(&p->m_Info);
    std::fclose(p->m_pFile);
    delete[] p->m_pPixels;
    delete[] p->m_pRow;
    delete p;
    return bOk;
}
