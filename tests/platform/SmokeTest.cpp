// Starts the real game executable headless in a scratch run folder that holds
// a copy of the generated data, and ends it as a desktop session would: with
// SIGTERM. The scenes log each visit ("Scene NAME entered" / "left").
#include "tests/support/ScratchFolder.h"
#include "tests/support/LogFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef VZ_GAME_EXE

namespace
{
// Generous bounds for a sanitizer build on a busy machine; they only keep a
// broken game from hanging the test run, they measure nothing.
const int kPollMs = 20;
const int kStartBoundMs = 120000;
const int kExitBoundMs = 60000;

using testlog::CountOccurrences;
using testlog::ReadWholeLog;

// The game's data from the generated run folder: its screens read it from
// the first frame on, and a missing file is an "Error : " line.
void CopyGameData()
{
    const std::filesystem::path run(VZ_RUN_DIR);
    for (const char* pszFolder : {"Data", "KTZ"})
    {
        ASSERT_TRUE(std::filesystem::is_directory(run / pszFolder)) << "no generated data in " << run;
        std::filesystem::copy(run / pszFolder, pszFolder, std::filesystem::copy_options::recursive);
    }
}

// The scene visits in the log, in order: "+NAME" entered, "-NAME" left.
std::vector<std::string> SceneVisits(const std::string& strLog)
{
    std::vector<std::string> aVisits;
    const std::regex line("Scene ([A-Z_]+) (entered|left)");
    for (std::sregex_iterator it(strLog.begin(), strLog.end(), line), end; it != end; ++it)
        aVisits.push_back(((*it)[2] == "entered" ? "+" : "-") + (*it)[1].str());
    return aVisits;
}

// Each scene entered is left once before the next is entered, and the last
// one is left too: the run ended through the normal shut-down.
void ExpectEveryVisitLeftOnce(const std::string& strLog)
{
    const std::vector<std::string> aVisits = SceneVisits(strLog);
    ASSERT_FALSE(aVisits.empty()) << strLog;
    ASSERT_EQ(aVisits.size() % 2, 0u) << strLog;
    for (size_t i = 0; i < aVisits.size(); i += 2)
    {
        EXPECT_EQ(aVisits[i][0], '+') << i << "\n" << strLog;
        EXPECT_EQ(aVisits[i + 1], "-" + aVisits[i].substr(1)) << i << "\n" << strLog;
    }
}

// pszVideoDriver null: the dummy driver the test program has set.
// pszStderrFile: where the game's standard error goes (null: the test's).
pid_t StartGame(const char* pszVideoDriver = nullptr, const char* pszStderrFile = nullptr)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (pszVideoDriver)
            setenv("SDL_VIDEODRIVER", pszVideoDriver, 1);
        if (pszStderrFile)
        {
            const int nFd = open(pszStderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (nFd < 0 || dup2(nFd, 2) < 0)
                _exit(126);
            close(nFd);
        }
        execl(VZ_GAME_EXE, VZ_GAME_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// 1 with *pnStatus when pid ended within the bound; otherwise it is killed.
int WaitForExit(pid_t pid, int nBoundMs, int* pnStatus)
{
    for (int nWaited = 0; nWaited <= nBoundMs; nWaited += kPollMs)
    {
        const pid_t nDone = waitpid(pid, pnStatus, WNOHANG);
        if (nDone == pid)
            return 1;
        if (nDone < 0)
            return 0;
        usleep(kPollMs * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, pnStatus, 0);
    return 0;
}

// 1 once strWhat stands nTimes in the log.
int WaitForLog(const std::string& strWhat, int nTimes, pid_t pid)
{
    for (int nWaited = 0; nWaited <= kStartBoundMs; nWaited += kPollMs)
    {
        if (CountOccurrences(ReadWholeLog(), strWhat) >= nTimes)
            return 1;
        int nStatus = 0;
        if (waitpid(pid, &nStatus, WNOHANG) == pid)
            return 0; // ended before it got there
        usleep(kPollMs * 1000);
    }
    return 0;
}

TEST(SmokeTest, GameRunsHeadlessOnceAndEndsCleanlyOnSigterm)
{
    ScratchFolder folder("smoke_run");
    std::filesystem::create_directory("Log");
    CopyGameData();

    const pid_t pidFirst = StartGame();
    ASSERT_GT(pidFirst, 0);
    if (!WaitForLog("Scene SCENE_LOAD entered", 1, pidFirst))
    {
        kill(pidFirst, SIGKILL);
        waitpid(pidFirst, nullptr, 0);
        FAIL() << "the game did not enter its loading screen; log:\n" << ReadWholeLog();
    }

    // A second start in the same folder finds the first running and ends at
    // once with 0, saying why in one line.
    const pid_t pidSecond = StartGame(nullptr, "second.err");
    ASSERT_GT(pidSecond, 0);
    int nSecondStatus = -1;
    ASSERT_EQ(WaitForExit(pidSecond, kExitBoundMs, &nSecondStatus), 1) << "the second instance kept running";
    EXPECT_TRUE(WIFEXITED(nSecondStatus));
    EXPECT_EQ(WEXITSTATUS(nSecondStatus), 0);
    std::ifstream err("second.err");
    const std::string strErr((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strErr, "Vuzizidu: the game already runs in this folder\n");
    int nFirstStatus = 0;
    EXPECT_EQ(waitpid(pidFirst, &nFirstStatus, WNOHANG), 0) << "the first instance ended meanwhile";

    ASSERT_EQ(kill(pidFirst, SIGTERM), 0);
    ASSERT_EQ(WaitForExit(pidFirst, kExitBoundMs, &nFirstStatus), 1) << "SIGTERM did not end the game";
    ASSERT_TRUE(WIFEXITED(nFirstStatus)) << "ended by signal " << WTERMSIG(nFirstStatus);
    EXPECT_EQ(WEXITSTATUS(nFirstStatus), 0);

    // The normal shut-down ran: the last scene was left, once, after it was entered.
    const std::string strLog = ReadWholeLog();
    EXPECT_EQ(CountOccurrences(strLog, "Scene SCENE_LOAD entered"), 1) << strLog;
    ExpectEveryVisitLeftOnce(strLog);
    EXPECT_EQ(strLog.find("Error : "), std::string::npos) << strLog;
    EXPECT_EQ(CountOccurrences(strLog, "The game ends: a quit signal came"), 1) << strLog;

    // The lock went with the first instance: the game starts again.
    const pid_t pidThird = StartGame();
    ASSERT_GT(pidThird, 0);
    ASSERT_TRUE(WaitForLog("Scene SCENE_LOAD entered", 2, pidThird)) << ReadWholeLog();
    ASSERT_EQ(kill(pidThird, SIGINT), 0);
    int nThirdStatus = -1;
    ASSERT_EQ(WaitForExit(pidThird, kExitBoundMs, &nThirdStatus), 1) << "SIGINT did not end the game";
    EXPECT_TRUE(WIFEXITED(nThirdStatus));
    EXPECT_EQ(WEXITSTATUS(nThirdStatus), 0);
    ExpectEveryVisitLeftOnce(ReadWholeLog());
    EXPECT_EQ(CountOccurrences(ReadWholeLog(), "Scene SCENE_LOAD left"), 2);
}

// Without a display the game cannot start: it says so and fails, and it
// leaves the folder free for the next start.
TEST(SmokeTest, GameWithoutAnyDisplayFailsAndSaysWhy)
{
    ScratchFolder folder("smoke_no_display");
    std::filesystem::create_directory("Log");
    CopyGameData();
    int nStatus = -1;
    const pid_t pid = StartGame("no_such_video_driver");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(WaitForExit(pid, kExitBoundMs, &nStatus), 1);
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 1);
    const std::string strLog = ReadWholeLog();
    EXPECT_NE(strLog.find("Error : cannot start the display"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Scene SCENE_LOAD"), std::string::npos) << strLog;

    const pid_t pidAgain = StartGame();
    ASSERT_GT(pidAgain, 0);
    ASSERT_TRUE(WaitForLog("Scene SCENE_LOAD entered", 1, pidAgain)) << ReadWholeLog();
    kill(pidAgain, SIGTERM);
    ASSERT_EQ(WaitForExit(pidAgain, kExitBoundMs, &nStatus), 1);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
}

} // namespace

#endif
