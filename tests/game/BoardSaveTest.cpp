/*
 * Checks how a Board is saved and loaded: the exact byte layout, a round trip from the middle of
 * play, and the refusal of cut or out-of-range data. Boards are either played into a busy state
 * from a fixed random seed or filled from text, then saved to memory, altered where a case needs
 * it and loaded into a fresh Board. A refused load must leave the board empty with its default
 * settings and still usable. A damaged score is the exception: it loads as zero and the rest is
 * kept. The last test looks for the error in the log file on disk.
 */
#include "game/Board.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/BoardFixture.h"
#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::vector<unsigned char> SaveBoard(const Board& board)
{
    MemoryOutputStream out;
    EXPECT_EQ(1, board.Save(out));
    return out.m_Bytes;
}

// A board in the middle of play: eggs falling, removal records, credits,
// a combo, a selection and a group list.
void MakeBoardInPlay(Board& board)
{
    SetRandomState(4242);
    board.SetCellWidth(46);
    board.SetCellHeight(46);
    board.Create(7, 6);
    board.SetColourCount(4);
    // These differ from the defaults, for instance 10 at index 7 where a reset board has 6, so a
    // value lost on the way would show.
    const int block[9] = {1, 10, 1, 5, 1, 10, 1, 10, 1};
    for (int i = 0; i < 9; ++i)
        board.m_nReservedBlock[i] = block[i];
    board.m_bColourUpgrade[1] = 1;
    board.m_bComboShot = 1;
    board.m_nSpecialCredits[0] = 30;
    board.m_nSpecialCredits[3] = 2;
    // The fresh refill lands within a few seconds.
    for (int i = 0; i < 150; ++i)
        board.Update(1.0f / 30.0f, nullptr);
    // Hit the first group of two or more, then let the board move a little.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y)
            if (board.GroupSizeAt(x, y) >= 2 && board.GetScore() == 0)
                board.Hit(x, y, nullptr);
    board.Update(1.0f / 30.0f, nullptr);
    board.Update(1.0f / 30.0f, nullptr);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 6; ++y)
            if (board.GroupSizeAt(x, y) >= 2 && board.GetCombo() == 0)
                board.Hit(x, y, nullptr);
    board.SelectGroup(2, 5);
}

// The fixed part is 168 bytes, each slot has a 4-byte presence word, and each egg present adds 32
// bytes. For 2 slots and 1 egg that is 168 + 8 + 32 = 208, the offset where the selection flags
// begin.
size_t FixedAndCellBytes(int nCells, int nPresent) { return 168 + 4 * nCells + 32 * nPresent; }

// What a failed load must leave: no cells, empty lists and the default settings. The selection
// cell goes back to 3, 3 although the board has no columns.
void ExpectEmptyAndReset(const Board& board)
{
    EXPECT_EQ(0, board.GetColumns());
    EXPECT_EQ(0, board.GetRows());
    EXPECT_EQ(0, board.GetCellWidth());
    EXPECT_EQ(nullptr, board.m_ppCells);
    EXPECT_EQ(0, board.m_SelectFlags.GetCount());
    EXPECT_EQ(0, board.m_Labels.GetCount());
    EXPECT_EQ(0, board.m_GroupList.GetCount());
    EXPECT_EQ(0, board.m_RemovedPos.GetCount());
    EXPECT_EQ(0, board.m_RemovedAge.GetCount());
    EXPECT_EQ(0, board.GetCombo());
    EXPECT_EQ(2.0f, board.m_fRemovedLife);
    EXPECT_EQ(600.0f, board.m_fGravity);
    int x, y;
    EXPECT_EQ(0, board.GetLastSelection(&x, &y));
    EXPECT_EQ(3, x);
    EXPECT_EQ(3, y);
    EXPECT_EQ(6, board.m_nReservedBlock[7]);
}
}

TEST(BoardSave, RoundTripReproducesEveryByteAndTheFollowingPlay)
{
    Board board;
    MakeBoardInPlay(board);
    // These make sure that the played board really has removal records, several groups and a
    // score; otherwise the round trip would prove little.
    ASSERT_GT(board.m_RemovedAge.GetCount(), 0);
    ASSERT_GT(board.m_GroupList.GetCount(), 1);
    ASSERT_GT(board.GetScore(), 0);
    const std::vector<unsigned char> bytes = SaveBoard(board);

    Board loaded;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, loaded.Load(in));
    // The load must use up the whole stream, no more and no less.
    EXPECT_EQ(bytes.size(), in.GetPosition());
    EXPECT_EQ(bytes, SaveBoard(loaded));
    EXPECT_EQ(board.GetScore(), loaded.GetScore());

    // Both boards go on exactly alike from the same generator state.
    const unsigned int nState = GetRandomState();
    for (int i = 0; i < 30; ++i)
    {
        // The boards take turns within one loop and share one generator, so the state is set
        // before each update. With a single reset, the second board would get the numbers that
        // follow the first one's draws.
        SetRandomState(nState + i);
        board.Update(1.0f / 60.0f, nullptr);
        SetRandomState(nState + i);
        loaded.Update(1.0f / 60.0f, nullptr);
    }
    EXPECT_EQ(SaveBoard(board), SaveBoard(loaded));
}

// Gives nearly every field its own value, so that two swapped fields cannot go unnoticed. The
// board is 2 x 1 with 40-pixel cells and one egg, which keeps the offsets small enough to follow
// by hand.
TEST(BoardSave, FieldsSitAtTheirOffsets)
{
    Board board;
    FillBoard(board, {"0."}, 40);
    board.m_bSettled = 0x11;
    board.m_fTimeSinceHit = 1.5f;
    board.m_nCombo = 0x22;
    for (int i = 0; i < 4; ++i)
    {
        board.m_nSpecialCredits[i] = 0x31 + i;
        board.m_nReserved[i] = 0x41 + i;
        board.m_bColourUpgrade[i] = 0x61 + i;
    }
    board.m_nPendingBonus = 0x51;
    board.m_bTakeColour = 0x52;
    board.m_bComboShot = 0x53;
    board.m_fRemovedLife = 2.5f;
    board.m_fGravity = 700.0f;
    board.m_nColourCount = 0x71;
    board.m_nSelectX = 0x81;
    board.m_nSelectY = 0x82;
    board.m_nSelectCount = 0x83;
    board.m_nReservedWord = 0x91;
    for (int i = 0; i < 9; ++i)
        board.m_nReservedBlock[i] = 0xA1 + i;
    BoardCell* pCell = board.CellAt(0, 0);
    pCell->nColour = 3;
    pCell->vPos = Vector2(1.25f, -7.5f);
    pCell->fSpeed = -150.0f;
    pCell->bRemoved = 0xB1;
    pCell->bFalling = 0xB2;
    pCell->fTime = 0.75f;
    pCell->nSpecial = 2;
    board.SelectionFlagAt(0, 0) = 0xC1;
    // The four removal lists run in parallel, one entry in each per removed egg. Append to all of
    // them together, because a load refuses lists of differing lengths.
    board.m_RemovedPos.PushBack(Vector2(3.0f, 4.0f));
    board.m_RemovedColour.PushBack(2);
    board.m_RemovedSpecial.PushBack(4);
    board.m_RemovedAge.PushBack(0.125f);

    const std::vector<unsigned char> b = SaveBoard(board);
    // Words before 168 are the fixed part; 84 and 88 hold the pixel size, 2 x 40 = 80 by 1 x 40 =
    // 40. Each list is written as a count followed by its entries: the flags count is at 208 with
    // flags at 212 and 216, and the positions count at 220 with x and y at 224 and 228.
    const struct
    {
        size_t nOffset;
        unsigned int nValue;
    } words[] = {
        {0, 0x11},   {8, 0x22},   {12, 0x31},  {24, 0x34},  {28, 0x41},  {40, 0x44},  {44, 0x51},
        {48, 0x52},  {52, 0x53},  {56, 0x61},  {68, 0x64},  {80, 0x71},  {84, 80},    {88, 40},
        {92, 2},     {96, 1},     {100, 40},   {104, 40},   {108, 0x81}, {112, 0x82}, {116, 0x83},
        {120, board.m_nScore}, {124, board.m_nScoreCheck}, {128, 0x91}, {132, 0xA1}, {164, 0xA9},
        // Slot 0 present, 32 bytes of egg; slot 1 absent.
        {168, 1},    {172, 3},    {188, 0xB1}, {192, 0xB2}, {200, 2},    {204, 0},
        // Selection flags, removal lists, labels, group list.
        {208, 2},    {212, 0xC1}, {216, 0},    {220, 1},    {232, 1},    {236, 2},   {240, 1},
        {244, 4},    {248, 1},    {256, 2},    {260, 1},    {264, 0},    {268, 1},   {272, 1},
    };
    for (const auto& w : words)
        EXPECT_EQ(w.nValue, LoadU32(b, w.nOffset)) << "offset " << w.nOffset;
    const struct
    {
        size_t nOffset;
        float fValue;
    } floats[] = {{4, 1.5f},    {72, 2.5f},   {76, 700.0f}, {176, 1.25f}, {180, -7.5f}, {184, -150.0f},
                  {196, 0.75f}, {224, 3.0f},  {228, 4.0f},  {252, 0.125f}, {276, 0.0f}, {280, 0.0f}};
    for (const auto& f : floats)
        EXPECT_EQ(f.fValue, LoadF32(b, f.nOffset)) << "offset " << f.nOffset;
    // The last anchor float starts at 280, so 284 shows that nothing follows it.
    EXPECT_EQ(284u, b.size());
    EXPECT_EQ(FixedAndCellBytes(2, 1), 208u);
}

TEST(BoardSave, DamagedScorePairLoadsAsZero)
{
    Board board;
    MakeBoardInPlay(board);
    ASSERT_GT(board.GetScore(), 0);
    // Supplies the raw score and check words of an untouched board, which are compared as they are
    // and not assumed to be 0.
    const Board fresh;
    // The score takes bytes 120 to 123 and its check word 124 to 127. One bit is flipped in the
    // first and last byte of each, so damage to either word has to be noticed.
    for (size_t nOffset : {size_t(120), size_t(123), size_t(124), size_t(127)})
    {
        SCOPED_TRACE(nOffset);
        std::vector<unsigned char> bytes = SaveBoard(board);
        bytes[nOffset] ^= 0x04;
        Board loaded;
        MemoryInputStream in(bytes);
        ASSERT_EQ(1, loaded.Load(in));
        EXPECT_EQ(fresh.m_nScore, loaded.m_nScore);
        EXPECT_EQ(fresh.m_nScoreCheck, loaded.m_nScoreCheck);
        EXPECT_EQ(0, loaded.GetScore());
        // The load still succeeds, and losing the score must not cost the combo or the removal
        // records.
        EXPECT_EQ(board.GetCombo(), loaded.GetCombo());
        EXPECT_EQ(board.m_RemovedAge.GetCount(), loaded.m_RemovedAge.GetCount());
    }
    // Edited in memory, the score reads 0 and is reset.
    board.m_nScore ^= 0x100;
    // The reset happens inside GetScore, so the raw word can only be compared after this call.
    EXPECT_EQ(0, board.GetScore());
    EXPECT_EQ(fresh.m_nScore, board.m_nScore);
}

TEST(BoardLoad, ACutStreamFailsCleanly)
{
    Board board;
    MakeBoardInPlay(board);
    const std::vector<unsigned char> bytes = SaveBoard(board);
    // Tries each length from 0 to one byte short of the whole, so the stream breaks off inside
    // every field and at every boundary between fields.
    for (size_t nLength = 0; nLength < bytes.size(); ++nLength)
    {
        Board loaded;
        MemoryInputStream in(bytes.data(), nLength);
        ASSERT_EQ(0, loaded.Load(in)) << nLength;
        ExpectEmptyAndReset(loaded);
    }
}

namespace
{
// One 32-bit word to overwrite in a good save. Floats are given by their bit patterns, so a single
// value field serves both kinds.
struct DamageCase
{
    const char* pszWhat;
    size_t nOffset; // from the start, or from the group list's count when bFromListEnd
    bool bFromListEnd;
    unsigned int nValue;
};

// Bit patterns of a quiet NaN and of positive infinity as 32-bit floats.
const unsigned int kNaN = 0x7FC00000u;
const unsigned int kInfinity = 0x7F800000u;
}

TEST(BoardLoad, ValuesOutsideTheGamesRangesFailCleanly)
{
    // A 2 x 1 board: slot 0 present, slot 1 empty, one removal record, groups listed.
    Board board;
    FillBoard(board, {"0."}, 40);
    board.m_RemovedPos.PushBack(Vector2(3.0f, 4.0f));
    board.m_RemovedColour.PushBack(2);
    board.m_RemovedSpecial.PushBack(4);
    board.m_RemovedAge.PushBack(0.125f);
    const std::vector<unsigned char> good = SaveBoard(board);
    // The offsets in the table hold just for this exact layout, so a change in size stops the test
    // here.
    ASSERT_EQ(284u, good.size());
    {
        Board loaded;
        MemoryInputStream in(good);
        // The unaltered bytes must load, so that each later failure is due to the one word
        // changed.
        ASSERT_EQ(1, loaded.Load(in));
    }

    // Several limits depend on the rest of the save: width 81 fails against 2 columns of 40,
    // selection count 3 against 2 cells, and removal age 2.5 against a life of 2. Group offsets
    // count from the list's count word, so 4 is the size and 8 and 12 are the anchor's x and y.
    const DamageCase cases[] = {
        {"combo negative", 8, false, 0xFFFFFFFFu},
        {"credits huge", 24, false, 0x7FFFFFFFu},
        {"pending bonus negative", 44, false, 0x80000000u},
        {"time since hit NaN", 4, false, kNaN},
        {"removal life zero", 72, false, 0},
        {"gravity infinite", 76, false, kInfinity},
        {"gravity zero", 76, false, 0},
        {"gravity negative", 76, false, 0xC4160000u},  // -600
        {"gravity huge", 76, false, 0x7F000000u},
        {"pixel width mismatch", 84, false, 81},
        {"no columns", 92, false, 0},
        {"too many columns", 92, false, 11},
        {"negative rows", 96, false, 0xFFFFFFFFu},
        {"too many rows", 96, false, 10},
        {"zero cell width", 100, false, 0},
        {"zero cell height", 104, false, 0},
        {"huge cell height", 104, false, 0x40000000u},
        {"selection count above the cells", 116, false, 3},
        {"egg colour 4", 172, false, 4},
        {"egg colour negative", 172, false, 0xFFFFFFFFu},
        {"egg position NaN", 180, false, kNaN},
        {"egg position far away", 176, false, 0x7F000000u},
        {"egg speed infinite", 184, false, kInfinity},
        {"egg speed huge", 184, false, 0xFF000000u},
        {"egg time NaN", 196, false, kNaN},
        {"egg special 5", 200, false, 5},
        {"selection flags count short", 208, false, 1},
        {"selection flags count huge", 208, false, 0xFFFFFFFFu},
        {"removal positions count huge", 220, false, 0x7FFFFFFFu},
        {"removal colours count differs", 228 + 4, false, 2},
        {"removal colour 9", 236, false, 9},
        {"removal specials count differs", 240, false, 0},
        {"removal special negative", 244, false, 0xFFFFFFFEu},
        {"removal ages count differs", 248, false, 3},
        {"removal age NaN", 252, false, kNaN},
        {"removal age negative", 252, false, 0xBF800000u},    // -1
        {"removal age past its life", 252, false, 0x40200000u}, // 2.5
        {"labels count huge", 256, false, 0xFFFFFFFFu},
        {"label above the cells", 260, false, 3},
        {"group count above the cells", 0, true, 3},
        {"group size 0", 4, true, 0},
        {"group anchor outside", 8, true, 0x40000000u}, // x = 2.0 on a 2-column board
        {"group anchor NaN", 12, true, kNaN},
    };
    // From 208, the flags take 12 bytes, the four removal lists 12 + 8 + 8 + 8 = 36 and the labels
    // 12, which gives 268.
    const size_t nGroupCountAt = 268;
    ASSERT_EQ(1u, LoadU32(good, nGroupCountAt));
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        std::vector<unsigned char> bytes = good;
        // StoreU32 writes a whole word, so the save keeps its length and a refusal comes from the
        // value, not from a short stream.
        StoreU32(bytes, c.bFromListEnd ? nGroupCountAt + c.nOffset : c.nOffset, c.nValue);
        Board loaded;
        MemoryInputStream in(bytes);
        EXPECT_EQ(0, loaded.Load(in));
        ExpectEmptyAndReset(loaded);
        // The emptied board is still safe to use.
        EXPECT_EQ(0, loaded.Hit(0, 0, nullptr));
        EXPECT_EQ(1, loaded.Update(0.1f, nullptr));
        EXPECT_EQ(0, loaded.SelectGroup(0, 0));
    }
}

TEST(BoardLoad, AFailedLoadIsLogged)
{
    // A folder that is already there is fine; any other failure would make the search below
    // meaningless.
    ASSERT_TRUE(mkdir("Log", 0700) == 0 || errno == EEXIST);
    int date[3];
    GetDate(date);
    char szPath[64];
    // Has to match the name the log gives its file for the day: date[2], then date[1] and date[0]
    // padded to two digits.
    std::snprintf(szPath, sizeof(szPath), "Log/%d_%02d_%02d.txt", date[2], date[1], date[0]);
    // Removes earlier entries, so that an error found below can only come from this load.
    std::remove(szPath);

    // Eight bytes are far short of the 168-byte fixed part, so the load must fail.
    const unsigned char bytes[8] = {0};
    MemoryInputStream in(bytes, sizeof(bytes));
    Board board;
    EXPECT_EQ(0, board.Load(in));

    std::ifstream file(szPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("Error : ")) << text.str();
    std::remove(szPath);
    // rmdir removes the folder only when it is empty, so other files in it survive.
    rmdir("Log");
}
