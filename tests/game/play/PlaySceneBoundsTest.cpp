/*
 * Damages the bytes of a stage saved by a running scene and checks that loading refuses them,
 * names the bad value and starts a fresh stage. PlayedState makes the good bytes; the tests then
 * overwrite a word or a record at a computed offset, or swap the frame list with WithFrames.
 * Loading is tried through LoadState and, for damaged files, by entering the scene with a packed
 * file in place. OnlyNewError compares the log before and after, and relies on the lines
 * PlayedState gathered, so PlayedState has to run first.
 */
#include "tests/game/play/PlaySceneFixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace
{
// Gives the bit pattern to store for a float, so 1.0f becomes 0x3F800000. Copying the bytes keeps
// a NaN as it is and avoids reading a float through an integer pointer.
unsigned int FloatBits(float f)
{
    unsigned int n = 0;
    std::memcpy(&n, &f, 4);
    return n;
}

std::vector<unsigned char> RecordBytes(const GameProgress& progress)
{
    MemoryOutputStream out;
    progress.Write(out);
    return out.m_Bytes;
}

// The bytes with the frames from offset 188 up to the achievement counters
// replaced by a list of its own.
std::vector<unsigned char> WithFrames(const std::vector<unsigned char>& state, const FrameRecordList& frames)
{
    // The word at 188 counts the frames and 11-byte records follow from 192, so five frames end at
    // 192 + 55 = 247. The count comes from the old state, since that is the list being cut out.
    const size_t nFramesEnd = 192 + 11 * static_cast<size_t>(LoadU32(state, 188));
    MemoryOutputStream out;
    frames.Write(out);
    std::vector<unsigned char> bytes(state.begin(), state.begin() + 188);
    // The head was cut at 188, before the count word, so the new list's own output has to supply
    // the count as well as the records.
    bytes.insert(bytes.end(), out.m_Bytes.begin(), out.m_Bytes.end());
    bytes.insert(bytes.end(), state.begin() + static_cast<std::ptrdiff_t>(nFramesEnd), state.end());
    return bytes;
}

// Frames one shortest step apart from the stage's start, as a display of
// 500 frames a second or more records them.
void FillShortestSteps(FrameRecordList* pFrames, int nCount)
{
    // The time is added up step by step in float, not multiplied out, so that it rounds as a
    // running clock does. The first frame stands at one step, because a frame clock of 0 is
    // refused.
    float t = 0.0f;
    for (int i = 0; i < nCount; ++i)
    {
        t += STAGE_MIN_STEP;
        pFrames->Append(100, 100, 0, 0, 0, 0, t, STAGE_MIN_STEP);
    }
}

class PlaySceneBoundsTest : public PlaySceneTest
{
protected:
    // A Classic stage at stage 3 with 1,234 money and an angel, left at 6 s.
    std::vector<unsigned char> PlayedState()
    {
        ProgressSetup setup;
        setup.nStage = 3;
        setup.nMoney = 1234;
        setup.nAngels = 1;
        WriteProgress(setup);
        // Counted before the scene is entered, so that lines from earlier visits stay out of
        // m_VisitLines.
        const size_t nBefore = ErrorLines().size();
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        const std::vector<std::string> lines = ErrorLines();
        // Taken before the stage runs: these are the errors that entering an undamaged stage logs
        // in this folder.
        m_VisitLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(nBefore), lines.end());
        RunUntil(scene, 6.0f);
        const std::vector<unsigned char> bytes = SaveStateBytes(scene);
        scene.Leave();
        return bytes;
    }

    static std::vector<std::string> ErrorLines()
    {
        const std::string strLog = mediatest::ReadLog();
        std::vector<std::string> lines;
        // The search goes on one character further, so a line holding "Error" twice gives two
        // entries, the second being its tail. A last line without a line break is taken to the end
        // of the log.
        for (size_t p = strLog.find("Error"); p != std::string::npos; p = strLog.find("Error", p + 1))
            lines.push_back(strLog.substr(p, strLog.find('\n', p) - p));
        return lines;
    }

    // The error lines logged since nBefore were, less what any visit logs
    // here (no pictures or fonts in this folder): exactly one is expected.
    std::string OnlyNewError(size_t nBefore)
    {
        const std::vector<std::string> lines = ErrorLines();
        // The minimum keeps the start inside the list should the log hold fewer lines than before:
        // with nBefore 5 and 3 lines, nothing is fresh.
        std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(std::min(nBefore, lines.size())),
                                       lines.end());
        // One match is erased for each visit line, so repeats are counted: a line logged twice by
        // a visit and three times now leaves one over.
        for (const std::string& strVisit : m_VisitLines)
        {
            const auto it = std::find(fresh.begin(), fresh.end(), strVisit);
            if (it != fresh.end())
                fresh.erase(it);
        }
        std::string strAll;
        for (const std::string& strLine : fresh)
            strAll += strLine + "\n";
        EXPECT_EQ(1u, fresh.size()) << strAll;
        // The count check above does not stop the test, so an empty list must not be indexed. The
        // empty string then fails the caller's searches.
        return fresh.empty() ? std::string() : fresh[0];
    }

    // Filled by PlayedState and subtracted by OnlyNewError. While it is empty, ordinary visit
    // errors count as new ones.
    std::vector<std::string> m_VisitLines;
};

TEST_F(PlaySceneBoundsTest, ASavedStageOutOfBoundsIsDamagedWithOneLineAndStartsAfresh)
{
    const std::vector<unsigned char> good = PlayedState();
    const size_t nFrames = LoadU32(good, 188);
    // The cases below edit frames 0 to 3, which must exist for their offsets to fall inside the
    // frame list.
    ASSERT_GT(nFrames, 4u);
    // First byte after the frames. The stage's clock, limit and timers are addressed from here
    // because the frame list varies in length.
    const size_t a = 192 + 11 * nFrames;
    // These offsets are counted back from the end. With a size of S the angel count is at S - 52,
    // the gauge at S - 64, the mouse at S - 80, the points' position at S - 96 and their timer at
    // S - 100. They hold for a state with one angel, as PlayedState saves it.
    const size_t nAngelCount = good.size() - 48 - 4;
    const size_t nGauge = nAngelCount - 12;
    const size_t nMouse = nGauge - 16;
    const size_t nPopupPos = nMouse - 8 - 8;
    const size_t nPopupTimer = nPopupPos - 4;
    const unsigned int nTooMany = static_cast<unsigned int>(GetMaxFrameCount(GAME_MODE_CLASSIC)) + 1;
    const std::string strTooMany = "frame count " + std::to_string(nTooMany) + " is above";

    // Repeats PlayedState's setup. Each variant below changes one field, so the refusal can be put
    // down to that field.
    ProgressSetup kept;
    kept.nStage = 3;
    kept.nMoney = 1234;
    kept.nAngels = 1;
    ProgressSetup stageBeyond = kept;
    stageBeyond.nStage = INT_MAX;
    ProgressSetup stageNegative = kept;
    stageNegative.nStage = -1;
    ProgressSetup noMode = kept;
    noMode.nMode = 7;
    ProgressSetup levelBeyond = kept;
    levelBeyond.nLevel = 9;
    ProgressSetup angelsBeyond = kept;
    angelsBeyond.nAngels = 4;
    ProgressSetup moneyBeyond = kept;
    moneyBeyond.nMoney = 2100000000;

    // A NaN makes every ordered comparison false, so a check that merely asks whether a value is
    // too low or too high would let it through.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Frame offsets follow the 11-byte record: frame n has its step at 192 + 11n + 3 and its clock
    // at 192 + 11n + 7, so the clock of frame 3 is at 232. The count cases change the word at 188
    // without adding frames, and still expect the count itself to be reported.
    const struct
    {
        const char* pszName;
        std::string strLogged; // names the value in the log line
        size_t nAt;            // a word to overwrite, or with pRecord the record at 0 or 92
        unsigned int nWord;
        const ProgressSetup* pRecord;
        int bHead; // in the head a replay reads too
    } cases[] = {
        {"gauge far above full", "gauge 3.40282e+38", nGauge, 0x7F7FFFFFu, nullptr, 0},
        {"gauge far below empty", "gauge -1.70141e+38", nGauge, 0xFEFFFFFFu, nullptr, 0},
        {"gauge just above full", "gauge 1.0001", nGauge, FloatBits(1.0001f), nullptr, 0},
        {"time limit far below", "time limit -1e+30", a + 2604, FloatBits(-1e30f), nullptr, 0},
        {"a ShortGame's raised limit in Classic", "time limit 2400", a + 2604, FloatBits(2400.0f), nullptr, 0},
        {"no ready phase", "ready time 0", a + 2608, 0u, nullptr, 0},
        {"a longer closing phase", "closing time 50", a + 2612, FloatBits(50.0f), nullptr, 0},
        {"warning time negative", "warning time -1", a + 2616, FloatBits(-1.0f), nullptr, 0},
        {"clock past the stage", "clock 1000", a + 2596, FloatBits(1000.0f), nullptr, 0},
        {"clock negative", "clock -1", a + 2596, FloatBits(-1.0f), nullptr, 0},
        {"time sum negative", "time sum -5", a + 2600, FloatBits(-5.0f), nullptr, 0},
        {"bonus timer not a number", "bonus timer nan", a + 2624, FloatBits(kNaN), nullptr, 0},
        {"points timer huge", "points timer 1e+30", nPopupTimer, FloatBits(1e30f), nullptr, 0},
        {"points off the board", "points x 100000", nPopupPos, FloatBits(1e5f), nullptr, 0},
        {"mouse flag of 2", "button down 2", nMouse + 4, 2u, nullptr, 0},
        {"door timer negative", "door timer -3", nGauge + 4, FloatBits(-3.0f), nullptr, 0},
        {"egg in house of 5", "egg in house 5", nGauge + 8, 5u, nullptr, 0},
        {"frame step not a number", "frame 0 step nan", 192 + 3, FloatBits(kNaN), nullptr, 1},
        {"frame step beyond the clamp", "frame 2 step 0.5", 192 + 22 + 3, FloatBits(0.5f), nullptr, 1},
        {"frame step below the clamp", "frame 2 step 0.001", 192 + 22 + 3, FloatBits(0.001f), nullptr, 1},
        {"frame clock zero", "frame 0 clock 0", 192 + 7, 0u, nullptr, 1},
        {"frame clock going back", "frame 3 clock 0.01 goes back", 192 + 33 + 7, FloatBits(0.01f), nullptr, 1},
        {"frame clock past the stage", "frame 1 clock 400", 192 + 11 + 7, FloatBits(400.0f), nullptr, 1},
        {"more frames than a stage records", strTooMany, 188, nTooMany, nullptr, 1},
        {"frame count of all bits", "frame count 4294967295", 188, 0xFFFFFFFFu, nullptr, 1},
        {"stage beyond the last", "record: stage 2147483647", 0, 0, &stageBeyond, 1},
        {"stage negative", "record: stage -1", 0, 0, &stageNegative, 1},
        {"no such mode", "record: mode 7", 0, 0, &noMode, 1},
        {"board beyond the shop", "record: board level 9", 0, 0, &levelBeyond, 1},
        {"angels beyond the shop", "record: angel count 4", 0, 0, &angelsBeyond, 1},
        {"money beyond its cap", "record: money 2100000000", 0, 0, &moneyBeyond, 1},
        {"stage-start record", "stage-start record: stage 2147483647", 92, 0, &stageBeyond, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A new copy for each case, so that one case's damage does not carry over to the next.
        std::vector<unsigned char> bytes = good;
        if (c.pRecord)
        {
            const std::vector<unsigned char> record = RecordBytes(MakeProgress(*c.pRecord));
            std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.nAt));
        }
        else
            StoreU32(bytes, c.nAt, c.nWord);

        String strProblem;
        TestPlayScene loaded;
        MemoryInputStream in(bytes);
        EXPECT_EQ(0, loaded.LoadState(in, &strProblem));
        EXPECT_NE(std::string::npos, std::string(strProblem.GetBuffer()).find(c.strLogged)) << strProblem.GetBuffer();

        // Counted after the direct load and before the scene is entered, so the one new line must
        // come from the visit.
        size_t nBefore = ErrorLines().size();
        WritePacked(GAME_MODE_CLASSIC, "Current.Opt", bytes);
        // A record the game never writes reads as a damaged one: nothing of it is kept.
        const int bRecordKept = !(c.pRecord && c.nAt == 0);
        // Damage outside the record at 0 keeps stage 3 and its 1234 money. The stage-start case
        // writes at 92, so it keeps them too.
        ExpectFreshStage(GAME_MODE_CLASSIC, bRecordKept ? 3 : 0, bRecordKept ? 1234 : 0);
        std::string strLine = OnlyNewError(nBefore);
        EXPECT_NE(std::string::npos, strLine.find("Error : saved stage ")) << strLine;
        EXPECT_NE(std::string::npos, strLine.find("Current.Opt")) << strLine;
        EXPECT_NE(std::string::npos, strLine.find(c.strLogged)) << strLine;

        // A replay reads the same head through the same check and plays nothing.
        if (!c.bHead)
            continue;
        // Counted again, because the line about the saved stage is now in the log and would
        // otherwise be taken for a second error.
        nBefore = ErrorLines().size();
        WritePacked(GAME_MODE_CLASSIC, "Replay.Opt", bytes);
        ExpectReplayPlaysNothing(GAME_MODE_CLASSIC);
        strLine = OnlyNewError(nBefore);
        EXPECT_NE(std::string::npos, strLine.find("Error : replay ")) << strLine;
        EXPECT_NE(std::string::npos, strLine.find("Replay.Opt")) << strLine;
        EXPECT_NE(std::string::npos, strLine.find(c.strLogged)) << strLine;
    }
}

// Frames up to the longest stage at the shortest step are what a stage can
// hold; one more is not. A raised ShortGame limit is a ShortGame's alone.
TEST_F(PlaySceneBoundsTest, TheMostAStageRecordsLoadsAndOneMoreDoesNot)
{
    const std::vector<unsigned char> good = PlayedState();
    const int nMost = GetMaxFrameCount(GAME_MODE_CLASSIC);
    // About 310 / 0.002, as the float clock's steps round.
    EXPECT_GT(nMost, 150000);
    EXPECT_LT(nMost, 160000);
    FrameRecordList frames;
    FillShortestSteps(&frames, nMost);
    // Together these pin the limit: the last frame is the first one past 310 s, and the one before
    // it is not.
    EXPECT_GT(frames.GetTail()->GetTime(), 310.0f);
    EXPECT_LE(frames.GetTail()->GetPrev()->GetTime(), 310.0f);

    String strProblem;
    {
        TestPlayScene loaded;
        const std::vector<unsigned char> bytes = WithFrames(good, frames);
        MemoryInputStream in(bytes);
        EXPECT_EQ(1, loaded.LoadState(in, &strProblem)) << strProblem.GetBuffer();
        EXPECT_EQ(nMost, loaded.m_Frames.GetCount());
        // Saving the loaded stage gives the same bytes, so no frame was dropped or altered at the
        // limit.
        EXPECT_EQ(bytes, SaveStateBytes(loaded));
    }
    // The clock continues from the tail by one legal step, which leaves the count as the thing to
    // refuse.
    frames.Append(100, 100, 0, 0, 0, 0, frames.GetTail()->GetTime() + STAGE_MIN_STEP, STAGE_MIN_STEP);
    {
        TestPlayScene loaded;
        const std::vector<unsigned char> bytes = WithFrames(good, frames);
        MemoryInputStream in(bytes);
        EXPECT_EQ(0, loaded.LoadState(in, &strProblem));
        // A refused load must leave no part of the list behind in the scene.
        EXPECT_EQ(0, loaded.m_Frames.GetCount());
        EXPECT_NE(nullptr, std::strstr(strProblem.GetBuffer(), "frame count")) << strProblem.GetBuffer();
    }

    // A ShortGame at its highest limit resumes.
    EXPECT_GT(GetMaxFrameCount(GAME_MODE_SHORTGAME), 1200000);
    ProgressSetup setup;
    setup.nMode = GAME_MODE_SHORTGAME;
    WriteProgress(setup);
    TestPlayScene shortGame;
    EnterScene(shortGame, GAME_MODE_SHORTGAME);
    RunUntil(shortGame, 6.0f);
    // Set directly, to spare running 2400 s of frames. A clock of 2405 is past the limit and still
    // loads, so a stage may be saved a little after its time is up.
    shortGame.m_fTimeLimit = 2400.0f;
    shortGame.m_fClock = 2405.0f;
    std::vector<unsigned char> bytes = SaveStateBytes(shortGame);
    shortGame.Leave();
    TestPlayScene resumed;
    MemoryInputStream in(bytes);
    EXPECT_EQ(1, resumed.LoadState(in, &strProblem)) << strProblem.GetBuffer();
    EXPECT_EQ(2400.0f, resumed.m_fTimeLimit);
    // Past the end of its own limit it is not.
    const size_t a = 192 + 11 * static_cast<size_t>(LoadU32(bytes, 188));
    // With the limit lowered to 600 in the saved bytes, the same clock of 2405 is far beyond what
    // that stage could reach.
    StoreU32(bytes, a + 2604, FloatBits(600.0f));
    TestPlayScene early;
    MemoryInputStream earlyIn(bytes);
    EXPECT_EQ(0, early.LoadState(earlyIn, &strProblem));
    EXPECT_NE(nullptr, std::strstr(strProblem.GetBuffer(), "clock 2405")) << strProblem.GetBuffer();
}

// However many frames a file holds, its damage is one line, and reading it
// never runs to a line (or to memory) per frame.
TEST_F(PlaySceneBoundsTest, FramesThatGoBackOrRunOnGiveOneLine)
{
    const std::vector<unsigned char> good = PlayedState();
    // 150,000 frames are within a Classic stage's limit, so there the falling clock has to be
    // caught. A million are above it, whether in order or not.
    const struct
    {
        const char* pszName;
        int nCount;
        int bFalling;
    } cases[] = {
        {"150,000 frames whose clock falls", 150000, 1},
        {"1,000,000 frames whose clock falls", 1000000, 1},
        {"1,000,000 frames in order", 1000000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        FrameRecordList frames;
        // The falling clock goes from 300 to about 270 over 150,000 frames and to about 100 over a
        // million, so it stays positive and inside the stage. Going back is what is wrong with it.
        if (c.bFalling)
            for (int i = 0; i < c.nCount; ++i)
                frames.Append(0, 0, 0, 0, 0, 0, 300.0f - 0.0002f * static_cast<float>(i), 0.002f);
        else
            FillShortestSteps(&frames, c.nCount);
        const size_t nBefore = ErrorLines().size();
        WritePacked(GAME_MODE_CLASSIC, "Current.Opt", WithFrames(good, frames));
        // The list is already copied into the file, so its memory can go before the scene reads
        // that file.
        frames.Clear();
        ExpectFreshStage(GAME_MODE_CLASSIC, 3, 1234);
        const std::string strLine = OnlyNewError(nBefore);
        EXPECT_NE(std::string::npos, strLine.find("Current.Opt")) << strLine;
        // Searches the log as a whole, not just the lines added since nBefore.
        EXPECT_EQ(0, mediatest::LogContains("Error Write Time is Zero"));
    }
}
}
