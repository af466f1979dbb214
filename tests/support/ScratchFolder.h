#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

// A fresh folder in the test's working folder, made the current folder for
// the test's lifetime. ctest runs tests side by side in one working folder,
// so each test names its own.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& strName)
        : m_Home(std::filesystem::current_path()), m_Path(m_Home / ("scratch_" + strName))
    {
        RemoveAll(m_Path);
        std::filesystem::create_directories(m_Path);
        std::filesystem::current_path(m_Path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(m_Home, ec);
        RemoveAll(m_Path);
    }

    const std::filesystem::path& Path() const { return m_Path; }

    static void WriteBytes(const std::string& strPath, const std::string& strBytes)
    {
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
    }
    static std::string ReadBytes(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    // Tests leave read-only entries behind on purpose: make them removable, never through links.
    static void RemoveAll(const std::filesystem::path& path)
    {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            return;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
            for (const auto& entry : std::filesystem::directory_iterator(path, ec))
                RemoveAll(entry.path());
        }
        std::filesystem::remove(path, ec);
    }

    std::filesystem::path m_Home;
    std::filesystem::path m_Path;
};
