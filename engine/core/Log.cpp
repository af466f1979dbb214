/*
 * Builds dated log file names and time-stamped entries and appends them through a FileWriter
 * opened for each entry. LogF formats its text and hands it to Log. Nothing stays open between
 * entries, and a log that cannot be opened is silently skipped.
 */
#include "engine/core/Log.h"

#include "engine/core/FileWriter.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace
{
void LocalNow(std::tm& tmNow)
{
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &tmNow);
}

void DateOf(const std::tm& tmNow, int out[3])
{
    out[0] = tmNow.tm_mday;
    // tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 106 become 3 and 2006.
    out[1] = tmNow.tm_mon + 1;
    out[2] = tmNow.tm_year + 1900;
}

void TimeOf(const std::tm& tmNow, int out[3])
{
    out[0] = tmNow.tm_hour;
    out[1] = tmNow.tm_min;
    out[2] = tmNow.tm_sec;
}
}

void GetDate(int out[3])
{
    std::tm tmNow;
    LocalNow(tmNow);
    DateOf(tmNow, out);
}

void GetTime(int out[3])
{
    std::tm tmNow;
    LocalNow(tmNow);
    TimeOf(tmNow, out);
}

String LogFileName(const int date[3])
{
    // Month and day are padded to two digits, so the file names sort by date.
    return String("Log\\") + String(date[2], 10) + "_" + String(date[1], 10, 2) + "_" + String(date[0], 10, 2) +
           ".txt";
}

String LogEntryText(const int time[3], const String& strMessage)
{
    return String("\r\n") + String(time[0], 10, 2) + ":" + String(time[1], 10, 2) + ":" + String(time[2], 10, 2) +
           "\t" + strMessage + " ";
}

void Log(const String& strMessage)
{
    // One reading of the clock, so that an entry made at midnight goes to the day of its own stamp.
    std::tm tmNow;
    LocalNow(tmNow);
    int date[3];
    int now[3];
    DateOf(tmNow, date);
    TimeOf(tmNow, now);
    // Appending never creates the folder: without "Log" nothing is written.
    FileWriter writer;
    if (!writer.Open(LogFileName(date), 4096, 1))
        return;
    const String strEntry = LogEntryText(now, strMessage);
    writer.Write(strEntry.GetBuffer(), static_cast<unsigned int>(strEntry.GetLength()));
    // The entry may still be waiting in the writer's block; closing writes it out. The result is
    // ignored, as there is nowhere left to report it.
    writer.Close();
}

void LogF(const char* pszFormat, ...)
{
    char szBuf[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szBuf, sizeof(szBuf), pszFormat, args);
    va_end(args);
    Log(String(szBuf));
}
