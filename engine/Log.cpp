/*
 * Appends time-stamped messages to a text file named after the local day. LogF formats its
 * arguments and passes the text to Log, which takes the file name from GetDate and the stamp from
 * GetTime. The file is opened and closed for every message, so a new day starts a new file by
 * itself.
 */
#include "engine/Log.h"

#include "engine/FileWriter.h"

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
}

void GetDate(int out[3])
{
    std::tm tmNow;
    LocalNow(tmNow);
    // std::tm counts months from 0 and years from 1900, hence the two corrections; out is day,
    // month, year.
    out[0] = tmNow.tm_mday;
    out[1] = tmNow.tm_mon + 1;
    out[2] = tmNow.tm_year + 1900;
}

void GetTime(int out[3])
{
    std::tm tmNow;
    LocalNow(tmNow);
    out[0] = tmNow.tm_hour;
    out[1] = tmNow.tm_min;
    out[2] = tmNow.tm_sec;
}

void Log(const String& strMessage)
{
    int date[3];
    GetDate(date);
    const String strPath = String("Log\\") + String(date[2], 10) + "_" + String(date[1], 10, 2) + "_" +
                           String(date[0], 10, 2) + ".txt";
    // Appending never creates the folder: without "Log" nothing is written.
    FileWriter writer;
    if (!writer.Open(strPath, 4096, 1))
        return;
    int now[3];
    GetTime(now);
    const String strStamp = String("\r\n") + String(now[0], 10, 2) + ":" + String(now[1], 10, 2) + ":" +
                            String(now[2], 10, 2) + "\t";
    writer.Write(strStamp.GetBuffer(), static_cast<unsigned int>(strStamp.GetLength()));
    writer.Write(strMessage.GetBuffer(), static_cast<unsigned int>(strMessage.GetLength()));
    writer.Write(" ", 1);
    writer.Close();
}

void LogF(const char* pszFormat, ...)
{
    char szBuf[512];
    va_list args;
    va_start(args, pszFormat);
    // vsnprintf cuts the text at 511 characters plus the terminator, so a longer message loses its
    // end.
    std::vsnprintf(szBuf, sizeof(szBuf), pszFormat, args);
    va_end(args);
    Log(String(szBuf));
}
