#pragma once

#include <filesystem>
#include <system_error>

// The generated data seen from one of the game's working folders: "KTZ" a
// link to the generated one, "Data" a folder of its own whose entries are
// links, so that what the game writes there ("data\hscore.dat") stays in
// that folder and the generated data is never written to. 0 when the
// generated data is missing or a link cannot be made.
inline int LinkGameData(const std::filesystem::path& run, const std::filesystem::path& play)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(run / "Data", ec) || !fs::is_directory(run / "KTZ", ec))
        return 0;
    fs::create_directory_symlink(fs::absolute(run / "KTZ"), play / "KTZ", ec);
    if (ec)
        return 0;
    fs::create_directory(play / "Data", ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(run / "Data", ec))
    {
        // A score table left by a game played in the run folder is not the walk's.
        if (entry.path().filename() == "hscore.dat")
            continue;
        const fs::path target = play / "Data" / entry.path().filename();
        if (entry.is_directory(ec))
            fs::create_directory_symlink(fs::absolute(entry.path()), target, ec);
        else
            fs::create_symlink(fs::absolute(entry.path()), target, ec);
        if (ec)
            return 0;
    }
    return 1;
}
