/*
 * Walks the source folders, reads the include lines of each .h and .cpp file and records those
 * that break the layer table or the SDL rule. CheckLayers gathers and sorts the paths, finds each
 * file's module and hands both to CheckFile, which appends to the caller's violations. Lines are
 * matched as text without preprocessing, so an include inside an inactive #if block counts too.
 * Paths are relative to the root and use "/", which the folder matching depends on.
 */
#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
struct Module
{
    const char* pszFolder;
    // The modules this one may include, itself among them.
    std::vector<std::string> allowed;
};

// Lowest first. game/ holds the play scene's folder too.
const std::vector<Module>& Modules()
{
    // Each list is complete in itself; nothing is inherited from the modules it names.
    // engine/graphics and engine/audio leave each other out, so neither may include the other.
    // Being static, the table keeps the pointers from ModuleOf valid.
    static const std::vector<Module> modules = {
        {"platform", {"platform"}},
        {"engine/core", {"platform", "engine/core"}},
        {"engine/graphics", {"platform", "engine/core", "engine/graphics"}},
        {"engine/audio", {"platform", "engine/core", "engine/audio"}},
        {"engine/frame", {"platform", "engine/core", "engine/graphics", "engine/audio", "engine/frame"}},
        {"gui", {"platform", "engine/core", "engine/graphics", "engine/audio", "engine/frame", "gui"}},
        {"game", {"platform", "engine/core", "engine/graphics", "engine/audio", "engine/frame", "gui", "game"}},
        {"scenes",
         {"platform", "engine/core", "engine/graphics", "engine/audio", "engine/frame", "gui", "game", "scenes"}},
    };
    return modules;
}

// The one upward include: the game's scene factory registers the front end's scenes.
const char kFactory[] = "game/GameApp.cpp";

// The "/" after the prefix is required: "game" matches game/GameApp.cpp but not gamepad/A.h.
int StartsWithFolder(const std::string& strPath, const std::string& strFolder)
{
    return strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0 &&
           strPath[strFolder.size()] == '/';
}

// Null means no layered folder, as for tools/ or a file directly in engine/. No folder in the
// table lies inside another, so the first match is the only one.
const Module* ModuleOf(const std::string& strPath)
{
    for (const Module& module : Modules())
        if (StartsWithFolder(strPath, module.pszFolder))
            return &module;
    return nullptr;
}

// The folder an include names: a path from the root, or one relative to the file.
std::string ResolveInclude(const std::string& strRoot, const std::string& strFile, const std::string& strInclude)
{
    // The root wins over the including file's own folder when both hold such a path.
    if (fs::exists(fs::path(strRoot) / strInclude))
        return strInclude;
    // From engine/core/A.h, "../audio/B.h" becomes engine/audio/B.h. Without the normalising, the
    // path would still begin with engine/core/ and match the wrong module.
    const fs::path relative = (fs::path(strFile).parent_path() / strInclude).lexically_normal();
    if (fs::exists(fs::path(strRoot) / relative))
        return relative.generic_string();
    // A path found nowhere is still judged by its text.
    return strInclude;
}

int IsSdlHeader(const std::string& strInclude)
{
    return strInclude.compare(0, 3, "SDL") == 0 || strInclude.compare(0, 5, "SDL2/") == 0;
}

void CheckFile(const std::string& strRoot, const std::string& strFile, const Module* pModule,
               std::vector<LayerViolation>& violations)
{
    std::ifstream in(fs::path(strRoot) / strFile);
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine))
    {
        ++nLine;
        size_t i = strLine.find_first_not_of(" \t");
        if (i == std::string::npos || strLine[i] != '#')
            continue;
        // Allows blanks between "#" and "include".
        i = strLine.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || strLine.compare(i, 7, "include") != 0)
            continue;
        // An include through a macro has neither delimiter and is skipped.
        i = strLine.find_first_of("\"<", i + 7);
        if (i == std::string::npos)
            continue;
        const char cClose = strLine[i] == '"' ? '"' : '>';
        const size_t nEnd = strLine.find(cClose, i + 1);
        if (nEnd == std::string::npos)
            continue;
        const std::string strInclude = strLine.substr(i + 1, nEnd - i - 1);
        if (IsSdlHeader(strInclude))
        {
            // A file without a module breaks the SDL rule as well, which is how tools/ is covered.
            if (!pModule || std::string(pModule->pszFolder) != "platform")
                violations.push_back({strFile, nLine, strInclude, "SDL is included only in platform/"});
            continue;
        }
        // Other angle-bracket includes are not checked, and files outside the layers answer only
        // to the SDL rule.
        if (cClose == '>' || !pModule)
            continue;
        const std::string strTarget = ResolveInclude(strRoot, strFile, strInclude);
        const Module* pTarget = ModuleOf(strTarget);
        if (!pTarget)
        {
            violations.push_back({strFile, nLine, strInclude, "includes a file outside the layered folders"});
            continue;
        }
        const std::vector<std::string>& allowed = pModule->allowed;
        if (std::find(allowed.begin(), allowed.end(), pTarget->pszFolder) != allowed.end())
            continue;
        // Excuses this one file, and only for scenes; its other includes were held to the table
        // above.
        if (strFile == kFactory && std::string(pTarget->pszFolder) == "scenes")
            continue;
        violations.push_back({strFile, nLine, strInclude,
                              std::string("points up from ") + pModule->pszFolder + "/ to " + pTarget->pszFolder +
                                  "/"});
    }
}
}

int CheckLayers(const std::string& strRoot, std::vector<LayerViolation>& violations)
{
    // The layered folders, and tools/ for the SDL rule.
    std::vector<std::string> files;
    for (const char* pszTop : {"platform", "engine", "gui", "game", "scenes", "tools"})
    {
        const fs::path top = fs::path(strRoot) / pszTop;
        std::error_code error;
        if (!fs::is_directory(top, error))
            continue;
        // Errors arrive in the error code instead of as exceptions; one ends the walk of this top
        // folder, and the next still gets its turn.
        for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
        {
            const fs::path& path = it->path();
            if (!it->is_regular_file(error) || (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            files.push_back(fs::relative(path, strRoot).generic_string());
        }
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& strFile : files)
        CheckFile(strRoot, strFile, ModuleOf(strFile), violations);
    // The number of files checked, not of violations; 0 tells the caller that nothing was found
    // under the root.
    return static_cast<int>(files.size());
}
