#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

// One file in a private temporary folder that a fuzz target rewrites for each
// input; the folder goes when the process ends. It lives in memory where the
// system offers a memory file system, so that the writers' syncs cost nothing.
class FuzzScratchFile
{
public:
    explicit FuzzScratchFile(const char* pszName)
    {
        char szMemory[] = "/dev/shm/vz_fuzz_XXXXXX";
        char szDisk[] = "/tmp/vz_fuzz_XXXXXX";
        const char* pszFolder = mkdtemp(szMemory);
        if (!pszFolder)
            pszFolder = mkdtemp(szDisk);
        if (pszFolder)
        {
            m_strFolder = pszFolder;
            m_strPath = m_strFolder + "/" + pszName;
        }
    }
    ~FuzzScratchFile()
    {
        if (m_strFolder.empty())
            return;
        unlink(m_strPath.c_str());
        rmdir(m_strFolder.c_str());
    }
    FuzzScratchFile(const FuzzScratchFile&) = delete;
    FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

    // The file's path, in the game's form (an absolute path is taken as it is).
    const std::string& Path() const { return m_strPath; }

    bool Write(const unsigned char* pData, size_t nSize) const
    {
        std::FILE* pFile = std::fopen(m_strPath.c_str(), "wb");
        if (!pFile)
            return false;
        const bool bOk = nSize == 0 || std::fwrite(pData, 1, nSize, pFile) == nSize;
        return std::fclose(pFile) == 0 && bOk;
    }

    bool Read(std::vector<unsigned char>& bytes) const
    {
        bytes.clear();
        std::FILE* pFile = std::fopen(m_strPath.c_str(), "rb");
        if (!pFile)
            return false;
        unsigned char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), pFile)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(pFile);
        return true;
    }

    void Remove() const { unlink(m_strPath.c_str()); }

private:
    std::string m_strFolder;
    std::string m_strPath;
};
