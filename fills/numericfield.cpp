// Numeric dialog fields: the range kept in the up-down's caption, and the clamped read of the edit box.
#include "numericfield.h"
#include <commctrl.h>
#include <stdint.h>
#include <stdio.h>

// Caption text at most this long is read.
static const int CAPTION_LENGTH = 259;
// A number the caption does not give.
static const int SPIN_UNBOUNDED = 32767;

struct SPINRANGE {
  int Minimum, Maximum, Default;
  int Given; // how many of the three the caption gave, in order
};

// Scans the up-down's caption as up to three integers separated by commas; numbers it does not give keep
// the values passed in.
static SPINRANGE ReadSpinCaption(HWND dialog, int id, SPINRANGE range)
{
  char caption[CAPTION_LENGTH + 1] = "";
  GetDlgItemTextA(dialog, id + SPIN_ID_OFFSET, caption, sizeof caption);
  int values[3] = {range.Minimum, range.Maximum, range.Default};
  int given = sscanf(caption, "%d,%d,%d", &values[0], &values[1], &values[2]);
  range.Given = given > 0 ? given : 0;
  if (range.Given > 0) range.Minimum = values[0];
  if (range.Given > 1) range.Maximum = values[1];
  if (range.Given > 2) range.Default = values[2];
  return range;
}

// The edit box's text as Windows reads a dialog item as an integer: leading blanks skipped, a sign only
// when signed, digits up to the first other character; no digits, or a value beyond the 32-bit range of
// the reading, gives 0. An unsigned value above INT32_MAX comes back negative, as the platform's does.
static int32_t ReadEditInteger(HWND dialog, int id, bool isSigned)
{
  char text[CAPTION_LENGTH + 1] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  bool negative = false;
  if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (*p < '0' || *p > '9') return 0;
  uint64_t value = 0;
  const uint64_t limit = isSigned ? (negative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (uint64_t)(*p - '0');
    if (value > limit) return 0;
  }
  if (negative) return (int32_t)(0 - (int64_t)value);
  return (int32_t)(uint32_t)value;
}

int GetSpinValue(HWND dialog, int id)
{
  SPINRANGE range = ReadSpinCaption(dialog, id, {0, 100, 0, 0});
  int32_t value = ReadEditInteger(dialog, id, range.Minimum < 0);
  if (value < range.Minimum && range.Minimum <= range.Maximum) return range.Minimum;
  if (value > range.Maximum || range.Minimum > range.Maximum) return range.Maximum;
  return value;
}

void SetSpinCaption(HWND dialog, int id, int minimum, int maximum, int defaultValue)
{
  char caption[40];
  snprintf(caption, sizeof caption, "%d,%d,%d", minimum, maximum, defaultValue);
  SetDlgItemTextA(dialog, id + SPIN_ID_OFFSET, caption);
}

void SetSpinRange(HWND dialog, int id)
{
  SPINRANGE range = ReadSpinCaption(dialog, id, {-SPIN_UNBOUNDED, SPIN_UNBOUNDED, -SPIN_UNBOUNDED, 0});
  HWND spin = GetDlgItem(dialog, id + SPIN_ID_OFFSET);
  if (range.Given >= 2) SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM((short)range.Maximum, (short)range.Minimum));
  if (range.Given >= 3) SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM((short)range.Default, 0));
}
