// A faster FindPaletteColour for whole-image loops: the same answer for every colour, found by searching
// only the palette entries that can be nearest anywhere in the small colour cell the colour falls into.
#pragma once
#include <windows.h>
#include <stdint.h>

struct NEARESTSEARCH;

// Prepares a search of the first count entries of an RGB triplet palette (kept by pointer); null when
// memory runs out. Cells are worked out as colours arrive.
NEARESTSEARCH *CreateNearestSearch(const BYTE *palette, int count);

// The index FindPaletteColour(red, green, blue, palette, count) returns; -1 when memory runs out.
int FindNearestColour(NEARESTSEARCH *search, int red, int green, int blue);

void DestroyNearestSearch(NEARESTSEARCH *search);
