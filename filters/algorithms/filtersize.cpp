// The sizes of the images filters make, and what a run holds at once.
#include "filtersize.h"
#include "dib.h"

int FilterSizeRefusal(int64_t width, int64_t height, unsigned bits)
{
  if (width < 1 || height < 1) return FILTERSIZE_EMPTY;
  // A side past INT32_MAX is refused before DibBlockSize sees it, and a zero from DibBlockSize
  // also counts as too large, so an empty side (checked first) is reported as EMPTY even when the
  // other side is huge.
  if (width > INT32_MAX || height > INT32_MAX || !DibBlockSize(width, height, AdjustDIBits(bits))) return FILTERSIZE_TOOLARGE;
  return FILTERSIZE_OK;
}

uint64_t FilterImageBytes(int64_t width, int64_t height, unsigned bits)
{
  if (width < 0 || height < 0) return 0;
  const unsigned depth = AdjustDIBits(bits);
  // Sides beyond 32 bits are refused on their own; the bytes only need to stay a bound, not overflow.
  const uint64_t w = (uint64_t)width > UINT32_MAX ? UINT32_MAX : (uint64_t)width;
  const uint64_t h = (uint64_t)height > UINT32_MAX ? UINT32_MAX : (uint64_t)height;
  return sizeof(BITMAPINFOHEADER) + 4ull * DibTableEntries(depth) + DibStride64(w, depth) * h;
}

void FilterMakeImage(FILTERIMAGES *run, int64_t width, int64_t height, unsigned bits)
{
  // Only the first refusal is kept, but every image still adds its bytes, so Peak stays a full
  // trace of the run.
  if (!run->Refusal) run->Refusal = FilterSizeRefusal(width, height, bits);
  const uint64_t bytes = FilterImageBytes(width, height, bits);
  // On wraparound Held saturates at UINT64_MAX instead of overflowing, so an enormous run still
  // compares above any Available.
  run->Held = run->Held + bytes < run->Held ? UINT64_MAX : run->Held + bytes;
  // Peak only ever rises; freeing lowers Held but never Peak.
  if (run->Held > run->Peak) run->Peak = run->Held;
}

void FilterFreeImage(FILTERIMAGES *run, int64_t width, int64_t height, unsigned bits)
{
  const uint64_t bytes = FilterImageBytes(width, height, bits);
  // Clamped at 0 so freeing more than was recorded cannot wrap Held to a huge value.
  run->Held = run->Held > bytes ? run->Held - bytes : 0;
}

int FilterImagesRefusal(const FILTERIMAGES *run)
{
  if (run->Refusal) return run->Refusal;
  return run->Peak > run->Available ? FILTERSIZE_TOOLARGE : FILTERSIZE_OK;
}

uint64_t FilterMemoryAvailable()
{
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  // When the query fails no bound applies: Peak can at most equal UINT64_MAX, never exceed it.
  if (!GlobalMemoryStatusEx(&status)) return FILTERMEMORY_UNLIMITED;
  return status.ullAvailPhys < status.ullAvailVirtual ? status.ullAvailPhys : status.ullAvailVirtual;
}
