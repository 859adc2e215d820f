// Numeric fields of the document dialogs: the up-down's caption is the one place the field's range is kept.
#include "spinfield.h"
#include <commctrl.h>
#include <stdio.h>
#include "dialogsres.h"

// Parses the up-down's caption as up to three comma-separated integers into range and returns how
// many it read; fields it does not reach keep the caller's values, so "10,50" returns 2 and leaves
// Default alone.
int ReadSpinCaption(HWND dialog, int id, SPINRANGE *range)
{
  char caption[MAX_PATH];
  if (!GetDlgItemTextA(dialog, id + SPIN_OFFSET, caption, sizeof caption)) return 0;
  int n = sscanf(caption, "%d,%d,%d", &range->Minimum, &range->Maximum, &range->Default);
  return n < 0 ? 0 : n;
}

void SetUpSpinField(HWND dialog, int id, unsigned value)
{
  SPINRANGE range = {-32767, 32767, -32767};
  int given = ReadSpinCaption(dialog, id, &range);
  HWND spin = GetDlgItem(dialog, id + SPIN_OFFSET);
  // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, and is sent
  // only when the caption gave both.
  if (given >= 2) SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM((short)range.Maximum, (short)range.Minimum));
  if (given >= 3) SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM((short)range.Default, 0));
  SetDlgItemInt(dialog, id, value, FALSE);
}

int ReadSpinField(HWND dialog, int id)
{
  SPINRANGE range = {0, 100, 0};
  ReadSpinCaption(dialog, id, &range);
  long long value = GetDlgItemInt(dialog, id, nullptr, FALSE);
  // With no caption the range is 0 to 100, and an inverted range yields its maximum; the unsigned
  // read is widened, so 4000000000 clamps to the maximum.
  if (range.Minimum > range.Maximum) return range.Maximum;
  if (value < range.Minimum) return range.Minimum;
  if (value > range.Maximum) return range.Maximum;
  return (int)value;
}
