/*
 * Runs the scene that shows a stage's result through whole visits: a saved stage is written to
 * disk, Enter reads it, the screen slides in, the controls are used and the slide-out names the
 * next scene. Which file holds the stage decides whether it counts as cleared or as a game over,
 * and so where OK leads. Saving a replay copies the stage file into the "Replay" folder under the
 * typed name, after a question if that name is already listed. Tests that visit the scene more
 * than once empty m_strNextScene between visits, since it would otherwise keep the last target.
 */
#include "scenes/ShowResultScene.h"

#include "engine/graphics/Sprite.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "tests/scenes/ReplayScreensFixture.h"

#include <sys/stat.h>

#include <string>

namespace
{
namespace fs = std::filesystem;

class ShowResultSceneTest : public ReplayScreensFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        m_pScene = AddScene<ShowResultScene>("SCENE_SHOW_RESULT");
    }
    // The result of a cleared stage (Replay.Opt) or a game over (LastGame.Opt).
    void WriteCleared(int nMode, int nEndedMoney, int nEndedScore, int nBeganMoney, int nBeganScore)
    {
        // Both writers store the same kind of stage; the file name alone marks it as cleared or
        // over.
        WriteStage(ModeFolder(nMode) + "Replay.Opt", nMode, nEndedMoney, nEndedScore, nBeganMoney, nBeganScore);
    }
    void WriteGameOver(int nMode, int nEndedMoney, int nEndedScore, int nBeganMoney, int nBeganScore)
    {
        WriteStage(ModeFolder(nMode) + "LastGame.Opt", nMode, nEndedMoney, nEndedScore, nBeganMoney, nBeganScore);
    }
    // Enter, then the slide-in, the save dialog open and the name typed over the default.
    void OpenSaveDialogWithName(const char* pszName)
    {
        // Needs a saved stage on disk, or the scene builds no controls. A failed assertion returns
        // from this helper, not from the test.
        ASSERT_EQ(m_pScene->Enter(), 1);
        // The controls do not react until the slide-in is over, so the click has to come after it.
        SlideIn(m_pScene);
        Click(m_pScene, ShowResultScene::ID_SAVE_REPLAY);
        ASSERT_TRUE(m_pScene->m_pSaveDialog->IsVisible());
        // Replaces the whole text, so the default name does not end up in front of the typed one.
        m_pScene->m_pNameEdit->SetText(pszName);
    }
    std::string ResultText() { return TextOf(m_pScene->m_pResultText); }

    ShowResultScene* m_pScene = nullptr;
};
}

TEST_F(ShowResultSceneTest, AClearedStageLeadsToTheShopAndAGameOverToTheHighScores)
{
    const struct
    {
        int nMode;
        int bCleared;
        const char* pszNext;
    } cases[] = {
        {GAME_MODE_CLASSIC, 1, "SCENE_UPGRADEOPTION"},
        {GAME_MODE_RELAX, 1, "SCENE_UPGRADEOPTION"},
        {GAME_MODE_CLASSIC, 0, "SCENE_HIGH_SCORE"},
        {GAME_MODE_SHORTGAME, 0, "SCENE_HIGH_SCORE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << (c.bCleared ? " cleared" : " over"));
        // Removes the files of the previous case. A "Replay.Opt" left over would turn a game over
        // into a cleared stage, because the cleared stage wins when both files exist.
        fs::remove_all("profile/Tester");
        fs::create_directories("profile/Tester");
        m_pData->m_nGameMode = c.nMode;
        // Reset because a game over sets it to 1 on Enter and the next case may expect 0.
        m_pData->m_bHighScoreEntry = 0;
        // A last game left from an earlier game never hides a cleared stage.
        WriteGameOver(c.nMode, 100, 100, 0, 0);
        if (c.bCleared)
            WriteCleared(c.nMode, 100, 100, 0, 0);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
        EXPECT_EQ(m_pData->m_bHighScoreEntry, c.bCleared ? 0 : 1) << "the name entry is offered after a game over";
        SlideIn(m_pScene);
        Click(m_pScene, ShowResultScene::ID_OK);
        EXPECT_EQ(SlideOut(m_pScene), c.pszNext);
        // Otherwise the next pass would find the old target in its check right after Enter.
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
        // Leave takes down the controls, so the next Enter builds them afresh instead of adding a
        // second set.
        EXPECT_EQ(m_pScene->GetChildCount(), 0);
    }
}

// The three numbers in plain decimal; differences of values read from a
// file are taken wide and clamped.
TEST_F(ShowResultSceneTest, TheResultShowsWhatTheStageEarnedWithoutSeparators)
{
    // The arguments are ended money, ended score, began money, began score. Score: 26000 - 1000 =
    // 25000; money: 19345 - 7000 = 12345; the summary is the ended score itself.
    WriteCleared(GAME_MODE_CLASSIC, 19345, 26000, 7000, 1000);
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(ResultText(), "Stage Score : 25000\nMoney : 12345\nSummary : 26000");
    m_pScene->Leave();

    // Money is 2000000000 - (-2000000000) = 4000000000, beyond a 32-bit int, and is clamped to
    // 2000000000. The score difference of -4000000000 is clamped to -2000000000 in the same way.
    WriteCleared(GAME_MODE_CLASSIC, 2000000000, -2000000000, -2000000000, 2000000000);
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(ResultText(), "Stage Score : -2000000000\nMoney : 2000000000\nSummary : -2000000000");
    m_pScene->Leave();
}

// Without a saved stage there is no result to show: the player goes back to
// the main menu, not out of the game, and the empty screen still runs.
TEST_F(ShowResultSceneTest, NoSavedStageGoesBackToTheMainMenuAndTheEmptySceneRuns)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
    EXPECT_TRUE(mediatest::LogContains("Error : no saved stage tells the stage's result"));
    // The result label was never made, so the frames and events below run against null control
    // pointers and have to cope with them.
    EXPECT_EQ(m_pScene->m_pResultText, nullptr);
    EXPECT_EQ(m_pScene->Update(STEP, 0), 1);
    EXPECT_EQ(m_pScene->Render(), 1);
    Click(m_pScene, ShowResultScene::ID_SAVE);
    Click(m_pScene, ShowResultScene::ID_REPLACE);
    m_pScene->OnEvent(ShowResultScene::ID_LIST, EVENT_LIST_SELECT, 0, 0);
    EXPECT_EQ(m_pScene->Leave(), 1);
    // Neither Save nor Replace may write a replay when there is no stage to copy.
    EXPECT_FALSE(fs::exists("Replay/Replay.RP"));
}

// Missing data: every control stays at its default place and nothing fails.
TEST_F(ShowResultSceneTest, WithoutItsDataTheSceneStillRunsThroughAVisit)
{
    // Done after SetUp, which insists on the data being there. The stage written next still gives
    // the scene a result to show.
    RemoveGameData();
    WriteCleared(GAME_MODE_CLASSIC, 10, 10, 0, 0);
    ASSERT_EQ(m_pScene->Enter(), 1);
    ExpectFramesRun(m_pScene, STEP, 30);
    Click(m_pScene, ShowResultScene::ID_SAVE_REPLAY);
    // No replay has been written, so row 0 does not exist in the list and choosing it must do no
    // harm.
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 100);
    Click(m_pScene, ShowResultScene::ID_SAVE);
    EXPECT_EQ(m_pScene->Render(), 1);
    // Drawing without sprites must still undo each device state it pushed.
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_pScene->Leave(), 1);
}

TEST_F(ShowResultSceneTest, SavingUnderTheDefaultNameThenAgainAsksToReplace)
{
    WriteCleared(GAME_MODE_CLASSIC, 9000, 900, 7000, 0);
    OpenSaveDialogWithName("Replay");
    EXPECT_EQ(m_pScene->m_pNameEdit->m_nAnchor, 0) << "the default name is selected, so typing replaces it";
    Click(m_pScene, ShowResultScene::ID_SAVE);
    EXPECT_FALSE(m_pScene->m_pSaveDialog->IsVisible());
    EXPECT_EQ(SlideOut(m_pScene), "SCENE_UPGRADEOPTION") << "a save leaves at once";
    // A replay is a byte-for-byte copy of the stage file, so this text serves as the expected
    // content both now and after the cancelled replacement.
    const std::string strFirst = ReadGameFile(ModeFolder(GAME_MODE_CLASSIC) + "Replay.Opt");
    EXPECT_EQ(ScratchFolder::ReadBytes("Replay/Replay.RP"), strFirst);
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();

    // A later stage under the same name: the file is listed, so it asks.
    WriteCleared(GAME_MODE_CLASSIC, 20000, 5000, 9000, 900);
    OpenSaveDialogWithName("Replay");
    Click(m_pScene, ShowResultScene::ID_SAVE);
    EXPECT_TRUE(m_pScene->m_pOverwriteDialog->IsVisible());
    EXPECT_EQ(ScratchFolder::ReadBytes("Replay/Replay.RP"), strFirst) << "nothing replaced without the question";
    // The save dialog is disabled during an update, not by the click itself, so one step has to
    // run before the check.
    m_pScene->Update(STEP, 0);
    EXPECT_FALSE(m_pScene->m_pSaveDialog->IsEnabled()) << "the question holds the save dialog";
    Click(m_pScene, ShowResultScene::ID_REPLACE_CANCEL);
    EXPECT_FALSE(m_pScene->m_pOverwriteDialog->IsVisible());
    // Cancel went back to the save dialog with the name still in the box, so Save asks the same
    // question again.
    Click(m_pScene, ShowResultScene::ID_SAVE);
    Click(m_pScene, ShowResultScene::ID_REPLACE);
    EXPECT_FALSE(m_pScene->m_pOverwriteDialog->IsVisible());
    EXPECT_EQ(SlideOut(m_pScene), "SCENE_UPGRADEOPTION");
    EXPECT_EQ(ScratchFolder::ReadBytes("Replay/Replay.RP"),
              ReadGameFile(ModeFolder(GAME_MODE_CLASSIC) + "Replay.Opt"));
    EXPECT_NE(ScratchFolder::ReadBytes("Replay/Replay.RP"), strFirst);
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
}

// The typed name becomes a file in "Replay" only when it is a plain file
// name; any other leaves the dialog open with nothing written.
TEST_F(ShowResultSceneTest, TypedNamesAreSavedAsPlainFilesOrNotAtAll)
{
    WriteGameOver(GAME_MODE_SHORTGAME, 0, 300, 0, 0);
    m_pData->m_nGameMode = GAME_MODE_SHORTGAME;
    // The folder exists, so "sub/x" could really be written if the name were used as a path.
    fs::create_directories("Replay/sub");
    // A null file means the name must be refused. "my.rp" already has the extension in small
    // letters and is stored in capitals, "Best Stage" gets the extension added, and in "x.RP.old"
    // the ".RP" is not at the end, so another one is appended.
    const struct
    {
        const char* pszName;
        const char* pszFile;
    } cases[] = {
        {"my.rp", "Replay/MY.RP"},
        {"Best Stage", "Replay/Best Stage.RP"},
        {"x.RP.old", "Replay/x.RP.old.RP"},
        {"", nullptr},
        {".rp", nullptr},
        {"..", nullptr},
        {"sub/x", nullptr},
        {"../Escape", nullptr},
        {"c:x", nullptr},
        {"a\tb", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Counts the entries, "sub" and earlier saves included, so that a file written under an
        // unexpected name is noticed too.
        const auto nBefore = std::distance(fs::directory_iterator("Replay"), fs::directory_iterator());
        OpenSaveDialogWithName(c.pszName);
        Click(m_pScene, ShowResultScene::ID_SAVE);
        if (c.pszFile)
        {
            EXPECT_TRUE(fs::exists(c.pszFile));
            EXPECT_EQ(SlideOut(m_pScene), "SCENE_HIGH_SCORE");
        }
        else
        {
            EXPECT_TRUE(m_pScene->m_pSaveDialog->IsVisible());
            EXPECT_FALSE(m_pScene->m_pOverwriteDialog->IsVisible());
            // Still zero, so the scene has not begun to leave.
            EXPECT_EQ(m_pScene->m_fSlideOut, 0.0f);
            EXPECT_EQ(std::distance(fs::directory_iterator("Replay"), fs::directory_iterator()), nBefore);
        }
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
    EXPECT_FALSE(fs::exists("Replay/.RP"));
    // Where "../Escape" would have landed, one level above "Replay".
    EXPECT_FALSE(fs::exists("Escape.RP"));
    EXPECT_FALSE(fs::exists("Replay/sub/x.RP"));
}

// A listed replay chosen: its name in the box (so that Save asks to replace
// it) and its panel shown away from the cursor.
TEST_F(ShowResultSceneTest, ChoosingAListedReplayTakesItsNameAndShowsItsPanel)
{
    fs::create_directory("Replay");
    // The began score is chosen so that the stage score is 1234567 - 1200000 = 34567, different
    // from the summary and long enough to need a separator.
    WriteStage("Replay\\Morning.RP", GAME_MODE_RELAX, 9000, 1234567, 0, 1200000);
    WriteCleared(GAME_MODE_CLASSIC, 10, 10, 0, 0);
    ASSERT_EQ(m_pScene->Enter(), 1);
    SlideIn(m_pScene);
    Click(m_pScene, ShowResultScene::ID_SAVE_REPLAY);
    ASSERT_EQ(m_pScene->m_pReplayList->GetItemCount(), 1);
    EXPECT_FALSE(m_pScene->m_pInfoPanel->m_bVisible);

    // The last argument is the cursor's height. At 100 the panel sits at 267, at 300 it moves up
    // to 63, so it does not cover the row being pointed at.
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 100);
    EXPECT_EQ(TextOf(m_pScene->m_pNameEdit), "Morning");
    EXPECT_TRUE(m_pScene->m_pInfoPanel->m_bVisible);
    EXPECT_EQ(m_pScene->m_pInfoPanel->m_nY, 267) << "low while the cursor is high";
    // Unlike the result text, the panel groups digits with commas.
    const char* apTexts[] = {"RELAX_MODE", "Game Score ", "Game Summary ", "34,567", "1,234,567"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TextOf(m_pScene->m_apInfoLabels[i]), apTexts[i]) << i;
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 300);
    EXPECT_EQ(m_pScene->m_pInfoPanel->m_nY, 63);
    // Row -1 means no selection: the panel hides and its labels are emptied, so that no old
    // numbers remain for the next showing.
    ChooseRow(m_pScene, m_pScene->m_pReplayList, -1, 300);
    EXPECT_FALSE(m_pScene->m_pInfoPanel->m_bVisible);
    EXPECT_EQ(TextOf(m_pScene->m_apInfoLabels[3]), "");

    // Choosing the row puts "Morning" back in the name box, so Save meets a listed file and must
    // ask.
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 100);
    Click(m_pScene, ShowResultScene::ID_SAVE);
    EXPECT_TRUE(m_pScene->m_pOverwriteDialog->IsVisible());
    m_pScene->Leave();
}

// Nothing reacts during the first second, nor after OK.
TEST_F(ShowResultSceneTest, TheControlsReactOnlyBetweenTheSlides)
{
    WriteCleared(GAME_MODE_CLASSIC, 10, 10, 0, 0);
    ASSERT_EQ(m_pScene->Enter(), 1);
    // One step is far less than the slide-in takes, so the scene is still disabled.
    m_pScene->Update(STEP, 0);
    EXPECT_FALSE(m_pScene->IsEnabled());
    // A real click on OK while sliding in goes nowhere.
    Window* pOk = FindControl(m_pScene, ShowResultScene::ID_OK);
    ASSERT_NE(pOk, nullptr);
    Vector2 v;
    // Aims at the middle of the button in its present position, which is converted to screen
    // coordinates because the mouse events use those.
    pOk->LocalToScreen(v, Vector2(pOk->m_nWidth / 2.0f, pOk->m_nHeight / 2.0f));
    MouseEvent e;
    e.bSet = 1;
    e.pt = Point(static_cast<int>(v.x), static_cast<int>(v.y));
    // Press and release come in separate updates, with the frame's input cleared after each, as a
    // real click would arrive. It goes through the input state because an event sent to the scene
    // directly would bypass the disabled state under test.
    m_pData->m_InputState.m_aMouse[MOUSE_LBUTTON_DOWN] = e;
    m_pScene->Update(STEP, 0);
    m_pData->m_InputState.ClearFrame();
    m_pData->m_InputState.m_aMouse[MOUSE_LBUTTON_UP] = e;
    m_pScene->Update(STEP, 0);
    m_pData->m_InputState.ClearFrame();
    EXPECT_EQ(m_pScene->m_fSlideOut, 0.0f);

    SlideIn(m_pScene);
    EXPECT_TRUE(m_pScene->IsEnabled());
    Click(m_pScene, ShowResultScene::ID_OK);
    m_pScene->Update(STEP, 0);
    EXPECT_FALSE(m_pScene->IsEnabled()) << "after OK the dialogs no longer react";
    m_pScene->Leave();
}

// The generated data places every control of the screen, the list box
// takes its skins, and the screen draws with balanced state stacks.
TEST_F(ShowResultSceneTest, TheGeneratedDataPlacesEveryControl)
{
    fs::create_directory("Replay");
    WriteStage("Replay\\Morning.RP", GAME_MODE_CLASSIC, 1, 1, 0, 0);
    WriteCleared(GAME_MODE_CLASSIC, 10, 10, 0, 0);
    // A recognizable position, compared after Leave to show that the visit did not move the
    // cursor.
    m_pData->m_vCursor = Vector2(100.0f, 200.0f);
    ASSERT_EQ(m_pScene->Enter(), 1);
    ASSERT_NE(m_pScene->m_pBackground, nullptr);
    EXPECT_EQ(m_pScene->m_pBackground->GetActionCount(), 3) << "slide-in, open, slide-out";
    ASSERT_NE(m_pScene->m_pCursor, nullptr);
    // Dialogs that start hidden are made visible first, so that their controls are part of the
    // placement check.
    for (ImageDialog* pDialog : {m_pScene->m_pSaveDialog, m_pScene->m_pOverwriteDialog, m_pScene->m_pInfoPanel})
        pDialog->SetVisible(1);
    ExpectEveryControlPlaced(m_pScene);
    EXPECT_NE(m_pScene->m_pReplayList->m_pSkin, nullptr);
    ExpectDrawnThroughTheSlideIn(m_pScene);
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 100.0f);
    EXPECT_EQ(m_pData->m_vCursor.y, 200.0f);
}
