// Numeric dialog fields: an edit box N paired with the up-down N + 10000, whose caption holds the field's
// minimum, maximum and default as "min,max,default". The caption is the one place a field's range is kept.
#pragma once
#include <windows.h>

// Offset from an edit box's id to the id of its up-down control.
#define SPIN_ID_OFFSET 10000

// The value of the edit box with that id, clamped to the range in its up-down's caption (0 to 100 where the
// caption gives no range; every value gives the maximum when the minimum exceeds it). Empty or non-numeric
// text reads as 0; reading stops at the first character that is not a digit. Nothing else happens.
int GetSpinValue(HWND dialog, int id);

// Writes "minimum,maximum,default" as the caption of the up-down of edit box id.
void SetSpinCaption(HWND dialog, int id, int minimum, int maximum, int defaultValue);

// Sets the up-down of edit box id from its caption: its range when the caption gives both ends, its
// position when it gives the default. The caller then writes the field's value into the edit box.
void SetSpinRange(HWND dialog, int id);
