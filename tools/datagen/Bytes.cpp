/*
 * Puts a byte vector on disk by comparing it with the file already there, writing a neighbour with
 * ".tmp" added and renaming that over the target; failures print a message and give 0, an
 * unchanged file gives 1.
 */
#include "tools/datagen/Bytes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

int SaveFile(const std::string& strRoot, const std::string& strPath, const std::vector<uint8_t>& aData)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(strRoot) / strPath;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
    {
        std::fprintf(stderr, "Error : can't create the folder of %s\n", path.c_str());
        return 0;
    }
    {
        std::ifstream in(path, std::ios::binary);
        if (in)
        {
            std::vector<uint8_t> aOld((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (aOld == aData)
                return 1;
        }
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        // The target is untouched while the bytes go to the temporary file. The block ends before
        // the rename so that the stream is closed and its buffer written out first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            std::fprintf(stderr, "Error : can't write %s\n", tmp.c_str());
            return 0;
        }
        out.write(reinterpret_cast<const char*>(aData.data()), static_cast<std::streamsize>(aData.size()));
        if (!out)
        {
            std::fprintf(stderr, "Error : can't write %s\n", tmp.c_str());
            return 0;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec)
    {
        std::fprintf(stderr, "Error : can't rename %s\n", tmp.c_str());
        return 0;
    }
    return 1;
}
