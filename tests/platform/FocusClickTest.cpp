// The game's window under a real X server (an Xvfb of the test's own), driven
// with xdotool as a quick player drives it: the focus goes to another window,
// and the click that brings it back, moved and pressed in one go, must reach
// the frame's input through SDL's X11 events, the platform's pump and
// translation and the frame's dispatch.
#include "engine/frame/Application.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/ShareData.h"
#include "platform/Display.h"
#include "platform/Events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Bounds for a sanitizer build on a busy machine; they measure nothing.
const int kServerStartMs = 20000;
const int kEventBoundMs = 3000;

class App : public Application
{
public:
    int CreateScenes(int) override { return 1; }
};

// An X server on the first free display; "" when it does not start.
std::string StartXvfb(pid_t* pPid)
{
    int aFds[2];
    if (pipe(aFds) != 0)
        return "";
    *pPid = fork();
    if (*pPid == 0)
    {
        close(aFds[0]);
        const int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 1);
        dup2(nNull, 2);
        const std::string strFd = std::to_string(aFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(aFds[1]);
    // The server writes its display number once it takes clients.
    std::string strNumber;
    pollfd fd = {aFds[0], POLLIN, 0};
    char c = 0;
    while (*pPid > 0 && poll(&fd, 1, kServerStartMs) == 1 && read(aFds[0], &c, 1) == 1 && c != '\n')
        strNumber += c;
    close(aFds[0]);
    return strNumber.empty() ? "" : ":" + strNumber;
}

int Xdotool(const std::string& strDisplay, const std::string& strArgs)
{
    const std::string strCommand = "DISPLAY=" + strDisplay + " xdotool " + strArgs + " >/dev/null 2>&1";
    return std::system(strCommand.c_str()) == 0;
}

// The events of up to nMs reach the frame's input, as the main loop hands
// them over; it stops early once a release has come.
void Pump(Application* pApp, int nMs)
{
    InputState& input = pApp->GetShareData()->m_InputState;
    const Uint32 dwEnd = SDL_GetTicks() + static_cast<Uint32>(nMs);
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), dwEnd) && !input.m_aMouse[MOUSE_LBUTTON_UP].bSet)
    {
        PlatformEvent event;
        while (Platform_PeekEvent(&event))
            DispatchPlatformEvent(pApp, event);
        SDL_Delay(5);
    }
}

// The whole run on the X server; 0 and the reason on standard error when the
// click did not arrive whole at the middle of the picture.
int ClickAfterFocusArrives()
{
    pid_t nServer = -1;
    const std::string strDisplay = StartXvfb(&nServer);
    if (strDisplay.empty())
    {
        std::fprintf(stderr, "no Xvfb to run the window on (tools/setup.sh installs it)\n");
        return 0;
    }
    setenv("DISPLAY", strDisplay.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    App app;
    app.CreateShareData();
    app.m_bDoubleSize = 0;
    int bOk = 0;
    if (Display_Open("FocusClickGame", 640, 480, 0))
    {
        Display_Show();
        Pump(&app, 300);
        // Another window takes the focus.
        SDL_Window* pOther = SDL_CreateWindow("FocusClickOther", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
        Pump(&app, 300);
        const int bMoved = pOther && Xdotool(strDisplay, "search --sync --limit 1 --name '^FocusClickOther$' "
                                                         "windowfocus --sync %1");
        Pump(&app, 300);
        InputState& input = app.GetShareData()->m_InputState;
        for (MouseEvent& e : input.m_aMouse)
            e.bSet = 0;
        // Focused, moved and clicked in one go; the window covers the 800 x
        // 600 screen, so (400, 300) is the picture's middle.
        const int bSent = bMoved && Xdotool(strDisplay, "search --limit 1 --name '^FocusClickGame$' windowfocus %1 "
                                                        "mousemove 400 300 click 1");
        Pump(&app, kEventBoundMs);
        const MouseEvent& down = input.m_aMouse[MOUSE_LBUTTON_DOWN];
        const MouseEvent& up = input.m_aMouse[MOUSE_LBUTTON_UP];
        bOk = bSent && down.bSet && up.bSet && down.pt.x == 320 && down.pt.y == 240;
        if (!bSent)
            std::fprintf(stderr, "xdotool could not move the focus\n");
        else if (!bOk)
            std::fprintf(stderr, "the click that came with the focus was lost: press %d at %d,%d, release %d\n",
                         down.bSet, down.pt.x, down.pt.y, up.bSet);
        if (pOther)
            SDL_DestroyWindow(pOther);
    }
    else
        std::fprintf(stderr, "no window on %s\n", strDisplay.c_str());
    Platform_Shutdown();
    kill(nServer, SIGTERM);
    waitpid(nServer, nullptr, 0);
    return bOk;
}

// In a process of its own, which ends without the exit handlers: the X and
// D-Bus libraries keep allocations to the end, which the leak check would
// count against the test.
TEST(FocusClickTest, TheClickThatBringsTheFocusBackReachesTheGame)
{
    EXPECT_EXIT(
        {
            const int bOk = ClickAfterFocusArrives();
            std::fflush(stderr);
            _exit(bOk ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
