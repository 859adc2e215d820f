// Reduce Noise: every pixel replaced by a non-peak median of the pixels in the square window centred on it,
// channel by channel. The median pixel list is the skip list of the window's values per channel (a generation
// counter lets one list serve every window without clearing); the filter itself keeps a sliding histogram per
// channel whose results equal the list's. Plain functions on images; the source is never written or freed,
// a returned image is the caller's.
#pragma once
#include <stdint.h>
#include "dib.h"
#include "filterparam.h"

enum { MEDIAN_LEVELS = 9, MEDIAN_KEYS = 65536, MEDIAN_ROOT = 65536 };

struct MEDIANNODE {
  uint32_t Next[MEDIAN_LEVELS]; // successor per level; MEDIAN_ROOT ends every level
  uint32_t Count;               // samples of this key in the window
  uint32_t Signature;           // generation in which the node was last linked
};

struct MEDIANCHANNEL {
  int32_t Level;                        // highest level in use, 0 to 8
  MEDIANNODE Nodes[MEDIAN_KEYS + 1];    // a node per key (a channel byte x 257), then the root
};

struct _MedianPixelList {
  uint32_t Center;    // rank of the median: (window width x window width) >> 1
  int32_t Seed;       // state of the level generator
  uint32_t Signature; // current generation
  MEDIANCHANNEL Channels[4]; // one list per byte of a 32-bit colour value
};

// Sets the rank for a window of width x width and the first generation; zero-fills the channel lists.
void InitializeMedianList(_MedianPixelList *list, int width);
// Starts a new window: empties the four lists (their roots only) and moves to the next generation.
void ResetMedianList(_MedianPixelList *list);
// Adds the four bytes of a colour value to their channels' lists.
void InsertMedianList(_MedianPixelList *list, int32_t pixel);
// Links a key not yet in the window into a channel's list.
void AddNodeMedianList(_MedianPixelList *list, int channel, uint32_t key);
// The non-peak median of channels 0, 1 and 2 as a colour value 0x00BBGGRR: the value at the rank, except
// that the smallest or the largest of two or more distinct values gives its neighbour instead.
int32_t GetNonpeakMedianList(_MedianPixelList *list);

// A new image of the source's size: each pixel the non-peak median of the w x w window centred on it
// (w the window width of FILTERPARAM.ReduceNoiseRadius tenths, sigma 0.5); window places beyond the image's
// edges take the nearest edge pixel. An unchanged copy when FILTERPARAM.ImageType is not true colour on a
// 24-bit image; 0 when the image is narrower or lower than the window, or on failure.
HDIB FilterReduceNoise(HDIB source, FILTERPARAM *param);

// The same result through the median pixel list, window by window: the plain form FilterReduceNoise must
// equal (tests and benchmark).
HDIB FilterReduceNoisePerPixel(HDIB source, FILTERPARAM *param);
