/*
 * Plays visits to the high score screen, after a finished game or from the main menu, and compares
 * its two tables and the saved file with expected rows. EnterAfterGame() stands in for the game by
 * putting mode, score and entry flag into m_pData before Enter(); Click() and EnterName() then act
 * as the player. Leave() writes the file, so the tests read its bytes after it. TableBytes()
 * builds the expected bytes apart from the scene, which makes the file layout part of what is
 * tested.
 */
#include "scenes/HighScoreScene.h"

#include "engine/core/FileWriter.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/Surface.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "game/GameMode.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "tests/game/MemoryStreams.h"
#include "tests/scenes/SceneTestHost.h"

#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const float kStep = 0.05f;
const char* const kScoresFile = "Data/hscore.dat";

struct Row
{
    std::string strName;
    int nScore;
};
typedef std::vector<Row> Table;

// Rows run from the highest score down, and a new score is placed by that order. These literals
// are the expected values, so a change to the scene's defaults has to be repeated here.
const Table kDefaultClassic = {
    {"AAA", 100000000}, {"BBB", 70000000}, {"CCC", 30000000}, {"DDD", 10000000}, {"EEE", 1000000}};
const Table kDefaultShort = {{"AAA", 5000000}, {"BBB", 2500000}, {"CCC", 1000000}, {"DDD", 500000}, {"EEE", 200000}};

// The file's bytes: each table its row count, then name and score per row.
std::string TableBytes(const Table& classic, const Table& shortGame)
{
    MemoryOutputStream out;
    for (const Table* pTable : {&classic, &shortGame})
    {
        // The tables follow one another without a header. A row takes 4 bytes for the name length,
        // then the characters, then 4 for the score: AAA needs 4 + 3 + 4 = 11.
        WriteInt32(out, static_cast<int32_t>(pTable->size()));
        for (const Row& r : *pTable)
        {
            WriteString(out, r.strName.c_str());
            WriteInt32(out, r.nScore);
        }
    }
    return std::string(out.m_Bytes.begin(), out.m_Bytes.end());
}

class HighScoreSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        ASSERT_FALSE(fs::is_symlink("Data")) << "the scores are written here, never into the generated data";
        m_pScene = AddScene<HighScoreScene>("SCENE_HIGH_SCORE");
    }
    // A finished game of the mode with the summary score, as the result hands it over.
    void EnterAfterGame(int nMode, int nScore, int bEntry = 1)
    {
        m_pData->m_nGameMode = nMode;
        m_pData->m_nLastSummaryScore = nScore;
        m_pData->m_bHighScoreEntry = bEntry;
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_pScene->Update(0.0f, 0);
    }
    Table Classic() const { return TableOf(m_pScene->m_aClassicNames, m_pScene->m_aClassicScores); }
    Table Short() const { return TableOf(m_pScene->m_aShortNames, m_pScene->m_aShortScores); }
    static Table TableOf(const StringArray& names, const Array<int>& scores)
    {
        Table t;
        // The names set the row count; a row without a score gets -1, so arrays of different
        // length show up as a mismatch and not as a read past the end.
        for (int i = 0; i < names.GetCount(); ++i)
            t.push_back({names[i].GetBuffer(), i < scores.GetCount() ? scores[i] : -1});
        return t;
    }
    // Goes straight to the scene and not through the pointer, so a disabled button does not stop
    // it; tests that care about that check IsEnabled() themselves.
    void Click(int nID) { m_pScene->OnEvent(nID, EVENT_BUTTON_CLICK, 0, 0); }
    int NameDialogShown() { return m_pScene->m_pNameDialog && m_pScene->m_pNameDialog->IsVisible(); }
    void EnterName(const char* pszName)
    {
        m_pScene->m_pNameEdit->SetText(pszName);
        Click(HighScoreScene::ID_OK);
    }

    HighScoreScene* m_pScene = nullptr;
};

// Both operators stand in the namespace of Row, where argument-dependent lookup finds them when
// GoogleTest compares rows or prints them for a failed check.
bool operator==(const Row& a, const Row& b) { return a.strName == b.strName && a.nScore == b.nScore; }
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.strName << " " << r.nScore; }
}

// 70,000,000 ties BBB and goes below it; the rows under it move down and the
// last drops out. The file keeps the new table.
TEST_F(HighScoreSceneTest, ANewScoreTakesItsRowAndTheLastRowDropsOut)
{
    EnterAfterGame(GAME_MODE_CLASSIC, 70000000);
    ASSERT_TRUE(NameDialogShown());
    // Rows count from 0: BBB is in row 1 and the tie goes below it, so into row 2. The row is
    // fixed before the name is typed, and the table changes on OK.
    EXPECT_EQ(m_pScene->m_nNewRow, 2);
    EnterName("Newbie");
    EXPECT_FALSE(NameDialogShown());
    EXPECT_EQ(m_pScene->m_bNameEntered, 1);
    const Table expected = {
        {"AAA", 100000000}, {"BBB", 70000000}, {"Newbie", 70000000}, {"CCC", 30000000}, {"DDD", 10000000}};
    EXPECT_EQ(Classic(), expected);
    EXPECT_EQ(Short(), kDefaultShort);
    m_pScene->Leave();
    EXPECT_EQ(ScratchFolder::ReadBytes(kScoresFile), TableBytes(expected, kDefaultShort));

    // The next visit reads it back; a ShortGame score goes to its own table.
    EnterAfterGame(GAME_MODE_SHORTGAME, 6000000);
    EXPECT_EQ(Classic(), expected);
    // 6,000,000 beats AAA's 5,000,000, so it takes the top row, and the former fourth row becomes
    // the last.
    EXPECT_EQ(m_pScene->m_nNewRow, 0);
    EnterName("Quick");
    EXPECT_EQ(Short()[0], (Row{"Quick", 6000000}));
    EXPECT_EQ(Short()[4], (Row{"DDD", 500000}));
    m_pScene->Leave();
}

// A score has to be above the last row: 1,000,000 ties EEE, would go below it into row 5 and so
// falls outside rows 0 to 4. The mode must also have a table and the entry flag must be set,
// however high the score is.
TEST_F(HighScoreSceneTest, NoEntryWithoutAScoreThatBeatsARowOrWithoutAFinishedGame)
{
    const struct
    {
        int nMode;
        int nScore;
        int bEntry;
        const char* pszWhy;
    } cases[] = {
        {GAME_MODE_CLASSIC, 999999, 1, "below the last row"},
        {GAME_MODE_CLASSIC, 1000000, 1, "equal to the last row"},
        {GAME_MODE_RELAX, 2000000000, 1, "Relax has no table"},
        {GAME_MODE_CLASSIC, 2000000000, 0, "looking from the main menu"},
        {GAME_MODE_SHORTGAME, -5, 1, "a negative score"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhy);
        EnterAfterGame(c.nMode, c.nScore, c.bEntry);
        EXPECT_FALSE(NameDialogShown());
        EXPECT_EQ(m_pScene->m_nNewRow, -1);
        EXPECT_EQ(Classic(), kDefaultClassic);
        m_pScene->Leave();
    }
}

// 50,000,000 earns row 2, but the score enters the table only with a name. OK with an empty one
// changes nothing, and leaving by Back gives the score up.
TEST_F(HighScoreSceneTest, OkWithAnEmptyNameKeepsTheDialogAndBackLeavesWithoutTheScore)
{
    EnterAfterGame(GAME_MODE_CLASSIC, 50000000);
    EnterName("");
    EXPECT_TRUE(NameDialogShown());
    EXPECT_EQ(Classic(), kDefaultClassic);
    // Back is there while the name is asked for; leaving inserts nothing but
    // still writes the file.
    ASSERT_TRUE(m_pScene->m_pBackButton->IsEnabled());
    Click(HighScoreScene::ID_BACK);
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_MAIN_MENU");
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
    const std::string strFile = ScratchFolder::ReadBytes(kScoresFile);
    // Two tables of 4 + 5 * 11 = 59 bytes each: the row count, then five rows with three-letter
    // names.
    EXPECT_EQ(strFile.size(), 118u) << "the default file";
    EXPECT_EQ(strFile, TableBytes(kDefaultClassic, kDefaultShort));
}

// Reset asks first; Yes gives the defaults and stops the flashing of a row
// that is no longer the player's.
TEST_F(HighScoreSceneTest, ResetAsksThenRestoresTheDefaultsAndEndsTheFlashing)
{
    // The low scores in the file let 100 take row 0, the row where AAA stands after the reset, so
    // an index kept from before would make AAA flash.
    ScratchFolder::WriteBytes(kScoresFile, TableBytes({{"P", 9}, {"Q", 8}, {"R", 7}, {"S", 6}, {"T", 5}}, kDefaultShort));
    EnterAfterGame(GAME_MODE_CLASSIC, 100);
    EnterName("Me");
    EXPECT_EQ(m_pScene->m_nNewRow, 0);
    Click(HighScoreScene::ID_RESET);
    EXPECT_TRUE(m_pScene->m_pResetDialog->IsVisible());
    // The open question locks the other buttons, and answering it releases them.
    EXPECT_FALSE(m_pScene->m_pBackButton->IsEnabled());
    EXPECT_FALSE(m_pScene->m_pSendButton->IsEnabled());
    Click(HighScoreScene::ID_NO);
    EXPECT_FALSE(m_pScene->m_pResetDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pBackButton->IsEnabled());
    EXPECT_EQ(Classic()[0], (Row{"Me", 100}));

    Click(HighScoreScene::ID_RESET);
    Click(HighScoreScene::ID_YES);
    EXPECT_EQ(Classic(), kDefaultClassic);
    EXPECT_EQ(m_pScene->m_nNewRow, -1) << "AAA's row must not flash as the player's";
    EXPECT_TRUE(m_pScene->m_pSendButton->IsEnabled());
    m_pScene->Leave();
    EXPECT_EQ(ScratchFolder::ReadBytes(kScoresFile), TableBytes(kDefaultClassic, kDefaultShort));
}

// A file the screen cannot show whole is unreadable: both tables start from
// their defaults (logged), and the defaults are what is written back.
TEST_F(HighScoreSceneTest, AFileThatIsNotTwoTablesOfFiveNamedRowsGivesTheDefaults)
{
    // One-letter names make a row 4 + 1 + 4 = 9 bytes and a table 49, so half of the 98 bytes is a
    // cut exactly between the two tables.
    const Table five = {{"V", 50}, {"W", 40}, {"X", 30}, {"Y", 20}, {"Z", 10}};
    const std::string strGood = TableBytes(five, five);
    std::string strZeroLength = strGood;
    // The first row's name length, after the row count.
    strZeroLength[4] = 0;
    std::string strHugeLength = strGood;
    // With the low byte first, the length becomes 0x7F000010, over two billion and far beyond the
    // bytes that follow.
    strHugeLength[4] = 0x10;
    strHugeLength[7] = 0x7F;
    const struct
    {
        const char* pszWhat;
        std::string strBytes;
    } cases[] = {
        {"four rows", TableBytes({{"V", 50}, {"W", 40}, {"X", 30}, {"Y", 20}}, five)},
        {"six rows", TableBytes({{"U", 60}, {"V", 50}, {"W", 40}, {"X", 30}, {"Y", 20}, {"Z", 10}}, five)},
        {"no rows", TableBytes({}, five)},
        {"a negative count", std::string("\xFF\xFF\xFF\xFF", 4) + strGood.substr(4)},
        {"a name of length 0", strZeroLength},
        {"a name longer than the file", strHugeLength},
        {"cut in the second table", strGood.substr(0, strGood.size() - 3)},
        {"cut after the first table", strGood.substr(0, strGood.size() / 2)},
        {"empty", ""},
    };
    int nLogged = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        ScratchFolder::WriteBytes(kScoresFile, c.strBytes);
        EnterAfterGame(GAME_MODE_CLASSIC, 0, 0);
        EXPECT_EQ(Classic(), kDefaultClassic);
        EXPECT_EQ(Short(), kDefaultShort);
        // The log is not cleared between cases, so the count must rise by exactly one per visit,
        // although both tables fall back.
        EXPECT_EQ(testlog::CountOccurrences(mediatest::ReadLog(), "Error : data\\hscore.dat is damaged"), ++nLogged);
        m_pScene->Leave();
        EXPECT_EQ(ScratchFolder::ReadBytes(kScoresFile), TableBytes(kDefaultClassic, kDefaultShort));
    }
    // The good file itself reads.
    ScratchFolder::WriteBytes(kScoresFile, strGood);
    EnterAfterGame(GAME_MODE_CLASSIC, 0, 0);
    EXPECT_EQ(Classic(), five);
    m_pScene->Leave();
}

// No scores file exists here, so the visit starts from the defaults. The cursor comes from m_pData
// on Enter(), follows MOUSE_MOVE but not a button press, and goes back to m_pData on Leave().
TEST_F(HighScoreSceneTest, AMissingFileGivesTheDefaultsAndOnlyAMoveMovesTheCursor)
{
    m_pData->m_vCursor = Vector2(33.0f, 44.0f);
    EnterAfterGame(GAME_MODE_CLASSIC, 0, 0);
    EXPECT_EQ(Classic(), kDefaultClassic);
    EXPECT_EQ(m_pScene->m_vCursor.x, 33.0f);
    MouseEvent e;
    e.bSet = 1;
    e.pt = Point(200, 100);
    m_pData->m_InputState.m_aMouse[MOUSE_LBUTTON_DOWN] = e;
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_vCursor.x, 33.0f);
    m_pData->m_InputState.m_aMouse[MOUSE_MOVE] = e;
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_vCursor.x, 200.0f);
    EXPECT_EQ(m_pData->m_InputState.m_aMouse[MOUSE_MOVE].bSet, 0) << "the move is used up";
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 200.0f);
}

TEST_F(HighScoreSceneTest, WithoutItsDataTheSceneStillRunsThroughAVisit)
{
    // Removed before Enter(), so the scene has to build itself without its data. The score of
    // 20,000,000 would earn row 3, which takes the name entry through the same lack of data.
    RemoveGameData();
    EnterAfterGame(GAME_MODE_CLASSIC, 20000000);
    ExpectFramesRun(m_pScene, kStep, 30);
    EnterName("Blind");
    Click(HighScoreScene::ID_RESET);
    Click(HighScoreScene::ID_NO);
    EXPECT_EQ(m_pScene->Render(), 1);
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_pScene->Leave(), 1);
}

// The new row flashes in its own table only: hidden half a second, shown half a second.
TEST_F(HighScoreSceneTest, TheGeneratedDataPlacesEveryControlAndTheNewRowFlashes)
{
    EnterAfterGame(GAME_MODE_CLASSIC, 20000000);
    // The name dialog is already open for this score; the reset dialog is opened by hand so that
    // its controls are checked for a place as well.
    m_pScene->m_pResetDialog->SetVisible(1);
    ExpectEveryControlPlaced(m_pScene);
    m_pScene->m_pResetDialog->SetVisible(0);
    EnterName("Flash");
    ASSERT_EQ(m_pScene->m_nNewRow, 3);
    const Sprite* pTable = m_pScene->m_Sprites.FindSprite("HIGH_SCORE");
    ASSERT_NE(pTable, nullptr);
    const SpriteAction* pPlaces = pTable->FindAction("SCORE_POS_MODE1");
    ASSERT_NE(pPlaces, nullptr);
    ASSERT_EQ(pPlaces->GetLayerCount(), 10);
    Rect rc;
    ASSERT_EQ(pPlaces->GetLayer(3)->GetBounds(&rc, 0.0f), 1);
    auto PaintedInRow = [&](float fClock) {
        // Setting the clock directly picks the exact moment of the flash. DrawScores() alone on a
        // cleared surface leaves nothing else in the row that could be counted.
        m_pScene->m_fClock = fClock;
        m_pData->m_Device.Clear(nullptr);
        m_pScene->DrawScores();
        int n = 0;
        const uint16_t* pPixels = m_pData->m_Device.GetBackBuffer()->GetPixels();
        for (int y = rc.top; y <= rc.bottom; ++y)
            for (int x = rc.left; x <= rc.right; ++x)
                n += pPixels[y * 640 + x] != 0;
        return n;
    };
    EXPECT_EQ(PaintedInRow(0.2f), 0) << "hidden for the first half second";
    EXPECT_GT(PaintedInRow(0.7f), 0) << "shown for the next";
    m_pScene->Leave();
}
