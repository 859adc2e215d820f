// PNGWriteGraphicFile: encodes a packed DIB as a paletted (1, 4 or 8 bits) or RGB PNG file.
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>
#include "pngcodec.h"
#include "filedata.h"

// One encoding call; CloseEncoder releases all of it and deletes an unfinished file.
struct PNGENCODER {
  HDIB image;
  BITMAPINFOHEADER *bi;     // the caller's image, locked while it is written, never changed
  const BYTE *pixels;
  DWORD width;
  DWORD height;
  DWORD depth;
  DWORD entries;            // colour-table entries the image holds
  FILE *file;
  png_structp png;
  png_infop info;
  png_bytepp rows;
};

static void PNGCBAPI WriteData(png_structp png, png_bytep data, png_size_t length)
{
  if (fwrite(data, 1, length, (FILE *)png_get_io_ptr(png)) != length) png_error(png, "write error");
}

static void PNGCBAPI FlushData(png_structp png)
{
  if (fflush((FILE *)png_get_io_ptr(png)) != 0) png_error(png, "write error");
}

// Locks the image and finds its rows: they follow the header and biClrUsed colour-table entries
// (the full table of the depth when biClrUsed is 0). Checked before the file is created, so that an
// image that cannot be written never touches an existing file.
static int OpenImage(PNGENCODER *e, HDIB image)
{
  e->bi = plugin::LockImageForWriting(image);
  if (!e->bi) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  e->image = image;
  BITMAPINFOHEADER *bi = e->bi;
  e->width = (DWORD)bi->biWidth;
  e->height = (DWORD)bi->biHeight;
  e->depth = bi->biBitCount;
  DWORD full = DibTableEntries(e->depth);
  e->entries = bi->biClrUsed;
  if (e->depth <= 8 && e->entries == 0) e->entries = full;
  uint64_t offset = (uint64_t)bi->biSize + 4ull * e->entries;
  uint64_t need = offset + DibStride64(e->width, e->depth) * e->height;
  if ((e->depth <= 8 && e->entries > full) || e->entries > 256 || need > GlobalSize(image)) {
    plugin::error = plugin::ERR_UNSUPPORTED;
    return 0;
  }
  e->pixels = (const BYTE *)bi + offset;
  return 1;
}

static void EncodeImage(PNGENCODER *e)
{
  png_set_write_fn(e->png, e->file, WriteData, FlushData);
  png_set_compression_level(e->png, Z_DEFAULT_COMPRESSION);
  if (e->depth <= 8) {
    png_set_IHDR(e->png, e->info, e->width, e->height, (int)e->depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    memset(palette, 0, sizeof palette);
    const RGBQUAD *table = DibColourTable(e->bi);
    for (DWORD i = 0; i < e->entries; i++) {
      palette[i].red = table[i].rgbRed;
      palette[i].green = table[i].rgbGreen;
      palette[i].blue = table[i].rgbBlue;
    }
    png_set_PLTE(e->png, e->info, palette, (int)DibTableEntries(e->depth));
  } else {
    png_set_IHDR(e->png, e->info, e->width, e->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  }
  png_write_info(e->png, e->info);
  if (e->depth > 8) png_set_bgr(e->png);

  // PNG rows run top-down, DIB rows bottom-up.
  size_t stride = DibStride(e->width, e->depth);
  for (DWORD y = 0; y < e->height; y++) e->rows[y] = (png_bytep)(e->pixels + (size_t)(e->height - 1 - y) * stride);
  png_write_image(e->png, e->rows);
  png_write_end(e->png, nullptr);
}

// Releases everything; the file is closed and, unless it was written completely, deleted.
static int CloseEncoder(PNGENCODER *e, LPCSTR path, bool ok)
{
  if (e->png) png_destroy_write_struct(&e->png, e->info ? &e->info : nullptr);
  e->png = nullptr;
  e->info = nullptr;
  free(e->rows);
  e->rows = nullptr;
  if (e->bi) UnlockDib(e->image);
  e->bi = nullptr;
  if (e->file) ok = plugin::FinishWrittenFile(e->file, path, ok) != 0;
  else ok = false;
  e->file = nullptr;
  return ok;
}

WORD WINAPI PNGWriteGraphicFile(LPCSTR path, HDIB image)
{
  PNGENCODER e;
  memset(&e, 0, sizeof e);
  plugin::error = plugin::ERR_NONE;
  if (!OpenImage(&e, image)) {
    CloseEncoder(&e, path, false);
    return 0;
  }
  e.file = plugin::CreateOutputFile(path);
  if (!e.file) {
    CloseEncoder(&e, path, false);
    return 0;
  }
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportCodecError, ReportCodecWarning);
  if (e.png) e.info = png_create_info_struct(e.png);
  e.rows = (png_bytepp)malloc(e.height * sizeof(png_bytep));
  if (!e.png || !e.info || !e.rows) {
    plugin::error = plugin::ERR_MEMORY;
    CloseEncoder(&e, path, false);
    return 0;
  }
  if (setjmp(png_jmpbuf(e.png))) {
    plugin::error = plugin::ERR_WRITE;
    CloseEncoder(&e, path, false);
    return 0;
  }
  EncodeImage(&e);
  if (!CloseEncoder(&e, path, true)) {
    plugin::error = plugin::ERR_WRITE;
    return 0;
  }
  plugin::error = plugin::ERR_NONE;
  return 1;
}
