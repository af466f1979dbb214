/*
 * Takes the replay screen through visits over a Replay folder that the tests fill themselves.
 * AddReplay() has to run before EnterAndSlideIn(), since the list shows the files found on entry.
 * The tests then choose rows or type a name, click View, Delete or Cancel, and look at the list,
 * the info panel, the folder and the next scene. A refused View is recognised by m_fSlideOut
 * staying at 0, as the screen has not begun to leave.
 */
#include "scenes/LoadReplayScene.h"

#include "engine/graphics/Sprite.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"
#include "tests/scenes/ReplayScreensFixture.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class LoadReplaySceneTest : public ReplayScreensFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        m_pScene = AddScene<LoadReplayScene>("SCENE_LOAD_REPLAY");
        fs::create_directory("Replay");
    }
    void AddReplay(const char* pszFile, int nMode = GAME_MODE_CLASSIC, int nEnded = 1000, int nBegan = 0)
    {
        WriteStage(std::string("Replay\\") + pszFile, nMode, 0, nEnded, 0, nBegan);
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_pScene->m_pReplayList->GetItemCount(); ++i)
            rows.push_back(m_pScene->m_pReplayList->GetItemText(i).GetBuffer());
        return rows;
    }
    void EnterAndSlideIn()
    {
        ASSERT_EQ(m_pScene->Enter(), 1);
        SlideIn(m_pScene);
    }

    LoadReplayScene* m_pScene = nullptr;
};
}

TEST_F(LoadReplaySceneTest, AnEmptyFolderShowsNothingToViewOrDelete)
{
    // SetUp() made the folder; removing it checks that the visit makes it again instead of
    // failing.
    fs::remove("Replay");
    EnterAndSlideIn();
    EXPECT_TRUE(fs::is_directory("Replay")) << "the folder is made";
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(TextOf(m_pScene->m_pNameEdit), "");
    EXPECT_FALSE(m_pScene->m_pInfoPanel->m_bVisible);
    Click(m_pScene, LoadReplayScene::ID_VIEW);
    Click(m_pScene, LoadReplayScene::ID_DELETE);
    EXPECT_FALSE(m_pScene->m_pDeleteDialog->IsVisible());
    // View and Delete with an empty name neither open the question nor start the screen's way out.
    EXPECT_EQ(m_pScene->m_fSlideOut, 0.0f);
    Click(m_pScene, LoadReplayScene::ID_CANCEL);
    EXPECT_EQ(SlideOut(m_pScene), "SCENE_MAIN_MENU");
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
}

TEST_F(LoadReplaySceneTest, RowsFollowTheFilesAndOneNameInAnyCaseListsOnce)
{
    AddReplay("b.RP");
    AddReplay("a.RP");
    // The game would find "a.RP" for this name: copied beside it on the disk.
    fs::copy_file("Replay/a.RP", "Replay/A.rp");
    EnterAndSlideIn();
    // On a case-sensitive disk a.RP and A.rp are two files, but the game treats them as one name,
    // so they share a row. The rows are sorted, since b was written first, and show no extension.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(TextOf(m_pScene->m_pNameEdit), "A") << "the first row";
    m_pScene->Leave();
}

TEST_F(LoadReplaySceneTest, DeleteAsksFirstThenTheListShowsWhatIsLeft)
{
    AddReplay("a.RP");
    AddReplay("b.RP");
    EnterAndSlideIn();
    // No row is chosen here: the name in the edit box decides which file is deleted.
    m_pScene->m_pNameEdit->SetText("b");
    Click(m_pScene, LoadReplayScene::ID_DELETE);
    ASSERT_TRUE(m_pScene->m_pDeleteDialog->IsVisible());
    m_pScene->Update(STEP, 0);
    EXPECT_FALSE(m_pScene->m_pViewDialog->IsEnabled()) << "the question holds the list";
    EXPECT_TRUE(fs::exists("Replay/b.RP"));
    Click(m_pScene, LoadReplayScene::ID_DELETE_CANCEL);
    EXPECT_FALSE(m_pScene->m_pDeleteDialog->IsVisible());
    EXPECT_TRUE(fs::exists("Replay/b.RP"));

    Click(m_pScene, LoadReplayScene::ID_DELETE);
    Click(m_pScene, LoadReplayScene::ID_DELETE_CONFIRM);
    EXPECT_FALSE(fs::exists("Replay/b.RP"));
    EXPECT_TRUE(fs::exists("Replay/a.RP"));
    EXPECT_FALSE(m_pScene->m_pDeleteDialog->IsVisible());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a"}));
    // The rows have changed with the file gone, so no old selection may remain.
    EXPECT_EQ(m_pScene->m_pReplayList->GetSelectedIndex(), -1);

    // A name that does not open: nothing to ask about.
    m_pScene->m_pNameEdit->SetText("b");
    Click(m_pScene, LoadReplayScene::ID_DELETE);
    EXPECT_FALSE(m_pScene->m_pDeleteDialog->IsVisible());
    m_pScene->Update(STEP, 0);
    m_pScene->Leave();
}

// View plays the named file through the any-file replay; the typed name is
// a plain file in the folder or names nothing.
TEST_F(LoadReplaySceneTest, ViewHandsTheFileToTheReplayOfAnyFile)
{
    AddReplay("X.RP");
    fs::create_directory("Other");
    // These two files exist, so the names with .. below would reach a real replay if they were
    // simply joined to the folder. Each refused name must leave m_strReplayFile empty.
    WriteStage("Other\\y.RP", GAME_MODE_CLASSIC, 1, 1, 0, 0);
    WriteStage("z.RP", GAME_MODE_CLASSIC, 1, 1, 0, 0);
    for (const char* pszName : {"../z", "..\\z", "../Other/y", "", ".RP", "Missing"})
    {
        EnterAndSlideIn();
        m_pScene->m_pNameEdit->SetText(pszName);
        Click(m_pScene, LoadReplayScene::ID_VIEW);
        EXPECT_EQ(m_pScene->m_fSlideOut, 0.0f) << pszName;
        EXPECT_TRUE(m_pData->m_strReplayFile.IsEmpty()) << pszName;
        m_pScene->Leave();
    }
    EnterAndSlideIn();
    // Typed in small letters and with the extension, the name still finds X.RP.
    m_pScene->m_pNameEdit->SetText("x.rp");
    Click(m_pScene, LoadReplayScene::ID_VIEW);
    EXPECT_EQ(m_pData->m_strReplayFile, "REPLAY\\X.RP") << "upper-cased, with no second extension";
    EXPECT_EQ(SlideOut(m_pScene), "SCENE_PLAY_ZELVORA_REPLAYANYFILE");
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
}

TEST_F(LoadReplaySceneTest, ChoosingARowShowsItsPanelAwayFromTheCursor)
{
    WriteStage("Replay\\Long.RP", GAME_MODE_SHORTGAME, 0, 3500000, 0, 1000000);
    EnterAndSlideIn();
    // The last argument decides the panel's place: 120 puts it low, at 253, while 213 puts it
    // high, at 50.
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 120);
    EXPECT_EQ(TextOf(m_pScene->m_pNameEdit), "Long");
    ASSERT_TRUE(m_pScene->m_pInfoPanel->m_bVisible);
    EXPECT_EQ(m_pScene->m_pInfoPanel->m_nY, 253);
    // The game score is the end total less the starting one, 3,500,000 - 1,000,000 = 2,500,000;
    // the summary is the end total itself.
    const char* apTexts[] = {"SHORTGAME_MODE", "Game Score ", "Game Summary ", "2,500,000", "3,500,000"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TextOf(m_pScene->m_apInfoLabels[i]), apTexts[i]) << i;
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 213);
    EXPECT_EQ(m_pScene->m_pInfoPanel->m_nY, 50);
    ChooseRow(m_pScene, m_pScene->m_pReplayList, -1, 213);
    EXPECT_FALSE(m_pScene->m_pInfoPanel->m_bVisible);
    m_pScene->Leave();
}

// The list takes the files over in the Linux way: the user's alone, and a
// read-only replay can be deleted after it was listed.
TEST_F(LoadReplaySceneTest, AReadOnlyReplayBecomesTheUsersToDelete)
{
    AddReplay("Kept.RP");
    // 0444 gives nobody the right to write. Listing has to turn it into 0600, read and write for
    // the owner alone; the 0777 mask below leaves out the bits for the file type.
    ASSERT_EQ(chmod("Replay/Kept.RP", 0444), 0);
    EnterAndSlideIn();
    struct stat st;
    ASSERT_EQ(stat("Replay/Kept.RP", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    m_pScene->Leave();
}

// Choosing a row and asking to delete have to work without the game data, and drawing must leave
// the device's state stack balanced.
TEST_F(LoadReplaySceneTest, WithoutItsDataTheSceneStillRunsThroughAVisit)
{
    RemoveGameData();
    AddReplay("a.RP");
    ASSERT_EQ(m_pScene->Enter(), 1);
    ExpectFramesRun(m_pScene, STEP, 30);
    ChooseRow(m_pScene, m_pScene->m_pReplayList, 0, 100);
    Click(m_pScene, LoadReplayScene::ID_DELETE);
    EXPECT_EQ(m_pScene->Render(), 1);
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_pScene->Leave(), 1);
}

TEST_F(LoadReplaySceneTest, TheGeneratedDataPlacesEveryControl)
{
    AddReplay("a.RP");
    m_pData->m_vCursor = Vector2(320.0f, 240.0f);
    ASSERT_EQ(m_pScene->Enter(), 1);
    ASSERT_NE(m_pScene->m_pBackground, nullptr);
    EXPECT_EQ(m_pScene->m_pBackground->GetActionCount(), 3) << "slide-in, open, slide-out";
    // Both start hidden, so they are shown for the check of their places.
    for (ImageDialog* pDialog : {m_pScene->m_pDeleteDialog, m_pScene->m_pInfoPanel})
        pDialog->SetVisible(1);
    ExpectEveryControlPlaced(m_pScene);
    EXPECT_NE(m_pScene->m_pReplayList->m_pSkin, nullptr);
    ExpectDrawnThroughTheSlideIn(m_pScene);
    // Sets the way out directly, so that one frame of it is drawn without any update.
    m_pScene->m_fSlideOut = 0.5f;
    EXPECT_EQ(m_pScene->Render(), 1);
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 320.0f);
}
