// Reduce Noise and its median pixel list.
#include "reducenoise.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "dibrows.h"
#include "filterrows.h"
#include "imageutil.h"
#include "kernelwidth.h"
#include "rowwalk.h"

void InitializeMedianList(_MedianPixelList *list, int width)
{
  list->Center = ((uint32_t)width * (uint32_t)width) >> 1;
  list->Signature = 0xABACADAB;
  memset(list->Channels, 0, sizeof list->Channels);
}

void ResetMedianList(_MedianPixelList *list)
{
  for (MEDIANCHANNEL &c : list->Channels) {
    c.Level = 0;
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
  for (int level = c.Level; level >= 0; level--) {
    while (nodes[at].Next[level] < key) at = nodes[at].Next[level];
    update[level] = at;
  }
  uint32_t seed = (uint32_t)list->Seed;
  int level = 0;
  seed = seed * 42893621u + 1;
  while ((seed & 0x300) == 0x300) {
    level++;
    seed = seed * 42893621u + 1;
  }
  list->Seed = (int32_t)seed;
  if (level > MEDIAN_LEVELS - 1) level = MEDIAN_LEVELS - 1;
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
    const uint32_t key = (((uint32_t)pixel >> (8 * c)) & 255) * 257;
    MEDIANNODE &node = list->Channels[c].Nodes[key];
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
    do {
      previous = found;
      found = nodes[found].Next[0];
      if (found == MEDIAN_ROOT) break; // an empty window: no sample to give
      total += nodes[found].Count;
    } while (total <= list->Center);
    const uint32_t next = found == MEDIAN_ROOT ? MEDIAN_ROOT : nodes[found].Next[0];
    uint32_t key = found;
    if (previous == MEDIAN_ROOT && next != MEDIAN_ROOT) key = next;
    else if (previous != MEDIAN_ROOT && next == MEDIAN_ROOT) key = previous;
    colour |= (int32_t)(((key / 257) & 255) << (8 * c));
  }
  return colour;
}

namespace {

// Whether the record says true colour and the image has 24 bits.
bool IsTrueColour(HDIB source, const FILTERPARAM *param)
{
  BITMAPINFOHEADER *bi = LockSoundDib(source);
  if (!bi) return false;
  const bool ok = FilterPixelBytes(param->ImageType, bi) == 3;
  UnlockDib(source);
  return ok;
}

int Clamped(int v, int size) { return v < 0 ? 0 : v >= size ? size - 1 : v; }

// One channel's sliding histogram: med is the value at the rank, below the count of values less than it,
// above the count of values greater than it.
struct RUNNINGRANK {
  uint16_t count[256];
  int med, below, total;
  void Add(int v)
  {
    count[v]++;
    below += v < med;
    total++;
  }
  void Remove(int v)
  {
    count[v]--;
    below -= v < med;
    total--;
  }
  // The non-peak median: the value at the rank, or its distinct neighbour when it is the smallest or the
  // largest of two or more distinct values.
  int NonPeak(int rank)
  {
    while (below > rank) below -= count[--med];
    while (below + count[med] <= rank) below += count[med++];
    const bool smaller = below > 0, larger = total - below - count[med] > 0;
    int v = med;
    if (!smaller && larger)
      while (!count[++v]) {
      }
    else if (smaller && !larger)
      while (!count[--v]) {
      }
    return v;
  }
};

} // namespace

HDIB FilterReduceNoise(HDIB source, FILTERPARAM *param)
{
  if (!IsTrueColour(source, param)) return DuplicateObject(source);
  const int n = FilterGetOptimalKernelWidth(param->ReduceNoiseRadius * 0.1, 0.5), half = n / 2;
  const int rank = (int)(((uint32_t)n * (uint32_t)n) >> 1);
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  if (w < n || h < n) return EndNewImage(source, result, false);
  std::vector<const BYTE *> rows(n);
  std::vector<int> column(w + n); // byte offset of window column i - half, clamped to the image
  for (int i = 0; i < w + n; i++) column[i] = 3 * Clamped(i - half, w);
  RUNNINGRANK channel[3];
  for (int y = 0; y < h; y++) {
    for (int k = 0; k < n; k++) rows[k] = PictureRow(bi, Clamped(y - half + k, h));
    for (RUNNINGRANK &m : channel) {
      memset(m.count, 0, sizeof m.count);
      m.med = m.below = m.total = 0;
    }
    for (int k = 0; k < n; k++)
      for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) channel[c].Add(rows[k][column[i] + c]);
    BYTE *to = PictureRow(out, y);
    for (int x = 0;; x++) {
      // Stored bytes are blue, green, red: the same on each channel.
      for (int c = 0; c < 3; c++) to[3 * x + c] = (BYTE)channel[c].NonPeak(rank);
      if (x + 1 == w) break;
      const int leaving = column[x], coming = column[x + n];
      for (int k = 0; k < n; k++)
        for (int c = 0; c < 3; c++) {
          channel[c].Remove(rows[k][leaving + c]);
          channel[c].Add(rows[k][coming + c]);
        }
    }
  }
  return EndNewImage(source, result, true);
}

HDIB FilterReduceNoisePerPixel(HDIB source, FILTERPARAM *param)
{
  if (!IsTrueColour(source, param)) return DuplicateObject(source);
  const int n = FilterGetOptimalKernelWidth(param->ReduceNoiseRadius * 0.1, 0.5), half = n / 2;
  BITMAPINFOHEADER *bi, *out;
  HDIB result = BeginSameSizeImage(source, nullptr, 0, &bi, &out);
  if (!result) return 0;
  const int w = bi->biWidth, h = bi->biHeight;
  if (w < n || h < n) return EndNewImage(source, result, false);
  _MedianPixelList *list = (_MedianPixelList *)AllocWork(1, sizeof(_MedianPixelList));
  if (!list) return EndNewImage(source, result, false);
  InitializeMedianList(list, n);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      ResetMedianList(list);
      for (int k = 0; k < n; k++)
        for (int l = 0; l < n; l++)
          InsertMedianList(list, GetDibPixel(bi, Clamped(x - half + l, w), Clamped(y - half + k, h)));
      PutDibPixel(out, x, y, GetNonpeakMedianList(list));
    }
  free(list);
  return EndNewImage(source, result, true);
}
