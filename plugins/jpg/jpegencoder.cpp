// Baseline JPEG encoding: colour conversion, optional 2x2 chroma subsampling, 8x8 DCT, quantization and
// Huffman coding with the standard tables, written strip by strip of minimum coded units.
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include "jpegencoder.h"
#include "jpegtables.h"

namespace jpeg {

// The three full-resolution planes of one strip of minimum coded units, edges repeated into the padding.
struct STRIP {
  float *plane[3];
  // For example, width 100 with 16-row strips pads to 112 columns.
  size_t width;  // padded to whole units
  int rows;      // 8 or 16
};

namespace {

// Code and bit length for each symbol; a symbol absent from the table keeps length 0.
struct HUFFCODES {
  WORD code[256];
  BYTE size[256];
};

struct BITWRITER {
  FILE *out;
  uint32_t bits;
  // Bits still pending in the low end of bits; between calls this is always below 8.
  int count;
};

} // namespace

struct ENCODER {
  uint32_t width, height;
  int sampling;        // 1: every component at full resolution, 2: chroma halved each way
  BITWRITER writer;
  float quant[2][64];  // divisors of the luminance and chrominance tables, natural order
  BYTE table[2][64];   // the tables as written, natural order
  HUFFCODES dc[2], ac[2];
  // Previous quantized DC value of each component, since DC is coded as a difference. Reset at the
  // start of each Encode.
  int lastDc[3];
  float cosine[8][8];
  BYTE zigzag[64];     // natural index of each coefficient in coding order
  STRIP strip;
  BYTE *bgr;           // one source row
};

namespace {

// Builds canonical codes: consecutive codes within a length, then a shift left for the next
// length. Two symbols of length 2 and one of length 3 get 00, 01 and 100.
void MakeCodes(const HUFFTABLE *huffman, HUFFCODES *codes)
{
  memset(codes, 0, sizeof *codes);
  unsigned code = 0, k = 0;
  for (unsigned length = 1; length <= 16; length++) {
    for (unsigned i = 0; i < huffman->counts[length - 1]; i++, k++) {
      codes->code[huffman->symbols[k]] = (WORD)code++;
      codes->size[huffman->symbols[k]] = (BYTE)length;
    }
    code <<= 1;
  }
}

void MakeZigzag(BYTE *zigzag)
{
  unsigned k = 0;
  // Walks the 15 anti-diagonals (row + column = sum); cells outside 8x8 are skipped, so k ends at
  // 64. This gives the order 0, 1, 8, 16, 9, 2, and so on.
  for (int sum = 0; sum < 15; sum++) {
    // Odd diagonals run down and to the left, even ones up and to the right.
    for (int i = 0; i <= sum; i++) {
      int row = (sum & 1) ? i : sum - i, column = sum - row;
      if (row < 8 && column < 8) zigzag[k++] = (BYTE)(row * 8 + column);
    }
  }
}

void ScaleTable(const BYTE *base, unsigned quality, BYTE *table, float *divisor)
{
  // Quality 50 keeps the base table (scale 100), 75 halves it, 10 multiplies it by 5, and 100
  // gives scale 0, so every entry clamps to 1. Base 16 at quality 75 becomes (800 + 50) / 100 = 8.
  unsigned scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  for (int i = 0; i < 64; i++) {
    unsigned v = (base[i] * scale + 50) / 100;
    v = v < 1 ? 1 : v > 255 ? 255 : v;
    table[i] = (BYTE)v;
    divisor[i] = (float)v;
  }
}

void PutBits(BITWRITER *w, unsigned code, int size)
{
  // Appends the low size bits of code. At most 16 code bits plus 7 pending bits fit in 32.
  w->bits = (w->bits << size) | (code & ((1u << size) - 1));
  w->count += size;
  while (w->count >= 8) {
    int byte = (w->bits >> (w->count - 8)) & 0xFF;
    putc(byte, w->out);
    if (byte == 0xFF) putc(0, w->out);  // a coded 0xFF is followed by a stuffed zero
    w->count -= 8;
  }
  // Keeps only the bits not yet written, so later shifts cannot push them out.
  w->bits &= (1u << w->count) - 1;
}

// Size category of a coefficient and the bits that follow its code.
inline int Category(int v)
{
  // Bits needed for the magnitude: 0 for 0, 3 for -5 or 5.
  unsigned a = (unsigned)(v < 0 ? -v : v);
  int n = 0;
  while (a) {
    n++;
    a >>= 1;
  }
  return n;
}
// A negative value is stored as v + 2^size - 1: -5 with size 3 gives 010, while 5 gives 101.
inline unsigned ExtraBits(int v, int size) { return (unsigned)(v < 0 ? v + (1 << size) - 1 : v); }

void ForwardDct(const ENCODER *e, const float *in, float *out)
{
  // Separable transform: rows first, then columns. Each cosine row carries 0.5 times C(u), so the
  // two passes together scale by C(u)C(v)/4.
  float rows[64];
  for (int y = 0; y < 8; y++)
    for (int u = 0; u < 8; u++) {
      float s = 0;
      for (int x = 0; x < 8; x++) s += e->cosine[u][x] * in[y * 8 + x];
      rows[y * 8 + u] = s;
    }
  for (int v = 0; v < 8; v++)
    for (int u = 0; u < 8; u++) {
      float s = 0;
      for (int y = 0; y < 8; y++) s += e->cosine[v][y] * rows[y * 8 + u];
      out[v * 8 + u] = s;
    }
}

// Codes one block of samples (already shifted to be centred on 0) of component c with table t.
void CodeBlock(ENCODER *e, const float *samples, int c, int t)
{
  float coefficients[64];
  ForwardDct(e, samples, coefficients);
  int q[64];
  for (int i = 0; i < 64; i++) {
    int v = (int)lroundf(coefficients[i] / e->quant[t][i]);
    // Clamping limits AC coefficients to category 10 and DC values to category 11.
    int limit = i ? 1023 : 2047;
    q[i] = v < -limit ? -limit : v > limit ? limit : v;
  }
  // The difference is kept per component c, even though Cb and Cr share table t.
  int diff = q[0] - e->lastDc[c];
  e->lastDc[c] = q[0];
  int size = Category(diff);
  PutBits(&e->writer, e->dc[t].code[size], e->dc[t].size[size]);
  if (size) PutBits(&e->writer, ExtraBits(diff, size), size);
  int run = 0;
  for (int k = 1; k < 64; k++) {
    int v = q[e->zigzag[k]];
    if (!v) {
      run++;
      continue;
    }
    // Zero runs longer than 15 are written in steps of 16 (symbol 0xF0), and only before a nonzero
    // coefficient.
    for (; run > 15; run -= 16) PutBits(&e->writer, e->ac[t].code[0xF0], e->ac[t].size[0xF0]);
    size = Category(v);
    int symbol = (run << 4) | size;
    PutBits(&e->writer, e->ac[t].code[symbol], e->ac[t].size[symbol]);
    PutBits(&e->writer, ExtraBits(v, size), size);
    run = 0;
  }
  // Trailing zeros become a single end-of-block symbol; no end-of-block is written when
  // coefficient 63 is nonzero.
  if (run) PutBits(&e->writer, e->ac[t].code[0], e->ac[t].size[0]);
}

void PutWord(FILE *out, unsigned v)
{
  putc((int)(v >> 8), out);
  putc((int)(v & 0xFF), out);
}

void PutHuffman(FILE *out, int tableClass, int id, const HUFFTABLE *huffman)
{
  // Class 0 is DC and class 1 is AC; id is the table number.
  putc((tableClass << 4) | id, out);
  fwrite(huffman->counts, 1, 16, out);
  fwrite(huffman->symbols, 1, huffman->symbolCount, out);
}

void WriteHeaders(FILE *out, const ENCODER *e, uint32_t width, uint32_t height, int sampling)
{
  static const BYTE jfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  fwrite(jfif, 1, sizeof jfif, out);
  PutWord(out, 0xFFDB);
  // Two tables, each one id byte plus 64 entries, written in coding order.
  PutWord(out, 2 + 2 * 65);
  for (int t = 0; t < 2; t++) {
    putc(t, out);
    for (int k = 0; k < 64; k++) putc(e->table[t][e->zigzag[k]], out);
  }
  PutWord(out, 0xFFC0);
  // 2 length bytes, 1 precision byte, 4 size bytes, 1 count byte and three 3-byte component
  // entries.
  PutWord(out, 17);
  putc(8, out);
  PutWord(out, height);
  PutWord(out, width);
  putc(3, out);
  // Luma sampling factors are sampling in both nibbles; both chroma components are 1x1 with table
  // 1.
  const BYTE frame[9] = {1, (BYTE)(sampling * 0x11), 0, 2, 0x11, 1, 3, 0x11, 1};
  fwrite(frame, 1, sizeof frame, out);
  PutWord(out, 0xFFC4);
  // This length assumes 12 symbols in each DC table and 162 in each AC table, and it must agree
  // with the symbolCount that PutHuffman writes.
  PutWord(out, 2 + 4 * 17 + 2 * 12 + 2 * 162);
  PutHuffman(out, 0, 0, &lumaDc);
  PutHuffman(out, 1, 0, &lumaAc);
  PutHuffman(out, 0, 1, &chromaDc);
  PutHuffman(out, 1, 1, &chromaAc);
  static const BYTE scan[] = {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
  fwrite(scan, 1, sizeof scan, out);
}

void Prepare(ENCODER *e, unsigned quality)
{
  ScaleTable(lumaQuant, quality, e->table[0], e->quant[0]);
  ScaleTable(chromaQuant, quality, e->table[1], e->quant[1]);
  MakeCodes(&lumaDc, &e->dc[0]);
  MakeCodes(&lumaAc, &e->ac[0]);
  MakeCodes(&chromaDc, &e->dc[1]);
  MakeCodes(&chromaAc, &e->ac[1]);
  MakeZigzag(e->zigzag);
  const double pi = 3.14159265358979323846;
  for (int u = 0; u < 8; u++)
    for (int x = 0; x < 8; x++)
      e->cosine[u][x] = (float)((u ? 0.5 : 0.5 / sqrt(2.0)) * cos((2 * x + 1) * u * pi / 16));
}

void FillStrip(STRIP *s, uint32_t top, uint32_t width, uint32_t height, BYTE *bgr, ROWSOURCE source, void *context)
{
  for (int r = 0; r < s->rows; r++) {
    // Rows below the picture repeat its last row. The source is read only for real rows, so the
    // row buffer still holds the last one.
    uint32_t y = top + r < height ? top + r : height - 1;
    if (r == 0 || top + r < height) source(context, y, bgr);
    float *py = s->plane[0] + r * s->width, *pb = s->plane[1] + r * s->width, *pr = s->plane[2] + r * s->width;
    for (size_t x = 0; x < s->width; x++) {
      const BYTE *p = bgr + 3 * (x < width ? x : width - 1);
      float b = p[0], g = p[1], red = p[2];
      // Luminance is shifted down by 128; the chroma formulas are already centred on 0.
      py[x] = 0.299f * red + 0.587f * g + 0.114f * b - 128;
      pb[x] = -0.168736f * red - 0.331264f * g + 0.5f * b;
      pr[x] = 0.5f * red - 0.418688f * g - 0.081312f * b;
    }
  }
}

// Takes an 8x8 block at (x, y) of a plane, averaging 2x2 samples when step is 2.
void TakeBlock(const STRIP *s, int c, size_t x, int y, int step, float *block)
{
  const float *plane = s->plane[c];
  for (int j = 0; j < 8; j++)
    for (int i = 0; i < 8; i++) {
      const float *p = plane + (size_t)(y + j * step) * s->width + x + (size_t)i * step;
      // Averaging reads rows y + 2j + 1 and columns up to x + 15, both inside a 16-row strip
      // padded to 16 columns.
      block[j * 8 + i] = step == 1 ? p[0] : (p[0] + p[1] + p[s->width] + p[s->width + 1]) * 0.25f;
    }
}

} // namespace

ENCODER *CreateEncoder(uint32_t width, uint32_t height, unsigned quality)
{
  if (width < 1 || width > 65535 || height < 1 || height > 65535) return nullptr;
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  // The zeroed memory lets FreeEncoder release a partly allocated encoder.
  ENCODER *e = (ENCODER *)calloc(1, sizeof(ENCODER));
  if (!e) return nullptr;
  e->width = width;
  e->height = height;
  // Quality 90 and above keeps full-resolution chroma and 8-row strips; below that, 16-row strips
  // and 2x2 averaging.
  e->sampling = quality >= 90 ? 1 : 2;
  STRIP *s = &e->strip;
  s->rows = 8 * e->sampling;
  s->width = ((width + s->rows - 1) / s->rows) * (size_t)s->rows;
  e->bgr = (BYTE *)malloc((size_t)width * 3);
  bool ok = e->bgr != nullptr;
  for (int c = 0; c < 3 && ok; c++) ok = (s->plane[c] = (float *)malloc(s->width * s->rows * sizeof(float))) != nullptr;
  if (!ok) {
    FreeEncoder(e);
    return nullptr;
  }
  Prepare(e, quality);
  return e;
}

void Encode(ENCODER *e, FILE *out, ROWSOURCE source, void *context)
{
  e->writer.out = out;
  e->writer.bits = 0;
  e->writer.count = 0;
  memset(e->lastDc, 0, sizeof e->lastDc);
  WriteHeaders(out, e, e->width, e->height, e->sampling);
  STRIP *s = &e->strip;
  int sampling = e->sampling;
  float block[64];
  for (uint32_t top = 0; top < e->height; top += s->rows) {
    FillStrip(s, top, e->width, e->height, e->bgr, source, context);
    // Each unit is sampling x sampling luma blocks, left to right and then down, followed by one
    // Cb and one Cr block.
    for (size_t x = 0; x < s->width; x += s->rows) {
      for (int j = 0; j < sampling; j++)
        for (int i = 0; i < sampling; i++) {
          TakeBlock(s, 0, x + 8 * i, 8 * j, 1, block);
          CodeBlock(e, block, 0, 0);
        }
      for (int c = 1; c < 3; c++) {
        TakeBlock(s, c, x, 0, sampling, block);
        CodeBlock(e, block, c, 1);
      }
    }
  }
  // Fill the last byte with 1 bits, then end the image.
  if (e->writer.count) PutBits(&e->writer, 0x7F, 8 - e->writer.count);
  PutWord(out, 0xFFD9);
}

void FreeEncoder(ENCODER *e)
{
  if (!e) return;
  // FreeEncoder accepts null, and it frees planes still null after a failed allocation.
  for (int c = 0; c < 3; c++) free(e->strip.plane[c]);
  free(e->bgr);
  free(e);
}

} // namespace jpeg
