// Setting up a numeric field of the document dialogs: edit box N with the up-down N + SPIN_ID_OFFSET, whose
// caption holds "minimum,maximum,default".
#pragma once
#include <windows.h>
#include "numericfield.h"

// Sets the up-down of edit box id from its caption, then writes value into the edit box as plain digits.
inline void SetSpinField(HWND dialog, int id, unsigned value)
{
  SetSpinRange(dialog, id);
  SetDlgItemInt(dialog, id, value, FALSE);
}
