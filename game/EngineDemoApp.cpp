// A small application of the engine's own, until the game's application
// takes over the five hooks: one scene that draws a still picture. Its
// Leave writes a log line, so a run can be seen to have shut down properly.
#include "engine/Application.h"
#include "engine/GameHooks.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShareData.h"

namespace
{
class EngineDemoScene : public Scene
{
public:
    EngineDemoScene() { m_strName = "ENGINE_DEMO"; }

    int Enter() override
    {
        Log(String("Engine demo scene entered"));
        return 1;
    }

    int Leave() override
    {
        Log(String("Engine demo scene left"));
        return 1;
    }

    int Update(float, int) override
    {
        // Shows in the log that a click reached the scene, and where.
        const MouseEvent& click = GetShareData()->m_InputState.m_aMouse[MOUSE_LBUTTON_DOWN];
        if (click.bSet)
            LogF("Engine demo click at %d, %d", click.pt.x, click.pt.y);
        return 1;
    }

    int Render() override
    {
        Rv2D& device = GetShareData()->m_Device;
        const Color background(24, 32, 64);
        device.Clear(&background);
        // One square for each egg colour, so a glance shows the picture is ours.
        const Color aEggs[4] = {Color(220, 60, 60), Color(60, 180, 80), Color(60, 110, 220), Color(230, 200, 60)};
        for (int i = 0; i < 4; ++i)
            device.FillRect(120 + i * 110, 190, 80, 100, &aEggs[i]);
        return 1;
    }
};

class EngineDemoApp : public Application
{
public:
    int CreateScenes(int) override
    {
        m_pShareData->AddScene(new EngineDemoScene);
        m_pShareData->SetCurrentByName(String("ENGINE_DEMO"));
        return 1;
    }
};
}

const char* GetGameTitle() { return "Vuzizidu"; }

Application* CreateApplication() { return new EngineDemoApp; }

void DestroyApplication(Application* pApp) { delete pApp; }

int GetScreenWidth() { return 640; }

int GetScreenHeight() { return 480; }
