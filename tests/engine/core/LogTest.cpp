/*
 * Checks the day log by calling the engine's functions and reading back the bytes on disk. Log and
 * LogF append entries to the current day's file inside a Log folder, which a test has to create
 * first because they do not create it. Each test that writes works in its own ScratchFolder, so
 * one test's entries cannot change the sizes another expects. LogFileName and LogEntryText are
 * also checked directly with fixed dates and times, where exact text can be compared.
 */
#include "engine/core/Log.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace
{
std::string LogNameFor(std::time_t t)
{
    std::tm tmNow;
    localtime_r(&t, &tmNow);
    char szName[64];
    std::snprintf(szName, sizeof(szName), "Log/%d_%02d_%02d.txt", tmNow.tm_year + 1900, tmNow.tm_mon + 1,
                  tmNow.tm_mday);
    return szName;
}

// The seconds of the day an entry's "HH:MM:SS" stands for; -1 when it is no time.
int ParseStamp(const std::string& strStamp)
{
    int h = 0, m = 0, s = 0;
    char szTail[2];
    // The %1s is there to fail: a ninth conversion target would mean text after the seconds, so
    // exactly 3 conversions are wanted. Blanks slip past it, and the colon positions below catch
    // those, as in "1:2:3" padded to 8 characters.
    if (strStamp.size() != 8 || std::sscanf(strStamp.c_str(), "%2d:%2d:%2d%1s", &h, &m, &s, szTail) != 3)
        return -1;
    if (strStamp[2] != ':' || strStamp[5] != ':')
        return -1;
    return h * 3600 + m * 60 + s;
}

int SecondsOfDay(std::time_t t)
{
    std::tm tmNow;
    localtime_r(&t, &tmNow);
    return tmNow.tm_hour * 3600 + tmNow.tm_min * 60 + tmNow.tm_sec;
}
}

TEST(LogTest, EntryIsCrLfTimeTabTextSpaceInTheDaysFile)
{
    ScratchFolder folder("log_entry");
    std::filesystem::create_directory("Log");
    const std::time_t tBefore = std::time(nullptr);
    Log(String("Error : first"));
    Log(String("second"));
    const std::time_t tAfter = std::time(nullptr);

    std::string strName = LogNameFor(tBefore);
    if (!std::filesystem::exists(strName))
        strName = LogNameFor(tAfter); // the day turned over meanwhile
    const std::string strLog = ScratchFolder::ReadBytes(strName);
    const std::string strFirst = "Error : first ";
    const std::string strSecond = "second ";
    // Per entry 2 bytes of CR LF, 8 of time and 1 tab, then the text with its closing space: 22 +
    // 14 + 7 = 43.
    ASSERT_EQ(strLog.size(), 2 * (2 + 8 + 1) + strFirst.size() + strSecond.size()) << strLog;

    size_t nAt = 0;
    for (const std::string& strText : {strFirst, strSecond})
    {
        EXPECT_EQ(strLog.substr(nAt, 2), "\r\n");
        const int nSeconds = ParseStamp(strLog.substr(nAt + 2, 8));
        EXPECT_GE(nSeconds, 0) << strLog;
        // When midnight falls between the two clock readings the seconds start again from 0, so
        // the range holds only within one day.
        if (SecondsOfDay(tBefore) <= SecondsOfDay(tAfter))
        {
            EXPECT_GE(nSeconds, SecondsOfDay(tBefore));
            EXPECT_LE(nSeconds, SecondsOfDay(tAfter));
        }
        EXPECT_EQ(strLog[nAt + 10], '\t');
        EXPECT_EQ(strLog.substr(nAt + 11, strText.size()), strText);
        nAt += 11 + strText.size();
    }
}

TEST(LogTest, EntryBytesAndFileNameForAGivenMoment)
{
    // The order is day, month, year, and for the time hour, minute, second; one-digit values must
    // come out padded to two.
    const int date[3] = {29, 3, 2006};
    const int time[3] = {9, 5, 3};
    EXPECT_EQ(std::string(LogFileName(date).GetBuffer()), "Log\\2006_03_29.txt");
    const String strEntry = LogEntryText(time, String("Error : x"));
    EXPECT_EQ(std::string(strEntry.GetBuffer(), strEntry.GetLength()), "\r\n09:05:03\tError : x ");
    const int late[3] = {23, 59, 59};
    const String strLate = LogEntryText(late, String(""));
    EXPECT_EQ(std::string(strLate.GetBuffer(), strLate.GetLength()), "\r\n23:59:59\t ");
    const int newYear[3] = {1, 1, 2010};
    EXPECT_EQ(std::string(LogFileName(newYear).GetBuffer()), "Log\\2010_01_01.txt");
}

TEST(LogTest, DateAndTimeAreLocal)
{
    // Tests run with TZ=UTC, so the local time is the UTC time.
    const std::time_t tBefore = std::time(nullptr);
    int date[3];
    int now[3];
    GetDate(date);
    GetTime(now);
    std::tm tmUtc;
    gmtime_r(&tBefore, &tmUtc);
    EXPECT_EQ(date[0], tmUtc.tm_mday);
    EXPECT_EQ(date[1], tmUtc.tm_mon + 1);
    EXPECT_EQ(date[2], tmUtc.tm_year + 1900);
    const int nSeconds = now[0] * 3600 + now[1] * 60 + now[2];
    const int nExpected = tmUtc.tm_hour * 3600 + tmUtc.tm_min * 60 + tmUtc.tm_sec;
    // The clock may tick once between the two readings. The modulo lets 23:59:59, second 86399, be
    // followed by second 0.
    EXPECT_TRUE(nSeconds == nExpected || nSeconds == (nExpected + 1) % 86400) << nSeconds << " " << nExpected;
}

TEST(LogTest, LongFormattedTextIsCutTo511Characters)
{
    ScratchFolder folder("log_cut");
    std::filesystem::create_directory("Log");
    const std::string strLong(600, 'x');
    LogF("%s", strLong.c_str());
    std::string strLog;
    for (const auto& entry : std::filesystem::directory_iterator("Log"))
        strLog = ScratchFolder::ReadBytes(entry.path().string());
    ASSERT_EQ(strLog.size(), 2u + 8u + 1u + 511u + 1u);
    EXPECT_EQ(strLog.substr(11), std::string(511, 'x') + " ");
}

TEST(LogTest, WithoutTheLogFolderNothingIsWrittenOrCreated)
{
    ScratchFolder folder("log_missing");
    Log(String("dropped"));
    LogF("dropped %d", 2);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
