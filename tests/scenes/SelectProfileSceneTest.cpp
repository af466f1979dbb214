/*
 * Drives the player selection scene by sending it the events its controls would send, then checks
 * its state, its list box, the folders under "profile" and the saved player name against each
 * other. A test first lays out "profile" and sets the current player in m_pData, and then calls
 * Enter, because the scene takes its list of players from the disk at that point. The paths are
 * relative, so scene and test meet in the working directory. Choosing a row or adding a name
 * changes the scene alone; the shared player name follows on Accept, on the first start and after
 * a deletion. TearDown leaves the scene if a test has not done so.
 */
#include "scenes/SelectProfileScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "game/PlayerFolders.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/ListBox.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using S = SelectProfileScene;

class SelectProfileSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes the framework skip the test body but still run
        // TearDown, which then finds m_pScene null.
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "SelectProfile.kvp"))
            << "no generated player screen in " << VZ_RUN_DIR;
        m_pScene = AddScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
    }
    void TearDown() override
    {
        // A test that leaves the scene itself sets m_bEntered back to 0, so that Leave is not
        // called twice for one Enter.
        if (m_pScene && m_bEntered)
            m_pScene->Leave();
    }

    void Enter()
    {
        // A failure here returns from this helper, not from the test that called it. m_bEntered
        // then stays 0 and TearDown does not leave a scene that was never entered.
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_bEntered = 1;
    }
    static void MakeProfiles(const std::vector<std::string>& names)
    {
        // Creates "profile" on the way and accepts folders that already exist. A name has to be a
        // single path component, since a slash in it would make nested folders.
        for (const std::string& n : names)
            fs::create_directories(fs::path("profile") / n);
    }
    // Goes straight to the scene's handler, past hit testing and past the button's own enabled
    // state. A click sent here therefore proves nothing about whether the player could press the
    // button; tests check IsEnabled for that.
    void Click(int nID) { m_pScene->OnEvent(nID, EVENT_BUTTON_CLICK, 0, 0); }
    void SelectRow(int nRow)
    {
        // The event's parameters are zero, so the row number reaches the scene through the list
        // box and has to be set before the event is sent.
        m_pScene->m_pListBox->SetSelectedIndex(nRow);
        m_pScene->OnEvent(S::ID_LIST, EVENT_LIST_SELECT, 0, 0);
    }
    // Types a name in the name dialog and confirms it.
    void ConfirmName(const char* pszName)
    {
        // Replaces whatever the box held, such as the old name offered for a rename.
        m_pScene->m_pNameEdit->SetText(pszName);
        Click(S::ID_NAME_OK);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        // Keeps the scene's own order, so that the result can be compared with Rows entry by
        // entry.
        for (int i = 0; i < m_pScene->m_Names.GetCount(); ++i)
            v.push_back(m_pScene->m_Names[i].GetBuffer());
        return v;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < m_pScene->m_pListBox->GetItemCount(); ++i)
            v.push_back(m_pScene->m_pListBox->GetItemText(i).GetBuffer());
        return v;
    }
    static std::vector<std::string> Folders()
    {
        std::vector<std::string> v;
        // With the error code, a "profile" that does not exist or is a plain file gives an empty
        // list instead of an exception.
        std::error_code ec;
        // Takes files as well as folders, so "nplay.dat" shows up here when it exists.
        for (const auto& e : fs::directory_iterator("profile", ec))
            v.push_back(e.path().filename().string());
        // Directory order is unspecified. This sort goes by byte value, capitals before small
        // letters, which is not the order the scene lists players in.
        std::sort(v.begin(), v.end());
        return v;
    }
    // The name "profile\nplay.dat" gives.
    std::string SavedPlayer()
    {
        GameShareData reader;
        // Emptied before loading, so that a name set by the constructor cannot pass for one read
        // from the file.
        reader.m_strPlayerName.Empty();
        reader.LoadLastPlayer();
        return reader.m_strPlayerName.GetBuffer();
    }
    std::string EditText(ImageEditBox* pEdit)
    {
        String s;
        pEdit->GetText(s);
        return s.GetBuffer();
    }
    // Needs both states, because a dialog held behind a message is still visible but disabled.
    // Where a test expects a window to be gone, it asks IsVisible alone.
    int Shown(Window* p) { return p->IsVisible() && p->IsEnabled(); }
    // Looks in the scene's own sprites, so the pointer can be compared with a dialog's skin to
    // tell which message is showing.
    Sprite* Skin(const char* pszName) { return m_pScene->m_Sprites.FindSprite(pszName); }

    SelectProfileScene* m_pScene = nullptr;
    int m_bEntered = 0;
};
}

TEST_F(SelectProfileSceneTest, FirstStartAsksForANameAndMakesTheFirstPlayer)
{
    // Nothing has been put under "profile", so the scene finds no players and starts with the name
    // dialog.
    Enter();
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_FIRST);
    EXPECT_FALSE(m_pScene->m_pMainDialog->IsVisible());
    EXPECT_TRUE(Shown(m_pScene->m_pNameDialog));
    EXPECT_TRUE(Shown(m_pScene->m_apNameButtons[0]));
    // The second button, shown when adding from the list, is hidden here: without players there is
    // no list to go back to.
    EXPECT_FALSE(m_pScene->m_apNameButtons[1]->IsVisible());

    ConfirmName("Alice");
    EXPECT_TRUE(fs::is_directory("profile/Alice"));
    // Unlike a name added from the list, the first name becomes the current player at once and is
    // saved without Accept.
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "Alice");
    EXPECT_EQ(SavedPlayer(), "Alice");
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
}

TEST_F(SelectProfileSceneTest, ListsOnlyPlainFoldersSortedWithoutRegardToCase)
{
    // Folders made outside the game under names it would refuse are no players.
    MakeProfiles({"carol", "Alice", "bob", "Locked", ".Hidden", "a:b", "a\tb", "a\\b", "NPLAY.DAT",
                  std::string(MAX_PLAIN_NAME_LENGTH + 1, 'Q')});
    // A plain file in "profile" is not a player either, whatever its name.
    ScratchFolder::WriteBytes("profile/nplay.dat", "x");
    fs::create_directory("outside_target");
    // A relative link target counts from the folder holding the link, so this one resolves to
    // "outside_target" beside "profile". It does lead to a real folder, and is left out of the
    // list for being a link.
    fs::create_directory_symlink("../outside_target", "profile/Linked");
    ::chmod("profile/Locked", 0500);
    Enter();
    const std::vector<std::string> expected = {"Alice", "bob", "carol"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_BROWSE);
    EXPECT_TRUE(Shown(m_pScene->m_pMainDialog));
    EXPECT_FALSE(m_pScene->m_pNameDialog->IsVisible());
    ::chmod("profile/Locked", 0700);
}

TEST_F(SelectProfileSceneTest, AddingCreatesTheFolderAndSelectsItAcceptMakesItThePlayer)
{
    MakeProfiles({"Alice", "bob"});
    // The current player is on the list, so entering the scene preselects him, as the check of
    // m_strChosenName shows.
    m_pData->m_strPlayerName = "bob";
    Enter();
    EXPECT_STREQ(m_pScene->m_strChosenName.GetBuffer(), "bob");
    Click(S::ID_ADD);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_ADD);
    EXPECT_TRUE(Shown(m_pScene->m_pNameDialog));
    EXPECT_TRUE(Shown(m_pScene->m_apNameButtons[1]));
    ConfirmName("Dave");

    EXPECT_TRUE(fs::is_directory("profile/Dave"));
    // Sorting by byte value would give "Alice", "Dave", "bob". Ignoring letter case puts "Dave"
    // last, hence row 2 below.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice", "bob", "Dave"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(m_pScene->m_nSelected, 2);
    EXPECT_EQ(m_pScene->m_pListBox->GetSelectedIndex(), 2);
    EXPECT_FALSE(m_pScene->m_pNameDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pMainDialog->IsEnabled());
    // Not the player until accepted.
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "bob");
    EXPECT_TRUE(m_pScene->m_apMainButtons[S::MAIN_ACCEPT]->IsEnabled());

    Click(S::ID_ACCEPT);
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "Dave");
    EXPECT_EQ(SavedPlayer(), "Dave");
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
}

TEST_F(SelectProfileSceneTest, AddingANameInOtherLetterCaseIsADuplicateAndKeepsTheText)
{
    MakeProfiles({"Alice"});
    Enter();
    Click(S::ID_ADD);
    // Differs from "Alice" in letter case alone. The names are compared without regard to case, so
    // no second folder appears even on a file system that would hold both.
    ConfirmName("ALICE");
    EXPECT_TRUE(Shown(m_pScene->m_pSmallDialog));
    // The messages share one small dialog and differ in its skin, so the skin is what identifies
    // them.
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_DUPLICATE_PLAY"));
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(m_pScene->m_Names.GetCount(), 1);

    Click(S::ID_MESSAGE_OK);
    EXPECT_FALSE(m_pScene->m_pSmallDialog->IsVisible());
    EXPECT_TRUE(Shown(m_pScene->m_pNameDialog));
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_ADD);
    EXPECT_EQ(EditText(m_pScene->m_pNameEdit), "ALICE");
}

TEST_F(SelectProfileSceneTest, UnsafeNamesAreRefusedWithTheEnterNameMessage)
{
    // Each entry has to be refused for every action. In the last one the 91 characters would take
    // 3 bytes each in UTF-8, 273 in all, although the string itself is 91 bytes long.
    const std::string aNames[] = {
        "", ".", "..", "/", "\\", ":", "a/b", "a\\b", "..\\up", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b",
        "a\tb", "\x7f",
        // Hidden, or the file kept beside the players' folders.
        ".hidden", "nplay.dat", "NPlay.DAT",
        // Longer than a folder's name may be: by bytes, and by bytes on disk
        // (KO KAI with 90 SARA I, which draw no wider than the letter).
        std::string(300, 'n'), std::string(MAX_PLAIN_NAME_LENGTH + 1, 'n'), "\xA1" + std::string(90, '\xD4')};
    for (const int nAction : {S::ACTION_FIRST, S::ACTION_ADD, S::ACTION_RENAME})
    {
        // Each pass starts from an empty disk. Without this the first action could not occur,
        // since it needs a start with no players.
        fs::remove_all("profile");
        if (nAction != S::ACTION_FIRST)
        {
            MakeProfiles({"Alice"});
            // The saved name is a four-byte length, low byte first, and then the letters: 5 and
            // "Alice" make 9 bytes. The count is passed explicitly because the zero bytes would
            // otherwise end the string after its first byte.
            ScratchFolder::WriteBytes("profile/nplay.dat", std::string("\5\0\0\0Alice", 9));
        }
        // Empty for the first start; otherwise "Alice" and "nplay.dat". Comparing with it after
        // each name catches new, renamed and removed entries alike.
        const std::vector<std::string> before = Folders();
        Enter();
        if (nAction == S::ACTION_ADD)
            Click(S::ID_ADD);
        if (nAction == S::ACTION_RENAME)
        {
            SelectRow(0);
            Click(S::ID_EDIT);
        }
        for (const std::string& strName : aNames)
        {
            // The same checks run for every action and name, so the trace is what tells which pair
            // failed.
            SCOPED_TRACE(std::string("action ") + std::to_string(nAction) + " name \"" + strName + "\"");
            ConfirmName(strName.c_str());
            EXPECT_TRUE(Shown(m_pScene->m_pSmallDialog));
            EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_PL_ENTER_NAME"));
            // The message holds the name dialog: it stays on screen but takes no input until Ok.
            EXPECT_FALSE(m_pScene->m_pNameDialog->IsEnabled());
            EXPECT_EQ(Folders(), before);
            EXPECT_EQ(m_pScene->m_Names.GetCount(), nAction == S::ACTION_FIRST ? 0 : 1);
            EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
            // Ok goes back to the name dialog, still doing what it did.
            Click(S::ID_MESSAGE_OK);
            EXPECT_EQ(m_pScene->m_nAction, nAction);
            EXPECT_TRUE(Shown(m_pScene->m_pNameDialog));
        }
        // The same scene object is entered again on the next pass, so it has to be left first, and
        // the flag cleared for TearDown.
        m_pScene->Leave();
        m_bEntered = 0;
    }
    EXPECT_FALSE(fs::exists("up"));
    // The file written in the last pass still reads back, so the refused spellings of its name did
    // not overwrite it.
    EXPECT_EQ(SavedPlayer(), "Alice");
}

// The list shows what is on disk: a player whose folder cannot be made or
// renamed is refused as a name is, and the log says why.
TEST_F(SelectProfileSceneTest, APlayerWhoseFolderCannotBeMadeIsNotAddedOrRenamed)
{
    // "profile" is a file: the first player's folder cannot be made.
    ScratchFolder::WriteBytes("profile", "not a folder");
    Enter();
    // The name itself is acceptable, as the first test shows, so the refusal comes from the disk.
    ConfirmName("Alice");
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_PL_ENTER_NAME"));
    EXPECT_EQ(m_pScene->m_Names.GetCount(), 0);
    EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
    EXPECT_TRUE(m_pData->m_strPlayerName.IsEmpty());
    EXPECT_TRUE(mediatest::LogContains("Error : cannot create the profile folder \"Alice\""));
    Click(S::ID_MESSAGE_OK);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_FIRST);
    // Left here because "profile" is about to change from a file to a folder, and the scene reads
    // it on Enter.
    m_pScene->Leave();
    m_bEntered = 0;

    // A file that holds the name in "profile": adding it and renaming to it fail.
    fs::remove("profile");
    MakeProfiles({"Alice"});
    ScratchFolder::WriteBytes("profile/Carol", "a file");
    Enter();
    Click(S::ID_ADD);
    // The file is not a listed player, so the answer is the enter-name message and not the
    // duplicate one. The spelling differs in case from the file "Carol" and is refused all the
    // same.
    ConfirmName("carol");
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_PL_ENTER_NAME"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_TRUE(mediatest::LogContains("Error : cannot create the profile folder \"carol\""));
    Click(S::ID_MESSAGE_OK);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_ADD);
    // Ok on the message went back to adding. Cancel ends that, so the rename below starts from the
    // list.
    Click(S::ID_NAME_CANCEL);

    SelectRow(0);
    Click(S::ID_EDIT);
    ConfirmName("Carol");
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_PL_ENTER_NAME"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice"}));
    EXPECT_EQ(Rows(), Names());
    // The box beside the list keeps the old name when the rename fails.
    EXPECT_EQ(EditText(m_pScene->m_pProfileEdit), "Alice");
    EXPECT_TRUE(fs::is_directory("profile/Alice"));
    EXPECT_EQ(ScratchFolder::ReadBytes("profile/Carol"), "a file");
    EXPECT_TRUE(mediatest::LogContains("Error : cannot rename the profile folder \"Alice\" to \"Carol\""));
    Click(S::ID_MESSAGE_OK);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_RENAME);
    EXPECT_TRUE(Shown(m_pScene->m_pNameDialog));
}

TEST_F(SelectProfileSceneTest, RenamingMovesTheFolderAndKeepsThePlayer)
{
    MakeProfiles({"Alice", "bob"});
    // Gives the folder some content, which tells a moved folder from a newly made one.
    ScratchFolder::WriteBytes("profile/bob/Saved.Opt", "state");
    m_pData->m_strPlayerName = "bob";
    Enter();
    SelectRow(1);
    // Cancel returns with the current player unchanged, so it is available while that player,
    // "bob", is on the list.
    EXPECT_TRUE(m_pScene->m_apMainButtons[S::MAIN_CANCEL]->IsEnabled());
    Click(S::ID_EDIT);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_RENAME);
    EXPECT_EQ(EditText(m_pScene->m_pNameEdit), "bob");

    // Its own name in other letter case is somebody's already.
    ConfirmName("BOB");
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_DUPLICATE_PLAY"));
    Click(S::ID_MESSAGE_OK);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_RENAME);

    ConfirmName("Robert");
    EXPECT_EQ(Folders(), (std::vector<std::string>{"Alice", "Robert"}));
    EXPECT_EQ(ScratchFolder::ReadBytes("profile/Robert/Saved.Opt"), "state");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice", "Robert"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(EditText(m_pScene->m_pProfileEdit), "Robert");
    EXPECT_FALSE(m_pScene->m_pNameDialog->IsVisible());
    // A rename leaves the shared name alone, so until Accept it names a folder that no longer
    // exists.
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "bob");
    // The current player is no longer listed: only Accept leaves.
    EXPECT_FALSE(m_pScene->m_apMainButtons[S::MAIN_CANCEL]->IsEnabled());
    EXPECT_TRUE(m_pScene->m_apMainButtons[S::MAIN_ACCEPT]->IsEnabled());
}

TEST_F(SelectProfileSceneTest, EditWithoutASelectionAsksForOne)
{
    MakeProfiles({"Alice"});
    Enter();
    // No current player is set, so Enter preselected nothing and there is no row to edit.
    Click(S::ID_EDIT);
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_PLEASE_SEL"));
    // This message stands over the list, so Ok returns to browsing. Messages about a typed name
    // keep the action they interrupted and return to the name dialog.
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_MESSAGE);
    EXPECT_FALSE(m_pScene->m_pMainDialog->IsEnabled());
    Click(S::ID_MESSAGE_OK);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_BROWSE);
    EXPECT_TRUE(m_pScene->m_pMainDialog->IsEnabled());
    // After the first event, nothing but Add works without a row.
    EXPECT_FALSE(m_pScene->m_apMainButtons[S::MAIN_EDIT]->IsEnabled());
    EXPECT_FALSE(m_pScene->m_apMainButtons[S::MAIN_DELETE]->IsEnabled());
    EXPECT_FALSE(m_pScene->m_apMainButtons[S::MAIN_ACCEPT]->IsEnabled());
    EXPECT_TRUE(m_pScene->m_apMainButtons[S::MAIN_ADD]->IsEnabled());
}

TEST_F(SelectProfileSceneTest, DeletingRemovesTheFolderButNeverWhatALinkInItPointsTo)
{
    MakeProfiles({"Alice", "bob", "carol"});
    fs::create_directories("keep/inner");
    ScratchFolder::WriteBytes("keep/inner/precious.txt", "mine");
    ScratchFolder::WriteBytes("keep/file.txt", "also mine");
    // The target counts from "profile/bob", two levels down, and so reaches "keep" in the working
    // directory. A deletion that followed the link would empty that folder.
    fs::create_directory_symlink("../../keep", "profile/bob/folder_link");
    fs::create_symlink("../../keep/file.txt", "profile/bob/file_link");
    // A folder with a file in it, so the deletion has to go down into subfolders.
    fs::create_directories("profile/bob/Classic_Mode");
    ScratchFolder::WriteBytes("profile/bob/Classic_Mode/Current.Opt", "x");
    m_pData->m_strPlayerName = "carol";
    Enter();
    // Rows are sorted, so row 1 is "bob". He is not the current player, which matters for the
    // check of the shared name below.
    SelectRow(1);
    Click(S::ID_DELETE);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_DELETE);
    EXPECT_EQ(m_pScene->m_pSmallDialog->GetSkin(), Skin("DIALOG_SMALL_ARE_U_DEL"));
    // The question uses both buttons, for yes and no.
    EXPECT_TRUE(Shown(m_pScene->m_apMessageButtons[0]));
    EXPECT_TRUE(Shown(m_pScene->m_apMessageButtons[1]));
    Click(S::ID_YES);

    // symlink_status does not follow links, so even a dangling link left under this name would
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status("profile/bob")));
    EXPECT_EQ(ScratchFolder::ReadBytes("keep/inner/precious.txt"), "mine");
    EXPECT_EQ(ScratchFolder::ReadBytes("keep/file.txt"), "also mine");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice", "carol"}));
    EXPECT_EQ(Rows(), Names());
    // The first listed player becomes the current one, whoever was deleted.
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "Alice");
    // The change of player is also written to disk, without Accept.
    EXPECT_EQ(SavedPlayer(), "Alice");
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_BROWSE);
    EXPECT_FALSE(m_pScene->m_pSmallDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pMainDialog->IsEnabled());
}

TEST_F(SelectProfileSceneTest, NoKeepsTheProfile)
{
    MakeProfiles({"Alice"});
    Enter();
    SelectRow(0);
    Click(S::ID_DELETE);
    Click(S::ID_NO);
    EXPECT_TRUE(fs::is_directory("profile/Alice"));
    EXPECT_EQ(m_pScene->m_Names.GetCount(), 1);
    EXPECT_EQ(m_pScene->m_nAction, S::ACTION_BROWSE);
}

TEST_F(SelectProfileSceneTest, DeletingTheLastPlayerForgetsTheSavedName)
{
    MakeProfiles({"Alice"});
    m_pData->m_strPlayerName = "Alice";
    // Puts "nplay.dat" on the disk first. Without it, the later check that the file is gone would
    // pass even if the deletion never touched it.
    ASSERT_EQ(m_pData->SaveLastPlayer(), 1);
    Enter();
    SelectRow(0);
    Click(S::ID_DELETE);
    Click(S::ID_YES);
    EXPECT_FALSE(fs::exists("profile/Alice"));
    EXPECT_FALSE(fs::exists("profile/nplay.dat"));
    // With no player left to take over, the shared name keeps its old value; the saved file is
    // what goes.
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "Alice");
    EXPECT_TRUE(m_pScene->m_apMainButtons[S::MAIN_ADD]->IsEnabled());
    // Cancel is off as well, because the current player is no longer listed. Adding a player is
    // the one way on.
    for (const int i : {S::MAIN_EDIT, S::MAIN_DELETE, S::MAIN_ACCEPT, S::MAIN_CANCEL})
        EXPECT_FALSE(m_pScene->m_apMainButtons[i]->IsEnabled()) << i;
}

TEST_F(SelectProfileSceneTest, CancelGoesBackWithThePlayerUnchanged)
{
    MakeProfiles({"Alice", "bob"});
    m_pData->m_strPlayerName = "bob";
    Enter();
    SelectRow(0);
    // Selecting a row changes the scene's choice and not the shared name, so Cancel has nothing to
    // undo.
    EXPECT_STREQ(m_pScene->m_strChosenName.GetBuffer(), "Alice");
    Click(S::ID_CANCEL);
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "bob");
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
    EXPECT_FALSE(m_pScene->m_pMainDialog->IsVisible());
}

TEST_F(SelectProfileSceneTest, ChoosingAListedPlayerLeadsToTheMainMenu)
{
    MakeProfiles({"Alice", "bob"});
    Enter();
    // Runs one frame before the choice, so that the events meet a scene that has already been
    // updated and drawn.
    m_pScene->Update(0.05f, 0);
    m_pScene->Render();
    SelectRow(1);
    Click(S::ID_ACCEPT);
    EXPECT_STREQ(m_pData->m_strPlayerName.GetBuffer(), "bob");
    EXPECT_EQ(SavedPlayer(), "bob");
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
    // The selection is cleared when the scene is done, so it does not carry over into another
    // visit.
    EXPECT_EQ(m_pScene->m_nSelected, -1);
}

TEST_F(SelectProfileSceneTest, EditBoxesSitAtTheirDialogsPlacesWithTheTextInside)
{
    MakeProfiles({"Alice"});
    Enter();
    // Pairs each edit box with the sprite whose "POS" action holds its place.
    const struct
    {
        ImageEditBox* pEdit;
        const char* pszPlaces;
    } cases[] = {{m_pScene->m_pProfileEdit, "DIALOG_SELPRO_POS"}, {m_pScene->m_pNameEdit, "DIALOG_SMALL_POS"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszPlaces);
        Rect place;
        // Layer 0 of the action, taken at time 0, gives the rectangle the box has to match.
        ASSERT_TRUE(Skin(c.pszPlaces)->FindAction("POS")->GetLayer(0)->GetBounds(&place, 0.0f));
        EXPECT_EQ(c.pEdit->m_nX, place.left);
        EXPECT_EQ(c.pEdit->m_nY, place.top);
        // The text area is relative to the box's own corner, hence the limits of 0 and of the
        // box's width and height, with one pixel of tolerance at the right and bottom.
        const Rect& text = c.pEdit->m_rcTextArea;
        EXPECT_GT(text.Width(), 0);
        EXPECT_GE(text.left, 0);
        EXPECT_GE(text.top, 0);
        EXPECT_LE(text.right, c.pEdit->m_nWidth + 1);
        EXPECT_LE(text.bottom, c.pEdit->m_nHeight + 1);
    }
}
