// Reading the first frame of a GIF file as a paletted image. Its depth is the smallest of 1, 4 and 8 bits
// that holds every pixel and every colour of the table up to the last one that is not black: the codecs
// pad tables with black, and such padding does not make a 2- or 16-colour image an 8-bit one.
#include <stdlib.h>
#include <string.h>
#include "giffile.h"
#include "rowwalk.h"

using namespace plugin;

namespace {

bool Corrupt()
{
  error = ERR_CORRUPT;
  return false;
}

// Skips a chain of data sub-blocks up to and including its empty terminator; false when the file ends first.
bool SkipSubBlocks(const FILEDATA *file, uint64_t *at)
{
  for (;;) {
    if (!HasBytes(file, *at, 1)) return false;
    unsigned size = file->data[(*at)++];
    if (!size) return true;
    if (!HasBytes(file, *at, size)) return false;
    *at += size;
  }
}

// Checks the signature and walks the blocks up to the end of the first image's data, so that a file cut
// short in its first image is refused whatever the codec would make of it. The trailer after the image
// is not required: without it the picture is still complete.
bool CheckStructure(const FILEDATA *file)
{
  const BYTE *d = file->data;
  if (!HasBytes(file, 0, 13) || memcmp(d, "GIF8", 4) != 0 || (d[4] != '7' && d[4] != '9') || d[5] != 'a')
    return false;
  uint64_t at = 13;
  if (d[10] & 0x80) at += 3ull << ((d[10] & 7) + 1);
  for (;;) {
    if (!HasBytes(file, at, 1)) return false;
    BYTE kind = d[at++];
    if (kind == 0x21) {  // extension: a label, then sub-blocks
      if (!HasBytes(file, at, 1)) return false;
      at++;
      if (!SkipSubBlocks(file, &at)) return false;
    } else if (kind == 0x2C) {  // image: descriptor, local table, code size, sub-blocks
      if (!HasBytes(file, at, 9)) return false;
      BYTE flags = d[at + 8];
      at += 9;
      if (flags & 0x80) at += 3ull << ((flags & 7) + 1);
      if (!HasBytes(file, at, 1)) return false;
      at++;
      return SkipSubBlocks(file, &at);
    } else {
      return false;  // the trailer, or anything else, before any image
    }
  }
}

// Decodes the first frame into one byte per pixel and its colour table, and checks every pixel against it.
bool DecodeIndexed(WICSESSION *session, const FILEDATA *file, INDEXEDIMAGE *image)
{
  WICFRAME frame;
  if (!DecodeFirstFrame(session, GUID_ContainerFormatGif, file->data, file->size, &frame)) return false;
  bool ok = IsEqualGUID(frame.format, GUID_WICPixelFormat8bppIndexed) && frame.width >= 1 &&
            frame.width <= 65535 && frame.height >= 1 && frame.height <= 65535;
  if (!ok) error = ERR_CORRUPT;
  IWICPalette *palette = nullptr;
  if (ok) {
    HRESULT hr = session->factory->CreatePalette(&palette);
    if (SUCCEEDED(hr)) hr = frame.frame->CopyPalette(palette);
    if (FAILED(hr)) hr = frame.decoder->CopyPalette(palette);
    UINT count = 0;
    if (SUCCEEDED(hr)) hr = palette->GetColors(256, image->table, &count);
    image->colours = count;
    ok = SUCCEEDED(hr) && count >= 1 && count <= 256;
    if (!ok) error = ERR_CORRUPT;
  }
  if (ok) {
    image->width = frame.width;
    image->height = frame.height;
    image->pixels = (BYTE *)malloc((size_t)frame.width * frame.height);
    if (!image->pixels) {
      error = ERR_MEMORY;
      ok = false;
    }
  }
  if (ok && !CopySourceRows(frame.frame, frame.width, frame.height, image->pixels, frame.width)) ok = Corrupt();
  SafeRelease(palette);
  ReleaseFrame(&frame);
  return ok;
}

// The DIB depth for the image, or 0 when a pixel lies outside the colour table.
unsigned IndexedDepth(const INDEXEDIMAGE *image)
{
  unsigned highest = 0;
  size_t count = (size_t)image->width * image->height;
  for (size_t i = 0; i < count; i++)
    if (image->pixels[i] > highest) highest = image->pixels[i];
  if (highest >= image->colours) return 0;
  unsigned needed = image->colours;
  while (needed > highest + 1 && !(image->table[needed - 1] & 0xFFFFFF)) needed--;
  return needed <= 2 ? 1 : needed <= 16 ? 4 : 8;
}

// Puts the indices of a decoded picture into a new image of the given depth; false when it cannot be locked.
bool FillImage(HDIB image, const INDEXEDIMAGE *indexed, unsigned depth)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) return false;
  const BYTE *src = indexed->pixels;
  for (uint32_t y = 0; y < indexed->height; y++, src += indexed->width) {
    BYTE *row = PictureRow(bi, y);
    for (uint32_t x = 0; x < indexed->width; x++) PutRowIndex(row, depth, (LONG)x, src[x]);
  }
  UnlockDib(image);
  return true;
}

// The image of a decoded picture, or only its header, with the colours of the table its depth holds.
HDIB MakeImage(const INDEXEDIMAGE *indexed, bool pixels)
{
  unsigned depth = IndexedDepth(indexed);
  if (!depth) {
    Corrupt();
    return 0;
  }
  BYTE palette[PALETTE_BYTES] = {0};
  for (unsigned i = 0; i < indexed->colours && i < (1u << depth); i++) {
    palette[3 * i] = (BYTE)(indexed->table[i] >> 16);
    palette[3 * i + 1] = (BYTE)(indexed->table[i] >> 8);
    palette[3 * i + 2] = (BYTE)indexed->table[i];
  }
  HDIB image = pixels ? CreateDib(indexed->width, indexed->height, palette, depth)
                      : CreateDibHeader(indexed->width, indexed->height, palette, depth);
  if (image && pixels && !FillImage(image, indexed, depth)) {
    GlobalFree(image);
    image = 0;
  }
  if (!image) error = ERR_MEMORY;
  return image;
}

HDIB LoadGif(LPCSTR path, bool pixels)
{
  error = ERR_NONE;
  FILEDATA file;
  if (!LoadFileData(path, &file)) return 0;
  HDIB image = 0;
  WICSESSION session;
  if (!CheckStructure(&file)) {
    Corrupt();
  } else if (OpenWicSession(&session)) {
    INDEXEDIMAGE indexed = {};
    if (DecodeIndexed(&session, &file, &indexed)) image = MakeImage(&indexed, pixels);
    free(indexed.pixels);
    CloseWicSession(&session);
  }
  FreeFileData(&file);
  if (image) error = ERR_NONE;
  return image;
}

} // namespace

HDIB WINAPI GIFGetFileInformation(LPCSTR path) { return LoadGif(path, false); }

HDIB WINAPI GIFReadGraphicFile(LPCSTR path) { return LoadGif(path, true); }
