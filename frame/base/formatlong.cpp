// Numbers with thousands separators.
#include "ownerdraw.h"
#include <stdio.h>
#include <string.h>

const char *formatlong(int32_t value)
{
  static char result[16];
  char digits[12];
  // Printed unsigned, so -1 reads 4294967295.
  int count = snprintf(digits, sizeof digits, "%u", (unsigned)value);
  char *out = result;
  for (int i = 0; i < count; i++) {
    *out++ = digits[i];
    // left counts the digits after this one. For 1234567, commas follow 1 (left 6) and 4 (left 3).
    int left = count - 1 - i;
    if (left && left % 3 == 0) *out++ = ',';
  }
  *out = 0;
  return result;
}
