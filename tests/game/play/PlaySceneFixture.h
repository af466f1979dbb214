#pragma once

#include "engine/frame/KeySlot.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/core/Random.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/GameShareData.h"
#include "game/play/PlayScene.h"
#include "game/ProtectionKeys.h"
#include "game/TutorialRecord.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The play scene with its sound cues recorded and its protected parts reachable.
class TestPlayScene : public PlayScene
{
public:
    int PlaySound(int nSoundId) override
    {
        m_Sounds.push_back(nSoundId);
        return 1;
    }
    int CountSound(int nSoundId) const
    {
        int n = 0;
        for (int id : m_Sounds)
            n += id == nSoundId ? 1 : 0;
        return n;
    }
    std::vector<int> m_Sounds;
};

inline void SetBoardScore(Board& board, unsigned int nScore)
{
    board.m_nScore = nScore ^ SCORE_VALUE_MASK;
    board.m_nScoreCheck = board.m_nScore ^ SCORE_CHECK_MASK;
}

struct ProgressSetup
{
    int nMode = GAME_MODE_CLASSIC;
    int nLevel = 0;
    int nStage = 0;
    int nMoney = 0;
    int nSummary = 0;
    int nAngels = 0;
    int nComboShot = 0;
    int nUpgrade[4] = {0, 0, 0, 0};
};

inline GameProgress MakeProgress(const ProgressSetup& setup)
{
    GameProgress progress;
    progress.Reset();
    progress.SetMode(setup.nMode);
    progress.SetBoardLevel(setup.nLevel);
    progress.SetStage(setup.nStage);
    progress.SetMoney(setup.nMoney);
    progress.SetSummaryScore(setup.nSummary);
    progress.SetAngelCount(setup.nAngels);
    progress.SetComboShot(setup.nComboShot);
    for (int i = 0; i < 4; ++i)
        progress.SetEggUpgrade(i, setup.nUpgrade[i]);
    return progress;
}

// Every test runs in a folder of its own with the player TESTER, whose mode
// folders are made in "profile/TESTER/".
class PlaySceneTest : public ::testing::Test
{
protected:
    PlaySceneTest()
        : m_Scratch("play_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
        m_Share = std::make_unique<GameShareData>();
        m_Share->m_bSoundOn = 0;
        std::filesystem::create_directories("profile/TESTER");
        m_Share->m_strPlayerName = "TESTER";
    }

    std::string Folder(int nMode) { return m_Share->GetModeDirectory(nMode).GetBuffer(); }
    // The same folder as the disk sees it.
    std::string DiskFolder(int nMode)
    {
        std::string s = Folder(nMode);
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    }
    bool Exists(int nMode, const char* pszFile)
    {
        return std::filesystem::exists(DiskFolder(nMode) + pszFile);
    }
    std::vector<unsigned char> ReadUnpacked(int nMode, const char* pszFile)
    {
        PackedFileReader reader;
        std::vector<unsigned char> bytes;
        if (!reader.Open((Folder(nMode) + pszFile).c_str(), PlayScene::FILE_BLOCK_BYTES))
            return bytes;
        bytes.resize(reader.GetSize());
        if (!bytes.empty())
            reader.Read(bytes.data(), static_cast<unsigned int>(bytes.size()));
        return bytes;
    }
    void WriteProgress(const ProgressSetup& setup, const char* pszFile = "Current.Opt")
    {
        ASSERT_EQ(1, MakeProgress(setup).SaveToFile((Folder(setup.nMode) + pszFile).c_str()));
    }

    // A player who has seen every tutorial page, so that none holds the stage.
    void MarkEveryTutorialSeen()
    {
        TutorialRecord seen;
        for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
            seen.Set(1, i);
        ASSERT_EQ(1, seen.SaveToFile((Folder(MODE_DIRECTORY_HOF) + "TTR.dat").c_str()));
    }

    void WritePacked(int nMode, const char* pszFile, const std::vector<unsigned char>& bytes)
    {
        PackedFileWriter writer;
        ASSERT_EQ(1, writer.Open((Folder(nMode) + pszFile).c_str(), PlayScene::FILE_BLOCK_BYTES, 0));
        writer.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ASSERT_EQ(1, writer.Close());
    }
    // The mode's "Current.Opt" is damaged: the stage that enters starts
    // afresh from a record with this stage and money.
    void ExpectFreshStage(int nMode, int nStage, int nMoney)
    {
        TestPlayScene fresh;
        EnterScene(fresh, nMode);
        EXPECT_EQ(1, fresh.m_Frames.GetCount());
        EXPECT_FLOAT_EQ(0.002f, fresh.m_fClock);
        EXPECT_EQ(1.0f, fresh.m_fGauge);
        EXPECT_EQ(300.0f, fresh.m_fTimeLimit);
        EXPECT_EQ(0, fresh.GetBoard()->GetScore());
        EXPECT_EQ(nStage, fresh.m_Progress.GetStage());
        EXPECT_EQ(nMoney, fresh.m_Progress.GetMoney());
        EXPECT_EQ(nStage, fresh.m_StageStartProgress.GetStage());
        fresh.Leave();
    }

    // The mode's "Replay.Opt" cannot be played: the replay ends in its
    // first frame and leaves the mode as it was.
    void ExpectReplayPlaysNothing(int nMode)
    {
        TestPlayScene replay;
        replay.m_bReplay = 1;
        EnterScene(replay, nMode);
        EXPECT_STREQ("SCENE_UPGRADEOPTION", replay.m_strNextScene.GetBuffer());
        EXPECT_EQ(0, replay.m_Frames.GetCount());
        EXPECT_EQ(nMode, m_Share->m_nGameMode);
        replay.Leave();
    }

    // The scene manager's way in: Enter, then one update of 0 seconds.
    void EnterScene(PlayScene& scene, int nMode)
    {
        m_Share->m_nGameMode = nMode;
        scene.m_pShareData = m_Share.get();
        scene.Enter();
        Frame(scene, 0.0f);
    }
    void Frame(PlayScene& scene, float fElapsed)
    {
        scene.Update(fElapsed, 0);
        scene.Render();
        m_Share->m_InputState.ClearFrame();
    }
    // Frames of fStep until the stage clock passes t.
    void RunUntil(PlayScene& scene, float t, float fStep = 0.05f)
    {
        for (int i = 0; i < 100000 && scene.m_fClock <= t && scene.m_strNextScene.IsEmpty(); ++i)
            Frame(scene, fStep);
    }
    // Frames of 0.1 s, the gauge kept up as clicks would keep it, until the clock passes t.
    void RunWithGauge(PlayScene& scene, float t)
    {
        for (int i = 0; i < 100000 && scene.m_fClock <= t; ++i)
        {
            scene.m_fGauge = 1.0f;
            Frame(scene, 0.1f);
        }
    }
    void MouseEvent(int nKind, int x, int y)
    {
        m_Share->m_InputState.m_aMouse[nKind].bSet = 1;
        m_Share->m_InputState.m_aMouse[nKind].pt = Point(x, y);
    }
    // A press and release on the cell, taken in by the next frame.
    void ClickCell(PlayScene& scene, int cx, int cy)
    {
        const Board* pBoard = scene.GetBoard();
        const int w = pBoard->GetCellWidth();
        const int h = pBoard->GetCellHeight();
        const int x = static_cast<int>(scene.m_vBoardOrigin.x) + cx * w + w / 2;
        const int y = static_cast<int>(scene.m_vBoardOrigin.y) + cy * h + h / 2;
        MouseEvent(MOUSE_LBUTTON_DOWN, x, y);
        MouseEvent(MOUSE_LBUTTON_UP, x, y);
    }
    // The first cell, column by column, whose group the player can click.
    static bool FindGroup(PlayScene& scene, int* pX, int* pY)
    {
        Board* pBoard = scene.GetBoard();
        for (int x = 0; x < pBoard->GetColumns(); ++x)
            for (int y = 0; y < pBoard->GetRows(); ++y)
                if (pBoard->GroupSizeAt(x, y) >= 2 && pBoard->CellAt(x, y) && !pBoard->CellAt(x, y)->bRemoved)
                {
                    *pX = x;
                    *pY = y;
                    return true;
                }
        return false;
    }
    static std::vector<unsigned char> SaveStateBytes(PlayScene& scene)
    {
        MemoryOutputStream out;
        scene.SaveState(out);
        return out.m_Bytes;
    }
    static std::vector<int> BoardColours(PlayScene& scene)
    {
        std::vector<int> colours;
        Board* pBoard = scene.GetBoard();
        for (int x = 0; x < pBoard->GetColumns(); ++x)
            for (int y = 0; y < pBoard->GetRows(); ++y)
            {
                const BoardCell* pCell = pBoard->CellAt(x, y);
                colours.push_back(pCell ? pCell->nColour * 16 + pCell->nSpecial : -1);
            }
        return colours;
    }

    ScratchFolder m_Scratch;
    std::unique_ptr<GameShareData> m_Share;
};
