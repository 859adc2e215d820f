// The header and colour map of TGA files.
#include <string.h>
#include "tgafile.h"

using namespace plugin;

// Each failed check in ParseTgaHeader ends with return Corrupt(), so the error is set to
// ERR_CORRUPT and the parse reports false in one step.
static bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

void TgaColour(const BYTE *stored, unsigned bits, BYTE *bgr)
{
  // A 15- or 16-bit colour holds five bits each of blue (lowest), green and red, and its top bit
  // is ignored. Each 5-bit value is widened to 8 bits by repeating its top bits, so 31 becomes 248
  // | 7 = 255 and 16 becomes 128 | 4 = 132.
  if (bits <= 16) {
    unsigned v = Get16(stored);
    unsigned b = v & 31, g = (v >> 5) & 31, r = (v >> 10) & 31;
    bgr[0] = (BYTE)((b << 3) | (b >> 2));
    bgr[1] = (BYTE)((g << 3) | (g >> 2));
    bgr[2] = (BYTE)((r << 3) | (r >> 2));
  } else {
    // 24- and 32-bit colours already store blue, green, red in their first three bytes; a fourth
    // byte is not read.
    bgr[0] = stored[0];
    bgr[1] = stored[1];
    bgr[2] = stored[2];
  }
}

static bool ColourBits(unsigned bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// The DIB depth that holds every pixel value below the limit.
static unsigned MappedDepth(unsigned limit) { return limit <= 2 ? 1 : limit <= 16 ? 4 : 8; }

bool ParseTgaHeader(const FILEDATA *file, TGAHEADER *h)
{
  memset(h, 0, sizeof *h);
  const BYTE *d = file->data;
  if (!HasBytes(file, 0, 18)) return Corrupt();
  unsigned idLength = d[0], mapType = d[1], type = d[2];
  unsigned mapFirst = Get16(d + 3), mapLength = Get16(d + 5), mapBits = d[7];
  h->width = Get16(d + 12);
  h->height = Get16(d + 14);
  h->pixelBits = d[16];
  h->topDown = (d[17] & 0x20) != 0;
  h->rightToLeft = (d[17] & 0x10) != 0;
  h->runLength = (type & TGA_RLE) != 0;
  // Dropping the run-length bit maps types 9, 10 and 11 onto 1, 2 and 3.
  h->kind = type & ~TGA_RLE;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return Corrupt();
  if (mapType > 1 || !h->width || !h->height) return Corrupt();

  // The colour map follows the header and the identification field. Each entry takes whole bytes,
  // so 15-bit entries take 2. A declared map is skipped even when the image does not use one.
  uint64_t map = 18 + idLength, mapBytes = 0;
  if (mapType == 1) {
    if (!ColourBits(mapBits)) return Corrupt();
    mapBytes = (uint64_t)mapLength * ((mapBits + 7) / 8);
    if (!HasBytes(file, map, mapBytes)) return Corrupt();
  }
  h->offset = map + mapBytes;

  switch (h->kind) {
  case TGA_MAPPED: {
    // Pixel values index the colour map from its first entry on; 8-bit pixels reach entries below 256.
    if (mapType != 1 || h->pixelBits != 8 || !mapLength || mapFirst >= 256) return Corrupt();
    h->firstIndex = mapFirst;
    // The limit is capped at 256. For example, a first entry of 10 and 300 entries give 256.
    // Palette slots below the first entry stay zero from the memset.
    h->indexLimit = mapFirst + mapLength < 256 ? mapFirst + mapLength : 256;
    unsigned step = (mapBits + 7) / 8;
    for (unsigned i = mapFirst; i < h->indexLimit; i++) {
      BYTE bgr[3];
      TgaColour(d + map + (uint64_t)(i - mapFirst) * step, mapBits, bgr);
      // The palette is filled in red, green, blue order at the pixel value's own position.
      h->palette[3 * i] = bgr[2];
      h->palette[3 * i + 1] = bgr[1];
      h->palette[3 * i + 2] = bgr[0];
    }
    // The depth follows the limit, not the count. First entry 14 with 2 entries gives a limit of
    // 16 and so a 4-bit image.
    h->depth = MappedDepth(h->indexLimit);
    break;
  }
  case TGA_TRUECOLOUR:
    if (!ColourBits(h->pixelBits)) return Corrupt();
    h->depth = 24;
    break;
  default:  // grey, with an alpha byte after the level in 16-bit pixels
    if (h->pixelBits != 8 && h->pixelBits != 16) return Corrupt();
    MakeGreyPalette(h->palette);
    h->depth = 8;
    break;
  }
  h->pixelBytes = (h->pixelBits + 7) / 8;
  // This also keeps the subtraction on the next line from wrapping.
  if (h->offset > file->total) return Corrupt();
  // Plain pixels are read later without bounds checks, so all of them must fit here. Run-length
  // data is checked packet by packet while decoding.
  if (!h->runLength && (uint64_t)h->width * h->height * h->pixelBytes > file->total - h->offset) return Corrupt();
  return true;
}
