// The screen sheet: starts the real game without a window, walks it through
// every screen and writes one picture per screen and a contact sheet of them.
// screensheet RUN_DIR OUT_DIR
// RUN_DIR holds the generated data; the game plays in OUT_DIR/run, a fresh
// working folder that sees the generated data (LinkGameData), so no save of
// the run folder is touched. The pictures go to OUT_DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/screens/ContactSheet.h"
#include "tools/screens/GameDataLinks.h"
#include "tools/screens/GameJourney.h"
#include "tools/screens/ScreenSteps.h"

namespace
{
namespace fs = std::filesystem;

int PrepareFolders(const fs::path& run, const fs::path& out, const fs::path& play)
{
    std::error_code ec;
    fs::create_directories(out, ec);
    // Last walk's pictures go, so a screen that is no longer reached leaves no old picture behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(out, ec))
        if (entry.path().extension() == ".png")
            fs::remove(entry.path(), ec);
    // Never follows the links: the data stays.
    fs::remove_all(play, ec);
    fs::create_directories(play / "Log", ec);
    if (!LinkGameData(run, play))
    {
        std::fprintf(stderr, "screensheet: cannot reach the generated data in %s\n", run.c_str());
        return 0;
    }
    return 1;
}

// The game's complaints during the walk: a missing file or a bad one shows here.
int PrintLogErrors(const fs::path& play)
{
    int nErrors = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(play / "Log", ec))
    {
        std::ifstream in(entry.path());
        std::string strLine;
        while (std::getline(in, strLine))
        {
            if (strLine.find("Error : ") == std::string::npos)
                continue;
            std::printf("screensheet: the game logged: %s\n", strLine.c_str());
            ++nErrors;
        }
    }
    return nErrors;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: screensheet RUN_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path run = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const fs::path play = out / "run";
    if (!PrepareFolders(run, out, play))
        return 1;
    std::error_code ec;
    fs::current_path(play, ec);

    ContactSheet sheet;
    int bWalked = 1;
    {
        GameJourney journey;
        if (!journey.Start())
        {
            std::fprintf(stderr, "screensheet: the game did not start\n");
            return 1;
        }
        int nScreens = 0;
        const ScreenShot* pScreens = GetScreenShots(&nScreens);
        for (int i = 0; i < nScreens && bWalked; ++i)
        {
            const ScreenShot& screen = pScreens[i];
            for (int s = 0; s < ScreenShot::MAX_STEPS && screen.aSteps[s].nKind != STEP_END; ++s)
            {
                const char* pszWhy = "";
                if (!RunStep(journey, screen.aSteps[s], &pszWhy))
                {
                    std::fprintf(stderr, "screensheet: on the way to \"%s\", step %d failed in %s: %s\n",
                                 screen.pszPicture, s + 1, journey.GetSceneName().c_str(), pszWhy);
                    bWalked = 0;
                    break;
                }
            }
            // A failed walk still shows where it stood.
            if (journey.GetPicture())
                sheet.Add(bWalked ? screen.pszPicture : std::string(screen.pszPicture) + "_failed",
                          *journey.GetPicture());
        }
        journey.Stop();
    }

    const int bWritten = sheet.WritePictures(out.string()) && sheet.WriteSheet((out / "sheet.png").string());
    const int nErrors = PrintLogErrors(play);
    std::printf("screensheet: %d pictures and sheet.png in %s\n", sheet.GetCount(), out.c_str());
    return bWalked && bWritten && nErrors == 0 ? 0 : 1;
}
