// The median cut over histogram cells: boxes are split along their widest channel at the pixel median.
#include "quantize.h"

int SortRGBAxis = 0;

static inline int Key(const COLOURCELL *cell) { return cell->Value[SortRGBAxis]; }

void pinsert(COLOURCELL **cells, int count)
{
  for (int i = 1; i < count; i++) {
    COLOURCELL *cell = cells[i];
    int key = Key(cell), j = i;
    for (; j > 0 && Key(cells[j - 1]) <= key; j--) cells[j] = cells[j - 1];
    cells[j] = cell;
  }
}

void psort(COLOURCELL **cells, int count)
{
  while (count >= 8) {
    int pivot = Key(cells[count / 2]);
    int i = 0, j = count - 1;
    while (i <= j) {
      while (Key(cells[i]) > pivot) i++;
      while (Key(cells[j]) < pivot) j--;
      if (i <= j) {
        COLOURCELL *t = cells[i];
        cells[i] = cells[j];
        cells[j] = t;
        i++;
        j--;
      }
    }
    // [0, j] holds keys not below the pivot, [i, count) keys not above it, and anything between them
    // equals the pivot. Sort the smaller part by recursion, the larger by looping.
    if (j + 1 < count - i) {
      psort(cells, j + 1);
      cells += i;
      count -= i;
    } else {
      psort(cells + i, count - i);
      count = j + 1;
    }
  }
  pinsert(cells, count);
}

// Which box to split, and along which channel: the largest extent among boxes of more than one cell;
// ties go to the lower box, then to red before green before blue. -1 when no box can be split.
static int ChooseBox(const NEWCOLOUR *boxes, int boxCount, int *axis)
{
  int best = -1, widest = -1;
  for (int i = 0; i < boxCount; i++) {
    if (boxes[i].Cells <= 1) continue;
    for (int c = 0; c < 3; c++)
      if (boxes[i].Extent[c] > widest) {
        widest = boxes[i].Extent[c];
        best = i;
        *axis = c;
      }
  }
  return best;
}

int dividemap(NEWCOLOUR *boxes, int n, int *boxCount, COLOURCELL **sortBuffer)
{
  while (*boxCount < n) {
    int axis = 0;
    int which = ChooseBox(boxes, *boxCount, &axis);
    if (which < 0) break;
    SortRGBAxis = axis;
    NEWCOLOUR *box = &boxes[which];
    int k = 0;
    for (COLOURCELL *cell = box->First; cell && k < 4096; cell = cell->Next) sortBuffer[k++] = cell;
    psort(sortBuffer, k);
    for (int i = 0; i + 1 < k; i++) sortBuffer[i]->Next = sortBuffer[i + 1];
    sortBuffer[k - 1]->Next = nullptr;
    box->First = sortBuffer[0];

    // Walk towards the pixel median; at least one cell stays and at least one moves.
    int64_t r = (int64_t)(box->Pixels / 2) - sortBuffer[0]->Count;
    int p = 0;
    for (;;) {
      r -= sortBuffer[p + 1]->Count;
      if (r < 0 || p + 1 == k - 1) break;
      p++;
    }
    DWORD stays = 0, moves = 0;
    for (int i = 0; i < k; i++) (i <= p ? stays : moves) += sortBuffer[i]->Count;
    NEWCOLOUR *fresh = &boxes[*boxCount];
    fresh->First = sortBuffer[p + 1];
    sortBuffer[p]->Next = nullptr;
    fresh->Cells = (DWORD)(k - 1 - p);
    fresh->Pixels = moves;
    box->Cells = (DWORD)(p + 1);
    box->Pixels = stays;

    // The cells that stay hold the larger values (down to g), the moved ones the smaller (up to h): the
    // box keeps the upper part of its range from 16g, the new box the lower part up to 16h + 15.
    for (int c = 0; c < 3; c++) {
      fresh->Min[c] = box->Min[c];
      fresh->Extent[c] = box->Extent[c];
    }
    int bottom = box->Min[axis], top = box->Min[axis] + box->Extent[axis];
    if (top > 255) top = 255;
    int g = 16 * sortBuffer[p]->Value[axis], h = 16 * fresh->First->Value[axis] + 15;
    int upperMin = g > bottom ? g : bottom, lowerTop = h < top ? h : top;
    box->Min[axis] = (BYTE)upperMin;
    box->Extent[axis] = (BYTE)(top > upperMin ? top - upperMin : 0);
    fresh->Extent[axis] = (BYTE)(lowerTop > bottom ? lowerTop - bottom : 0);
    (*boxCount)++;
  }
  return 1;
}
