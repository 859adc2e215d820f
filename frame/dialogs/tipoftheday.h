// The tip of the day: once a day at start-up, and from the Help menu, the next line of "TINTRA.TIP".
#pragma once
#include <windows.h>
#include <stdint.h>

// Longest tip, its terminator included.
#define TIP_SIZE 1024

// Today packed as LastTipDate keeps it: the year in bits 0-15, the day in bits 16-23, the month in 24-31.
int32_t PackTipDate(const SYSTEMTIME *date);

// 1 when today differs from LastTipDate, which then becomes today; else 0.
int IsTipTime();

// Writes the next tip of the tip file into tip (at least TIP_SIZE characters), each backslash-n turned
// into a line feed, and advances TipOfTheDay; without a tip the text of string 228. Returns 1.
int GetTipOfTheDay(char *tip);

// Runs "TipOfTheDayBox"; its result.
INT_PTR ShowTipDialog(HWND parent);
INT_PTR CALLBACK TipOfTheDayProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
