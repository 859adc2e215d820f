// The spray can's list of the pixel positions of a disc, and its stamps: each stamp draws a share of the
// positions still in the list at random, never one drawn before from the same list.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"

// A list in movable memory: this header, then Total positions of 16 bits (row in the high byte, column in
// the low byte). The first Remaining positions are the ones not drawn yet.
struct SPRAYPATTERN {
  int32_t Remaining;
  int32_t Total;
  int32_t Width;   // the disc's box, in pixels (the spray size)
  int32_t Height;
};

// The positions that follow a locked list's header.
inline WORD *SprayPoints(SPRAYPATTERN *pattern) { return (WORD *)(pattern + 1); }

// The largest disc whose positions fit a byte per coordinate.
enum { SPRAY_SIZE_MAX = 255 };

// A new list of every position of the disc inscribed in the size-by-size box, in rows from the top and
// columns from the left, none drawn yet; restarts the stamps' random sequence from the clock (in seconds).
// Returns the list, or 0 when the size holds no position or memory fails.
HGLOBAL CreateSpraycan(int size);

// Draws floor(percentage x Total / 100) positions from the list (fewer when it runs out), removing them
// from it, and returns a new 8-bit grey mask of the list's box with the drawn positions at level and
// every other pixel at background; 0 when the list cannot be locked or memory fails.
HDIB RenderSpraycan(HGLOBAL list, int level, int background, int percentage);
