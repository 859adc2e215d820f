// The sizes of the images filters make: whether one can be made at all, and whether a whole run can. A
// filter whose result's size comes from its parameters (Resize, Tile, and the pattern Jigsaw scales)
// refuses a size with no pixels or one that no image can hold, and says which, so that the filter dialog
// can tell the user before it runs. Before a run the dialog also goes through the images the run will make
// and free, in its order: a run whose result or working images cannot all be held at once is refused as
// well, rather than left to fill the memory and fail after minutes.
#pragma once
#include <stdint.h>

enum {
  FILTERSIZE_OK = 0,
  FILTERSIZE_EMPTY = 1,   // a side of 0 pixels (or fewer)
  FILTERSIZE_TOOLARGE = 2 // a side or the whole image beyond what an image can hold, or a run beyond the memory
};

// Whether a width x height image of bits per pixel can be made: FILTERSIZE_OK, FILTERSIZE_EMPTY or
// FILTERSIZE_TOOLARGE.
int FilterSizeRefusal(int64_t width, int64_t height, unsigned bits);

// The images one run of a filter makes and frees, written down in the order the filter makes and frees
// them: the memory the run may take, what it holds, the most it holds at once, and the first image that
// cannot be made at all.
struct FILTERIMAGES {
  uint64_t Available; // bytes the run may hold at once
  uint64_t Held;      // bytes of the images held now
  uint64_t Peak;      // the most bytes held at once
  int Refusal;        // FilterSizeRefusal of the first image that cannot be made, else FILTERSIZE_OK
};

// No bound on the memory: only the images themselves are judged.
const uint64_t FILTERMEMORY_UNLIMITED = UINT64_MAX;
// An empty record of a run that may hold available bytes at once.
inline FILTERIMAGES FilterImagesWithin(uint64_t available) { return {available, 0, 0, 0}; }

// The bytes of a packed DIB of that size, uncapped (0 for a negative side).
uint64_t FilterImageBytes(int64_t width, int64_t height, unsigned bits);
// The run makes an image, or frees one it made.
void FilterMakeImage(FILTERIMAGES *run, int64_t width, int64_t height, unsigned bits);
void FilterFreeImage(FILTERIMAGES *run, int64_t width, int64_t height, unsigned bits);

// FILTERSIZE_OK when the run can be made; else FILTERSIZE_EMPTY or FILTERSIZE_TOOLARGE for an image that
// cannot be, or FILTERSIZE_TOOLARGE for more held at once than it may take.
int FilterImagesRefusal(const FILTERIMAGES *run);

// The bytes the program can take now without paging: the smaller of the physical memory that is free and
// the address space left to the process.
uint64_t FilterMemoryAvailable();
