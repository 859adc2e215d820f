// Reduce Noise and its median pixel list.
#include "reducenoise.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "convolution.h"
#include "dibrows.h"
#include "filterstart.h"
#include "slidingwindow.h"

void InitializeMedianList(_MedianPixelList *list, int width)
{
  // For width 3 this is 9 >> 1 = 4, the zero-based rank of the middle of nine samples.
  list->Center = ((uint32_t)width * (uint32_t)width) >> 1;
  // Zero-filled nodes carry signature 0, so none counts as linked in the first generation.
  list->Signature = 0xABACADAB;
  memset(list->Channels, 0, sizeof list->Channels);
}

void ResetMedianList(_MedianPixelList *list)
{
  for (MEDIANCHANNEL &c : list->Channels) {
    c.Level = 0;
    // Only the root's links are cleared; nodes of older generations stay stale but are ignored,
    // since their Signature no longer matches.
    for (uint32_t &next : c.Nodes[MEDIAN_ROOT].Next) next = MEDIAN_ROOT;
  }
  list->Seed = (int32_t)list->Signature++;
}

void AddNodeMedianList(_MedianPixelList *list, int channel, uint32_t key)
{
  MEDIANCHANNEL &c = list->Channels[channel];
  MEDIANNODE *nodes = c.Nodes;
  nodes[key].Signature = list->Signature;
  nodes[key].Count = 1;
  uint32_t update[MEDIAN_LEVELS];
  uint32_t at = MEDIAN_ROOT;
  // The root's key 65536 exceeds every channel key (at most 65535), so each level's search stops
  // at it; update holds the last node below key per level.
  for (int level = c.Level; level >= 0; level--) {
    while (nodes[at].Next[level] < key) at = nodes[at].Next[level];
    update[level] = at;
  }
  uint32_t seed = (uint32_t)list->Seed;
  int level = 0;
  // Each further level needs bits 8 and 9 of the step both set, about one chance in four.
  seed = seed * 42893621u + 1;
  while ((seed & 0x300) == 0x300) {
    level++;
    seed = seed * 42893621u + 1;
  }
  list->Seed = (int32_t)seed;
  if (level > MEDIAN_LEVELS - 1) level = MEDIAN_LEVELS - 1;
  // The level is capped at 8 and at two above the current highest.
  if (level > c.Level + 2) level = c.Level + 2;
  while (c.Level < level) update[++c.Level] = MEDIAN_ROOT;
  for (int l = level; l >= 0; l--) {
    nodes[key].Next[l] = nodes[update[l]].Next[l];
    nodes[update[l]].Next[l] = key;
  }
}

void InsertMedianList(_MedianPixelList *list, int32_t pixel)
{
  for (int c = 0; c < 4; c++) {
    // A byte b becomes key b x 257, so 255 gives 65535.
    const uint32_t key = (((uint32_t)pixel >> (8 * c)) & 255) * 257;
    MEDIANNODE &node = list->Channels[c].Nodes[key];
    // A key already linked in this generation is only counted again.
    if (node.Signature == list->Signature) node.Count++;
    else AddNodeMedianList(list, c, key);
  }
}

int32_t GetNonpeakMedianList(_MedianPixelList *list)
{
  int32_t colour = 0;
  for (int c = 0; c < 3; c++) {
    const MEDIANNODE *nodes = list->Channels[c].Nodes;
    uint32_t previous = MEDIAN_ROOT, found = MEDIAN_ROOT, total = 0;
    // Counts are summed in ascending key order until they pass Center: counts 2, 3, 4 with Center
    // 4 stop at the second key (total 5).
    do {
      previous = found;
      found = nodes[found].Next[0];
      if (found == MEDIAN_ROOT) break; // an empty window: no sample to give
      total += nodes[found].Count;
    } while (total <= list->Center);
    const uint32_t next = found == MEDIAN_ROOT ? MEDIAN_ROOT : nodes[found].Next[0];
    uint32_t key = found;
    // Values {10 x 5, 20 x 4}: the walk stops at 10, the smallest, so 20 is given instead.
    if (previous == MEDIAN_ROOT && next != MEDIAN_ROOT) key = next;
    else if (previous != MEDIAN_ROOT && next == MEDIAN_ROOT) key = previous;
    // Channel 3 is never read back.
    colour |= (int32_t)(((key / 257) & 255) << (8 * c));
  }
  return colour;
}

namespace {

int Clamped(int v, int size) { return v < 0 ? 0 : v >= size ? size - 1 : v; }

int WindowWidth(const FILTERPARAM *param) { return FilterGetOptimalKernelWidth(param->ReduceNoiseRadius * 0.1, 0.5); }

} // namespace

HDIB FilterReduceNoise(HDIB source, FILTERPARAM *param)
{
  // The rank equals the list's Center for the same window.
  const int n = WindowWidth(param), rank = (int)(((uint32_t)n * (uint32_t)n) >> 1);
  BITMAPINFOHEADER *bi, *out;
  HDIB refusal, result = BeginWindowFilter(source, param, n, &bi, &out, &refusal);
  // The refusal is the unchanged copy or 0 of the header.
  if (!result) return refusal;
  // Stored bytes are blue, green, red: each channel is worked alike.
  SlideSquareWindow(bi, out, n, [rank](CHANNELHISTOGRAM &h) { return h.NonPeak(rank); });
  return EndNewImage(source, result, true);
}

HDIB FilterReduceNoisePerPixel(HDIB source, FILTERPARAM *param)
{
  const int n = WindowWidth(param), half = n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB refusal, result = BeginWindowFilter(source, param, n, &bi, &out, &refusal);
  if (!result) return refusal;
  const int w = bi->biWidth, h = bi->biHeight;
  _MedianPixelList *list = (_MedianPixelList *)AllocWork(1, sizeof(_MedianPixelList));
  if (!list) return EndNewImage(source, result, false);
  InitializeMedianList(list, n);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // A new generation empties the list without clearing its four times 65537 nodes.
      ResetMedianList(list);
      for (int k = 0; k < n; k++)
        for (int l = 0; l < n; l++)
          InsertMedianList(list, GetDibPixel(bi, Clamped(x - half + l, w), Clamped(y - half + k, h)));
      PutDibPixel(out, x, y, GetNonpeakMedianList(list));
    }
  free(list);
  return EndNewImage(source, result, true);
}
