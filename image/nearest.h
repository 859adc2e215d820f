// A faster FindPaletteColour for whole-image loops: the same answer for every colour, found by searching
// only the palette entries that can be nearest anywhere in the small colour cell the colour falls into.
#pragma once
#include <windows.h>
#include <stdint.h>

struct NEARESTSEARCH;

// The distance a search minimises: the library's weighted ColourDistance, or the plain sum of squared
// channel differences of the platform's palette manager (GetNearestPaletteIndex). Either way the lowest
// index among the nearest entries wins.
enum NEARESTRULE { NEAREST_WEIGHTED, NEAREST_PLAIN };

// Prepares a search of the first count entries of an RGB triplet palette (kept by pointer); null when
// memory runs out. Cells are worked out as colours arrive.
NEARESTSEARCH *CreateNearestSearch(const BYTE *palette, int count, NEARESTRULE rule = NEAREST_WEIGHTED);

// The index FindPaletteColour(red, green, blue, palette, count) returns (with NEAREST_PLAIN, the index the
// platform's palette manager gives the colour); -1 when memory runs out.
int FindNearestColour(NEARESTSEARCH *search, int red, int green, int blue);

void DestroyNearestSearch(NEARESTSEARCH *search);
