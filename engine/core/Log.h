#pragma once

#include "engine/core/String.h"

// Appends one entry to "Log\<year>_<mm>_<dd>.txt"; nothing happens when the
// "Log" folder does not exist (it is never created).
void Log(const String& strMessage);
// printf-style; the text is cut to its first 511 characters.
void LogF(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// The log file of a date (day, month, year as GetDate gives them), e.g. Log\2006_03_29.txt.
String LogFileName(const int date[3]);
// One entry as it is appended: CR LF, "HH:MM:SS" (hour, minute, second as
// GetTime gives them), a tab, the message and one space.
String LogEntryText(const int time[3], const String& strMessage);

// out[0] day, out[1] month 1-12, out[2] year, from the local time.
void GetDate(int out[3]);
// out[0] hour 0-23, out[1] minute, out[2] second, from the local time.
void GetTime(int out[3]);
