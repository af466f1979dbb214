// Every test program runs headless and in one time zone, however it is started:
// SDL's dummy drivers unless the caller chose others, and UTC for the log's stamps.
#include <cstdlib>
#include <ctime>

namespace
{

struct TestEnvironment
{
    TestEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

const TestEnvironment g_testEnvironment;

}
