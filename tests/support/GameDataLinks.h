#pragma once

#include <filesystem>
#include <system_error>

// The generated data in the current folder: "KTZ" a link to it, "Data" a
// folder of its own whose entries are links, so that what the game writes
// there ("data\hscore.dat") stays in the current folder and never reaches
// the generated run folder.
inline void LinkGameData()
{
    const std::filesystem::path run(VZ_RUN_DIR);
    std::error_code ec;
    std::filesystem::create_directory_symlink(run / "KTZ", "KTZ", ec);
    std::filesystem::create_directory("Data", ec);
    for (const auto& entry : std::filesystem::directory_iterator(run / "Data", ec))
    {
        const std::filesystem::path target = std::filesystem::path("Data") / entry.path().filename();
        if (entry.path().filename() == "hscore.dat")
            continue;
        if (entry.is_directory())
            std::filesystem::create_directory_symlink(entry.path(), target, ec);
        else
            std::filesystem::create_symlink(entry.path(), target, ec);
    }
}
