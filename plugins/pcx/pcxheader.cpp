// The header and palettes of PCX files.
#include <string.h>
#include "pcxfile.h"

using namespace plugin;

// The sixteen colours of the display adapter that files without a palette of their own assume.
static const BYTE standardColours[16 * 3] = {
  0, 0, 0,      0, 0, 170,    0, 170, 0,    0, 170, 170,  170, 0, 0,    170, 0, 170,  170, 85, 0,   170, 170, 170,
  85, 85, 85,   85, 85, 255,  85, 255, 85,  85, 255, 255, 255, 85, 85,  255, 85, 255, 255, 255, 85, 255, 255, 255};

static bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

// The combinations of bits per plane and planes that are read, with the DIB depth each gives.
struct PCXLAYOUT {
  unsigned bits, planes, depth;
};
static const PCXLAYOUT layouts[] = {
  {1, 1, 1}, {1, 2, 4}, {1, 3, 4}, {1, 4, 4}, {2, 1, 4}, {4, 1, 4}, {8, 1, 8}, {8, 3, 24}, {8, 4, 24},
};

static bool AllZero(const BYTE *p, size_t n)
{
  for (size_t i = 0; i < n; i++)
    if (p[i]) return false;
  return true;
}

bool ParsePcxHeader(const FILEDATA *file, PCXHEADER *h)
{
  memset(h, 0, sizeof *h);
  const BYTE *d = file->data;
  if (!HasBytes(file, 0, PCX_HEADER) || d[0] != 0x0A) return Corrupt();
  unsigned version = d[1];
  if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5) return Corrupt();
  if (d[2] > 1) return Corrupt();
  h->runLength = d[2] == 1;
  h->bits = d[3];
  unsigned xmin = Get16(d + 4), ymin = Get16(d + 6), xmax = Get16(d + 8), ymax = Get16(d + 10);
  h->planes = d[65];
  h->lineBytes = Get16(d + 66);
  if (xmax < xmin || ymax < ymin) return Corrupt();
  h->width = xmax - xmin + 1;
  h->height = ymax - ymin + 1;
  if (h->width > 65535 || h->height > 65535) return Corrupt();
  for (const PCXLAYOUT &l : layouts)
    if (l.bits == h->bits && l.planes == h->planes) h->depth = l.depth;
  if (!h->depth) return Corrupt();
  if (h->lineBytes < PixelBytes(h->width, h->bits)) return Corrupt();

  h->dataEnd = file->size;
  const BYTE *header16 = d + 16;
  switch (h->depth) {
  case 1:
    // Two different header colours are the image's own; anything else means black and white.
    if (memcmp(header16, header16 + 3, 3) != 0) {
      memcpy(h->palette, header16, 6);
    } else {
      memset(h->palette + 3, 255, 3);
    }
    break;
  case 4:
    memcpy(h->palette, (version == 3 || AllZero(header16, 48)) ? standardColours : header16, 48);
    break;
  case 8:
    if (file->size < PCX_HEADER + PCX_PALETTE || d[file->size - PCX_PALETTE] != 12) return Corrupt();
    memcpy(h->palette, d + file->size - PCX_PALETTE + 1, PALETTE_BYTES);
    h->dataEnd = file->size - PCX_PALETTE;
    break;
  }
  return true;
}
