// Opening a PNG file with libpng, describing the image the plug-in makes of it and decoding its rows;
// shared by the header reader and the image reader so that both always describe the same image.
#include <setjmp.h>
#include <string.h>
#include <stdlib.h>
#include "pngcore.h"

// The largest image the plug-in's DIBs can describe, each way.
static const png_uint_32 MAX_SIDE = 65535;
// Ancillary chunks kept in memory, and the largest one read.
static const png_uint_32 MAX_CACHED_CHUNKS = 1000;
static const png_alloc_size_t MAX_CHUNK_BYTES = 8000000;
// libpng takes a chunk longer than MAX_CHUNK_BYTES only as a warning, then asks for a block of the length
// the file claims (up to 2 GB) and clears it before it finds the data missing: no block of the reader may
// be larger than the largest chunk read. Its other blocks (rows, tables, its own state) stay far below.
static const png_alloc_size_t MAX_BLOCK_BYTES = MAX_CHUNK_BYTES + 65536;
// The text chunks, of which the image the plug-in makes holds nothing: skipped unread (their CRC is still
// checked). libpng's own tEXt handler, refused a block for a chunk longer than MAX_CHUNK_BYTES, gives up
// without passing the rest of the chunk and loses its place in a valid file; and each zTXt or iTXt chunk
// would be inflated to as much as MAX_CHUNK_BYTES and kept, hundreds of megabytes from a small file.
static const png_byte TEXT_CHUNKS[] = "tEXt\0zTXt\0iTXt";
static const int TEXT_CHUNK_COUNT = 3;

static png_voidp PNGCBAPI AllocateBlock(png_structp, png_alloc_size_t size)
{
  return size <= MAX_BLOCK_BYTES ? malloc(size) : nullptr;
}

static void PNGCBAPI FreeBlock(png_structp, png_voidp block)
{
  free(block);
}

void PNGCBAPI ReportCodecError(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}

void PNGCBAPI ReportCodecWarning(png_structp, png_const_charp) {}

// Transparency over the file's background colour (black without one), no gamma correction,
// 8-bit samples, grey as RGB, and blue-green-red order. Paletted images keep their indices and
// their palette as stored: their tRNS chunk is not applied.
static void AskForConversions(png_structp png, png_infop info)
{
  int type = png_get_color_type(png, info);
  int bits = png_get_bit_depth(png, info);
  if (type != PNG_COLOR_TYPE_PALETTE) {
    bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (trns) png_set_tRNS_to_alpha(png);
    if (trns || (type & PNG_COLOR_MASK_ALPHA)) {
      // Blend the stored values: a gAMA or sRGB chunk must not make libpng blend in linear light.
      png_set_gamma_fixed(png, PNG_FP_1, PNG_FP_1);
      png_color_16p stored = nullptr;
      if (!png_get_bKGD(png, info, &stored)) stored = nullptr;
      png_color_16 background;
      memset(&background, 0, sizeof background);
      if (stored && !(type & PNG_COLOR_MASK_COLOR) && bits < 8) {
        // libpng widens a 1-, 2- or 4-bit grey background for its RGB use only, not for the grey
        // blend: hand it over already widened to the 8 bits the samples are widened to.
        unsigned level = stored->gray * 255u / ((1u << bits) - 1);
        background.gray = background.red = background.green = background.blue = (png_uint_16)level;
        png_set_background_fixed(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
      } else if (stored) {
        png_set_background_fixed(png, stored, PNG_BACKGROUND_GAMMA_FILE, 1, PNG_FP_1);
      } else {
        png_set_background_fixed(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, PNG_FP_1);
      }
    }
    if (bits == 16) png_set_strip_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_bgr(png);
  }
  png_set_interlace_handling(png);
}

int DescribeImage(PNGDECODER *d)
{
  png_read_info(d->png, d->info);
  AskForConversions(d->png, d->info);
  png_read_update_info(d->png, d->info);

  d->width = png_get_image_width(d->png, d->info);
  d->height = png_get_image_height(d->png, d->info);
  // The depth of the rows as libpng will deliver them, not as they are stored.
  d->pixelbits = (unsigned)png_get_channels(d->png, d->info) * png_get_bit_depth(d->png, d->info);
  d->depth = plugin::AdjustDIBits(d->pixelbits);

  if (d->width < 1 || d->width > MAX_SIDE || d->height < 1 || d->height > MAX_SIDE ||
      !DibBlockBytes(d->width, d->height, d->depth)) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  // Every delivered row must fit in a DIB row.
  if ((uint64_t)png_get_rowbytes(d->png, d->info) > DibStride64(d->width, d->depth)) {
    plugin::error = plugin::ERR_CORRUPT;
    return 0;
  }

  if (d->pixelbits <= 8) {
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(d->png, d->info, &colours, &count) && colours) {
      if (count > 256) count = 256;
      for (int i = 0; i < count; i++) {
        d->palette[3 * i] = colours[i].red;
        d->palette[3 * i + 1] = colours[i].green;
        d->palette[3 * i + 2] = colours[i].blue;
      }
    }
  }
  return 1;
}

// A 2-bit paletted row arrives packed four pixels a byte at the start of its 4-bit DIB row; spread
// it to two pixels a byte, from the end backwards so that no pixel is overwritten before it is read.
static void SpreadTwoBitRow(BYTE *row, uint32_t width)
{
  for (uint32_t i = (width + 1) / 2; i-- > 0;) {
    uint32_t x = 2 * i;
    BYTE left = (BYTE)((row[x >> 2] >> (6 - 2 * (x & 3))) & 3);
    BYTE right = 0;
    if (x + 1 < width) right = (BYTE)((row[(x + 1) >> 2] >> (6 - 2 * ((x + 1) & 3))) & 3);
    row[i] = (BYTE)((left << 4) | right);
  }
}

int DecodeRows(PNGDECODER *d, const plugin::PIXELROWS *image)
{
  d->rows = (png_bytepp)malloc(d->height * sizeof(png_bytep));
  if (!d->rows) {
    plugin::error = plugin::ERR_MEMORY;
    return 0;
  }
  // PNG rows run top-down, as the picture rows of the image do.
  for (uint32_t y = 0; y < d->height; y++) d->rows[y] = plugin::PictureRow(image, y);

  png_read_image(d->png, d->rows);
  // The rest of the file must be sound too: damage after the image data fails the read.
  png_read_end(d->png, d->info);

  if (d->pixelbits == 2) {
    for (uint32_t y = 0; y < d->height; y++) SpreadTwoBitRow(d->rows[y], d->width);
  }
  return 1;
}

// Releases libpng's state and the row table; the file stays open.
static void CloseDecoder(PNGDECODER *d)
{
  free(d->rows);
  d->rows = nullptr;
  if (d->png) png_destroy_read_struct(&d->png, d->info ? &d->info : nullptr, nullptr);
  d->png = nullptr;
  d->info = nullptr;
}

// Makes libpng's state over the file, with silent warnings, errors that jump back to the run's setjmp,
// and the size limits of the plug-in. Sets the error code and returns 0 on failure.
static int OpenDecoder(PNGDECODER *d, FILE *file, void *context)
{
  memset(d, 0, sizeof *d);
  d->file = file;
  d->context = context;
  d->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, ReportCodecError, ReportCodecWarning, nullptr,
                                    AllocateBlock, FreeBlock);
  if (d->png) d->info = png_create_info_struct(d->png);
  if (!d->png || !d->info) {
    plugin::error = plugin::ERR_MEMORY;
    CloseDecoder(d);
    return 0;
  }
  png_init_io(d->png, d->file);
  // A crafted header must not make the reader ask for more than a DIB can hold.
  png_set_user_limits(d->png, MAX_SIDE, MAX_SIDE);
  png_set_chunk_cache_max(d->png, MAX_CACHED_CHUNKS);
  png_set_chunk_malloc_max(d->png, MAX_CHUNK_BYTES);
  png_set_keep_unknown_chunks(d->png, PNG_HANDLE_CHUNK_NEVER, TEXT_CHUNKS, TEXT_CHUNK_COUNT);
  // A damaged chunk anywhere in the file, ancillary ones included, fails the whole read.
  png_set_crc_action(d->png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
  return 1;
}

int RunDecoder(FILE *file, int (*work)(PNGDECODER *d), void *context)
{
  PNGDECODER d;
  plugin::error = plugin::ERR_NONE;
  if (!OpenDecoder(&d, file, context)) return 0;
  if (setjmp(png_jmpbuf(d.png))) {
    plugin::error = plugin::ERR_CORRUPT;
    CloseDecoder(&d);
    return 0;
  }
  int result = work(&d);
  CloseDecoder(&d);
  if (result) plugin::error = plugin::ERR_NONE;
  return result;
}
