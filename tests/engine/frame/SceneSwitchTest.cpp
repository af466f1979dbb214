#include "engine/frame/SceneManager.h"
#include "engine/frame/ShareData.h"

#include "tests/engine/frame/SceneTrace.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
typedef std::vector<std::string> Trace;

// A shared-data object with the scenes A, B and C registered and A current.
struct ThreeScenes
{
    ThreeScenes()
    {
        for (const char* pszName : {"A", "B", "C"})
        {
            TraceScene* pScene = new TraceScene(pszName, &trace);
            aScenes.push_back(pScene);
            EXPECT_EQ(share.AddScene(pScene), 1);
        }
        share.SetCurrentByName(String("A"));
    }
    TraceScene& Get(int i) { return *aScenes[static_cast<size_t>(i)]; }

    Trace trace;
    ShareData share;
    std::vector<TraceScene*> aScenes;
};

TEST(SceneTableTest, SortedByNameFoundExactlyAndDuplicatesRefused)
{
    ScratchFolder folder("scene_table");
    std::filesystem::create_directory("Log");
    Trace trace;
    int nDeleted = 0;
    ShareData share;
    TraceScene* pB = new TraceScene("B", &trace, &nDeleted);
    TraceScene* pA = new TraceScene("A", &trace, &nDeleted);
    TraceScene* pC = new TraceScene("C", &trace, &nDeleted);
    EXPECT_EQ(share.AddScene(pB), 1);
    EXPECT_EQ(share.AddScene(pA), 1);
    EXPECT_EQ(share.AddScene(pC), 1);
    EXPECT_EQ(share.AddScene(nullptr), 0);
    EXPECT_EQ(share.FindScene(String("A")), pA);
    EXPECT_EQ(share.FindScene(String("B")), pB);
    EXPECT_EQ(share.FindScene(String("C")), pC);
    EXPECT_EQ(share.FindScene(String("a")), nullptr);
    EXPECT_EQ(share.FindScene(String("")), nullptr);
    EXPECT_EQ(pA->GetShareData(), &share);

    // A second scene under a taken name is refused, deleted and logged; the
    // first one stays registered.
    TraceScene* pSecondB = new TraceScene("B", &trace, &nDeleted);
    EXPECT_EQ(share.AddScene(pSecondB), 0);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(share.GetSceneCount(), 3);
    EXPECT_EQ(share.FindScene(String("B")), pB);
    const std::string strLog = ReadWholeLog();
    EXPECT_NE(strLog.find("Error : "), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("\"B\""), std::string::npos) << strLog;

    // The same object twice is refused without deleting it.
    EXPECT_EQ(share.AddScene(pA), 0);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(share.FindScene(String("A")), pA);

    share.Clear();
    EXPECT_EQ(nDeleted, 4);
    EXPECT_EQ(share.GetSceneCount(), 0);
    EXPECT_EQ(share.GetCurrent(), nullptr);
    EXPECT_TRUE(trace.empty()) << "registration alone enters nothing";
}

TEST(SceneTableTest, ManyNamesInAnyOrderAllFound)
{
    Trace trace;
    ShareData share;
    const char* apszNames[] = {"SCENE_TITLE", "SCENE_LOAD", "\xA1", "SCENE_MENU", "A", "SCENE_LOAD2", "Z", "a"};
    for (const char* psz : apszNames)
        EXPECT_EQ(share.AddScene(new TraceScene(psz, &trace)), 1) << psz;
    for (const char* psz : apszNames)
    {
        const Scene* pFound = share.FindScene(String(psz));
        ASSERT_NE(pFound, nullptr) << psz;
        EXPECT_EQ(pFound->GetName(), psz);
    }
    EXPECT_EQ(share.FindScene(String("SCENE_LOA")), nullptr);
    EXPECT_EQ(share.FindScene(String("SCENE_LOAD3")), nullptr);
}

TEST(SceneSwitchTest, NewSceneSeesEnterThenOneUpdateOfZeroAfterTheOldLeave)
{
    ThreeScenes s;
    EXPECT_EQ(s.share.Update(0.02f, 0), 1);
    EXPECT_EQ(s.trace, (Trace{"A.Enter", "A.Update 0.02 t=0.02"}));

    // Asked for in an Update: the switch waits for the next update, and the
    // frame drawn in between is skipped.
    s.trace.clear();
    s.Get(0).m_strOnUpdate = "B";
    EXPECT_EQ(s.share.Update(0.02f, 0), 1);
    EXPECT_EQ(s.share.HasNoPendingSwitch(), 0);
    EXPECT_EQ(s.share.Render(), 1);
    EXPECT_EQ(s.trace, (Trace{"A.Update 0.02 t=0.04"}));

    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.03f, 0), 1);
    EXPECT_EQ(s.trace, (Trace{"A.Leave", "B.Enter", "B.Update 0 t=0"}));
    EXPECT_EQ(s.share.GetCurrent(), &s.Get(1));
    EXPECT_FLOAT_EQ(s.Get(0).m_fSceneTime, 0.0f);

    s.trace.clear();
    EXPECT_EQ(s.share.Render(), 1);
    EXPECT_EQ(s.trace, (Trace{"B.Render", "B.PostRender"}));
}

TEST(SceneSwitchTest, EnterThatAsksForAnotherSceneIsFollowedAtOnce)
{
    ThreeScenes s;
    s.share.Update(0.0f, 0);
    s.Get(1).m_strOnEnter = "C";
    s.Get(0).m_strNextScene = "B";
    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.04f, 0), 1);
    EXPECT_EQ(s.trace, (Trace{"A.Leave", "B.Enter", "B.Leave", "C.Enter", "C.Update 0 t=0"}));
    EXPECT_EQ(s.share.GetCurrent(), &s.Get(2));
}

TEST(SceneSwitchTest, SwitchToItsOwnNameLeavesAndReentersIt)
{
    ThreeScenes s;
    s.share.Update(0.5f, 0);
    s.Get(0).m_strNextScene = "A";
    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.01f, 0), 1);
    EXPECT_EQ(s.trace, (Trace{"A.Leave", "A.Enter", "A.Update 0 t=0"}));
}

TEST(SceneSwitchTest, UnknownNameLeavesTheSceneAndEndsTheLoop)
{
    ThreeScenes s;
    s.share.Update(0.0f, 0);
    s.Get(0).m_strNextScene = "Exit";
    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.01f, 0), 0);
    EXPECT_EQ(s.trace, (Trace{"A.Leave"}));
    EXPECT_EQ(s.share.GetCurrent(), nullptr);
    EXPECT_TRUE(s.Get(0).m_strNextScene.IsEmpty());

    // From then on nothing runs: Update ends, Render draws nothing.
    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.01f, 0), 0);
    EXPECT_EQ(s.share.Render(), 1);
    EXPECT_EQ(s.share.HasNoPendingSwitch(), 0);
    EXPECT_TRUE(s.trace.empty());
}

// A screen asked for but never registered ends the game like "Exit", but
// says which name it was; the two names that end the game on purpose do not.
// The player's "Exit" says which screen asked for it, so that no end of the
// game goes unexplained; the engine's own "EXIT" at shut-down says nothing.
TEST(SceneSwitchTest, AnUnregisteredNameIsLoggedBeforeTheLoopEnds)
{
    ScratchFolder folder("scene_unknown");
    std::filesystem::create_directory("Log");
    for (const char* pszName : {"SCENE_NOWHERE", "Exit", "EXIT"})
    {
        std::filesystem::remove_all("Log");
        std::filesystem::create_directory("Log");
        ThreeScenes s;
        s.share.Update(0.0f, 0);
        s.Get(0).m_strNextScene = pszName;
        EXPECT_EQ(s.share.Update(0.01f, 0), 0) << pszName;
        const std::string strLog = ReadWholeLog();
        if (std::string(pszName) == "SCENE_NOWHERE")
            EXPECT_NE(strLog.find("Error : no scene is named \"SCENE_NOWHERE\""), std::string::npos) << strLog;
        else
            EXPECT_EQ(strLog.find("Error : "), std::string::npos) << pszName << ": " << strLog;
        EXPECT_EQ(strLog.find("The game ends: A asked for \"Exit\"") != std::string::npos,
                  std::string(pszName) == "Exit")
            << pszName << ": " << strLog;
    }
}

TEST(SceneSwitchTest, EndlessChainOfSwitchesFromEnterStopsAndIsLogged)
{
    ScratchFolder folder("scene_chain");
    std::filesystem::create_directory("Log");
    ThreeScenes s;
    s.share.Update(0.0f, 0);
    // A and B ask for each other from Enter: without a bound this never ends.
    s.Get(0).m_strOnEnter = "B";
    s.Get(1).m_strOnEnter = "A";
    s.Get(0).m_strNextScene = "B";
    s.trace.clear();
    EXPECT_EQ(s.share.Update(0.01f, 0), 0);
    const long nEnters = std::count_if(s.trace.begin(), s.trace.end(), [](const std::string& str) {
        return str.find(".Enter") != std::string::npos;
    });
    EXPECT_EQ(nEnters, SceneManager::MAX_SWITCHES_PER_UPDATE);
    EXPECT_EQ(std::count(s.trace.begin(), s.trace.end(), "A.Update 0 t=0"), 0);
    EXPECT_NE(ReadWholeLog().find("Error : "), std::string::npos);

    // The scene the chain stopped in is still entered: one Leave, no Enter,
    // when it is left through a name no scene bears.
    Scene* pLast = s.share.GetCurrent();
    ASSERT_NE(pLast, nullptr);
    const std::string strLast = pLast->GetName().GetBuffer();
    s.trace.clear();
    pLast->m_strNextScene = "EXIT";
    EXPECT_EQ(s.share.Update(0.01f, 0), 0);
    EXPECT_EQ(s.trace, (Trace{strLast + ".Leave"}));
}

TEST(SceneSwitchTest, PausedUpdatesKeepTheClocksButCountFrames)
{
    ThreeScenes s;
    s.share.Update(0.25f, 0);
    for (int i = 0; i < 8; ++i)
        s.share.Update(0.25f, 1);
    EXPECT_FLOAT_EQ(s.share.GetTotalTime(), 0.25f);
    EXPECT_FLOAT_EQ(s.Get(0).m_fSceneTime, 0.25f);
    // Nine updates over 2.25 s: the rate was sampled at 1 s and at 2 s.
    EXPECT_FLOAT_EQ(s.share.GetFps(), 4.0f);
}

int g_nGuiLoads = 0;
int g_nGuiReleases = 0;
int CountGuiLoad() { return ++g_nGuiLoads, 1; }
int CountGuiRelease() { return ++g_nGuiReleases, 1; }

TEST(SceneSharedDataTest, GuiResourcesGoWithTheSharedData)
{
    {
        ShareData share;
        EXPECT_EQ(share.InitGuiResources(), 1); // nothing handed over yet
    }
    ShareData::SetGuiResourceFuncs(CountGuiLoad, CountGuiRelease);
    {
        ShareData share;
        EXPECT_EQ(share.InitGuiResources(), 1);
        EXPECT_EQ(g_nGuiLoads, 1);
        EXPECT_EQ(g_nGuiReleases, 0);
    }
    EXPECT_EQ(g_nGuiReleases, 1);
    ShareData::SetGuiResourceFuncs(nullptr, nullptr);
}

} // namespace
