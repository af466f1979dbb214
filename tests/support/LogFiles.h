#pragma once

// Reading back the game's log from the current folder's "Log" folder, where
// the tests and the games they start write it.

#include "engine/core/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace testlog
{

// The log only writes into an existing "Log" folder.
inline void EnableLog() { mkdir("Log", 0700); }

// Today's log file.
inline std::string ReadLog()
{
    int date[3];
    GetDate(date);
    char szPath[64];
    std::snprintf(szPath, sizeof(szPath), "Log/%04d_%02d_%02d.txt", date[2], date[1], date[0]);
    std::ifstream in(szPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int LogContains(const std::string& strText) { return ReadLog().find(strText) != std::string::npos; }

// Every line of every log file, oldest file first (a run may pass midnight).
inline std::string ReadWholeLog()
{
    std::vector<std::filesystem::path> aFiles;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("Log", ec))
        aFiles.push_back(entry.path());
    std::sort(aFiles.begin(), aFiles.end());
    std::string strAll;
    for (const auto& path : aFiles)
    {
        std::ifstream in(path, std::ios::binary);
        strAll.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return strAll;
}

// How often strWhat stands in strText, overlaps counted.
inline int CountOccurrences(const std::string& strText, const std::string& strWhat)
{
    int n = 0;
    for (size_t p = strText.find(strWhat); p != std::string::npos; p = strText.find(strWhat, p + 1))
        ++n;
    return n;
}

} // namespace testlog
