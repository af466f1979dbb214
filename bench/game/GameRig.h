#pragma once

// A run folder for the benchmarks that drive the real game: fresh for each
// run, with the generated data linked in, so that their saves never touch the
// game's own run folder.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace benchrig
{
// Makes and enters VZ_BINARY_DIR/benchrun/strName with "Data" and "KTZ"
// linked to the generated data; 0 (said on stderr) when the data is missing.
inline int EnterRunFolder(const std::string& strName, int bDoubleSize)
{
    namespace fs = std::filesystem;
    const fs::path data(VZ_RUN_DIR);
    if (!fs::exists(data / "Data" / "AllFile.kvp"))
    {
        std::fprintf(stderr, "The generated data is missing in %s: build the vz_data target first.\n", VZ_RUN_DIR);
        return 0;
    }
    const fs::path folder = fs::path(VZ_BINARY_DIR) / "benchrun" / strName;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    for (const char* pszFolder : {"Data", "KTZ"})
        fs::create_directory_symlink(data / pszFolder, folder / pszFolder, ec);
    if (chdir(folder.c_str()) != 0)
        return 0;
    if (bDoubleSize)
    {
        // Its presence picks the 1280 x 960 window.
        std::FILE* pFile = std::fopen("Double.vkz", "wb");
        if (pFile)
            std::fclose(pFile);
    }
    return 1;
}

// Headless unless the caller chose the drivers.
inline void UseDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A "Name:  123 kB" line of /proc/self/status in bytes; 0 when absent.
inline long StatusBytes(const char* pszName)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (!pFile)
        return 0;
    char line[256];
    long n = 0;
    const size_t nName = std::strlen(pszName);
    while (std::fgets(line, sizeof(line), pFile))
        if (std::strncmp(line, pszName, nName) == 0 && line[nName] == ':')
            n = std::atol(line + nName + 1) * 1024L;
    std::fclose(pFile);
    return n;
}

// The process's peak resident memory so far, in bytes.
inline long PeakResidentBytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}
} // namespace benchrig
