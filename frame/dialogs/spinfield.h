// Numeric fields of the document dialogs: edit box N with the up-down N + SPIN_OFFSET, whose caption holds
// "minimum,maximum,default".
#pragma once
#include <windows.h>

// The range a caption gives; fields it does not give keep the values they came in with.
struct SPINRANGE {
  int Minimum;
  int Maximum;
  int Default;
};

// Reads the caption of the up-down of edit box id into range; returns how many numbers it gave (0 to 3).
int ReadSpinCaption(HWND dialog, int id, SPINRANGE *range);

// Sets the up-down of edit box id from its caption (range when it gives both ends, position when it gives
// the default) and writes value into the edit box as plain digits.
void SetUpSpinField(HWND dialog, int id, unsigned value);

// The edit box read as an unsigned number (empty or unreadable text reads as 0), clamped to the caption's
// range.
int ReadSpinField(HWND dialog, int id);
