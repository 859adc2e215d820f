// A square window centred on every pixel of a 24-bit image, slid along each row with one histogram of
// values per channel: the medians' way of keeping a window's values sorted without sorting each window.
#pragma once
#include <stdint.h>
#include <string.h>
#include <vector>
#include "rowwalk.h"

// The values of one channel in the window, and the value at a rank among them (kept from one place of the
// window to the next, so that it moves by little).
struct CHANNELHISTOGRAM {
  uint16_t count[256];
  int med, below, total; // the value at the rank last asked, the values less than it, all values

  void Reset()
  {
    memset(count, 0, sizeof count);
    med = below = total = 0;
  }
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
  // The value at rank (0-based) in ascending order.
  int AtRank(int rank)
  {
    while (below > rank) below -= count[--med];
    while (below + count[med] <= rank) below += count[med++];
    return med;
  }
  // The non-peak median: the value at the rank, or its distinct neighbour when it is the smallest or the
  // largest of two or more distinct values.
  int NonPeak(int rank)
  {
    int v = AtRank(rank);
    const bool smaller = below > 0, larger = total - below - count[med] > 0;
    if (!smaller && larger)
      while (!count[++v]) {
      }
    else if (smaller && !larger)
      while (!count[--v]) {
      }
    return v;
  }
};

// Runs an n x n window (n at most the image's width and height) centred on every pixel of a locked 24-bit
// image, places past the edges taking the nearest edge pixel; each byte of the result's pixel is
// value(histogram of that byte's channel in the window). Rows from the top, pixels from the left.
template <typename VALUE>
void SlideSquareWindow(const BITMAPINFOHEADER *bi, BITMAPINFOHEADER *out, int n, VALUE value)
{
  const int w = bi->biWidth, h = bi->biHeight, half = n / 2;
  auto clamped = [](int v, int size) { return v < 0 ? 0 : v >= size ? size - 1 : v; };
  std::vector<const BYTE *> rows(n);
  std::vector<int> column(w + n); // byte offset of the picture column under window column i - half
  for (int i = 0; i < w + n; i++) column[i] = 3 * clamped(i - half, w);
  CHANNELHISTOGRAM channel[3];
  for (int y = 0; y < h; y++) {
    for (int k = 0; k < n; k++) rows[k] = PictureRow(bi, clamped(y - half + k, h));
    for (CHANNELHISTOGRAM &c : channel) c.Reset();
    for (int k = 0; k < n; k++)
      for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++) channel[c].Add(rows[k][column[i] + c]);
    BYTE *to = PictureRow(out, y);
    for (int x = 0;; x++) {
      for (int c = 0; c < 3; c++) to[3 * x + c] = (BYTE)value(channel[c]);
      if (x + 1 == w) break;
      // The window moves right: its left column leaves, the next column on the right comes in.
      const int leaving = column[x], coming = column[x + n];
      for (int k = 0; k < n; k++)
        for (int c = 0; c < 3; c++) {
          channel[c].Remove(rows[k][leaving + c]);
          channel[c].Add(rows[k][coming + c]);
        }
    }
  }
}
