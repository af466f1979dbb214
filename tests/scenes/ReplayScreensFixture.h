#pragma once

// What the tests of the stage result and the replay list share: a player
// with a mode folder, saved stages written as the play scene writes them,
// replays in the "Replay" folder, and the slide in and out.

#include "engine/core/PackedFileWriter.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "gui/GuiEventCode.h"
#include "gui/ListBox.h"
#include "scenes/ReplayFolderScene.h"
#include "tests/scenes/SceneTestHost.h"

#include <string>

class ReplayScreensFixture : public SceneTestHost
{
protected:
    static constexpr float STEP = 0.05f;

    ReplayScreensFixture()
    {
        std::filesystem::create_directories("profile/Tester");
        m_pData->m_strPlayerName = "Tester";
        m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    }

    // The stage's two records (as it ended, as it began) and a tail, packed,
    // as the play scene saves "Replay.Opt" and "LastGame.Opt".
    static void WriteStage(const std::string& strGamePath, int nMode, int nEndedMoney, int nEndedScore, int nBeganMoney,
                           int nBeganScore)
    {
        PackedFileWriter writer;
        ASSERT_EQ(writer.Open(strGamePath.c_str(), 1 << 20, 0), 1);
        GameProgress ended;
        ended.SetMode(nMode);
        ended.SetMoney(nEndedMoney);
        ended.SetSummaryScore(nEndedScore);
        ended.Write(writer);
        GameProgress began;
        began.SetMode(nMode);
        began.SetMoney(nBeganMoney);
        began.SetSummaryScore(nBeganScore);
        began.Write(writer);
        const char tail[32] = "seed, frames and the hall of f";
        writer.Write(tail, sizeof(tail));
        ASSERT_EQ(writer.Close(), 1);
    }
    std::string ModeFolder(int nMode) { return m_pData->GetModeDirectory(nMode).GetBuffer(); }
    // The bytes of a file the game names with "\\".
    static std::string ReadGameFile(std::string strGamePath)
    {
        for (char& c : strGamePath)
            if (c == '\\')
                c = '/';
        return ScratchFolder::ReadBytes(strGamePath);
    }

    // The scene's first second, after which its controls react.
    static void SlideIn(Scene* pScene)
    {
        for (int i = 0; i < 30; ++i)
            pScene->Update(STEP, 0);
    }
    // Frames until the scene names its next scene; "" when it never does.
    static std::string SlideOut(Scene* pScene) { return RunUntilNextScene(pScene, STEP, 60); }
    // Drawn at the start, the middle and after the slide-in, each time with
    // the device's state stack balanced.
    void ExpectDrawnThroughTheSlideIn(SlideScene* pScene)
    {
        for (float t : {0.0f, 0.5f, 1.5f})
        {
            pScene->m_fSlideIn = t;
            EXPECT_EQ(pScene->Render(), 1);
            EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
        }
    }
    static void Click(WindowContainerVZ* pScene, int nID) { pScene->OnEvent(nID, EVENT_BUTTON_CLICK, 0, 0); }
    // Row nRow chosen in the list box, with the pointer at y.
    void ChooseRow(ReplayFolderScene* pScene, ListBox* pList, int nRow, int y)
    {
        m_pData->m_InputState.m_aMouse[MOUSE_MOVE] = SetEvent(Point(300, y));
        pScene->Update(STEP, 0);
        m_pData->m_InputState.ClearFrame();
        pList->SetSelectedIndex(nRow);
        pScene->OnEvent(pList->m_nID, EVENT_LIST_SELECT, 0, 0);
    }
    static std::string TextOf(Window* pWindow) { return pWindow ? pWindow->m_strText.GetBuffer() : "<missing>"; }
};
