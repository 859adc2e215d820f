// The DEFLATE decoder (stored, fixed and dynamic blocks, 32 KB window).
//
// Compressed bytes enter a 64-bit bit buffer least significant bit first. When the member's bytes run out
// the buffer is topped up with zero bytes, so that a code near the end can be looked up at full width; as
// soon as a zero byte would be needed whose bits are taken as data, the member is damaged (truncated).
//
// Decoded bytes collect in the window and are handed to the sink each time it is full and once at the end.
// The window has room behind its 32768 bytes for the longest match plus a word, so that a match is copied
// in one piece and its overflow moved to the window's start afterwards.
#include "zipinflate.h"
#include "zipinflatetable.h"
#include <string.h>

namespace {

const unsigned WINDOWSIZE = 32768;
const unsigned WINDOWSLACK = 258 + 16;

uint8_t window[WINDOWSIZE + WINDOWSLACK];
unsigned windowpos;
uint64_t handedover;  // bytes of this member already passed to the sink

uint64_t bitbuf;      // bits above bitcount are zero or the input's next bits
unsigned bitcount;
const uint8_t *in, *inend;
unsigned padding;     // zero bytes added behind the member's last byte

const INFLATESOURCE *source;
const INFLATESINK *sink;

inline uint64_t Load64(const uint8_t *p)
{
  uint64_t v;
  memcpy(&v, p, 8);
  return v;  // little-endian: both targets are x86
}
inline void Store64(uint8_t *p, uint64_t v) { memcpy(p, &v, 8); }

inline void DropBits(unsigned n)
{
  bitbuf >>= n;
  bitcount -= n;
}

// Bits taken beyond the member's real bytes.
inline bool PaddingTaken() { return bitcount < 8 * padding; }

bool RefillSlow()
{
  while (bitcount < 56) {
    if (in == inend) {
      const uint8_t *bytes = nullptr;
      size_t n = source->NextBytes(source->context, &bytes);
      if (n) {
        in = bytes;
        inend = bytes + n;
        continue;
      }
      if (PaddingTaken()) return false;
      padding++;
      bitcount += 8;
      continue;
    }
    bitbuf |= (uint64_t)*in++ << bitcount;
    bitcount += 8;
  }
  return true;
}

bool HandOver(unsigned count)
{
  if (!count) return true;
  if (!sink->TakeBytes(sink->context, window, count)) return false;
  handedover += count;
  return true;
}

// Copies a match whose source lies before it in the window: src = dst - distance.
inline void CopyMatch(uint8_t *dst, unsigned length, unsigned distance)
{
  const uint8_t *src = dst - distance;
  if (distance >= 8) {
    // Whole words; the bytes overwritten behind the match are history and are put back.
    uint8_t *end = dst + length;
    uint64_t behind = Load64(end);
    do {
      Store64(dst, Load64(src));
      dst += 8;
      src += 8;
    } while (dst < end);
    Store64(end, behind);
  } else if (distance == 1) {
    memset(dst, dst[-1], length);
  } else {
    for (unsigned i = 0; i < length; i++) dst[i] = src[i];
  }
}

// The bit buffer held in locals while codes are decoded: window stores may alias any global, so the
// module's own copies would be reloaded after each one. Sync() and Load() move the state between them.
struct LOCALBITS {
  uint64_t buf;
  unsigned count;
  const uint8_t *next;

  void Load()
  {
    buf = bitbuf;
    count = bitcount;
    next = in;
  }
  void Sync() const
  {
    bitbuf = buf;
    bitcount = count;
    in = next;
  }
  void Drop(unsigned n)
  {
    buf >>= n;
    count -= n;
  }
  // Brings the bit buffer to at least 56 bits; false when the member is truncated.
  bool Refill()
  {
    if (inend - next >= 8) {
      buf |= Load64(next) << count;
      next += (63 - count) >> 3;
      count |= 56;
      return true;
    }
    Sync();
    bool ok = RefillSlow();
    Load();
    return ok;
  }
  // Looks up one code: follows sub-tables and drops the code's bits. Null for an invalid code.
  const HUFT *Decode(const HUFT *table, unsigned tablebits)
  {
    const HUFT *e = table + (buf & bitmask[tablebits]);
    while (e->op > HUFT_SUBTABLE) {
      if (e->op == HUFT_INVALID) return nullptr;
      Drop(e->bits);
      e = e->v.sub + (buf & bitmask[e->op - HUFT_SUBTABLE]);
    }
    Drop(e->bits);
    return e;
  }
  // Makes sure `need` bits are there, then decodes one code into *e; else the failure.
  int Next(const HUFT *table, unsigned tablebits, unsigned need, const HUFT **e)
  {
    if (count < need && !Refill()) return INFLATE_TRUNCATED;
    *e = Decode(table, tablebits);
    return *e ? INFLATE_OK : INFLATE_BADDATA;
  }
};

// Makes sure n bits are in the module's bit buffer; false when the member is truncated.
inline bool NeedBits(unsigned n)
{
  if (bitcount >= n) return true;
  LOCALBITS b;
  b.Load();
  bool ok = b.Refill();
  b.Sync();
  return ok;
}

// Decodes literals and matches up to the end of the block.
int DecodeCodes(const HUFT *lit, unsigned litbits, const HUFT *dist, unsigned distbits)
{
  LOCALBITS b;
  b.Load();
  unsigned pos = windowpos;
  int result = INFLATE_OK;
  for (;;) {
    // The longest symbol: 15 + 5 bits of length, 15 + 13 bits of distance.
    const HUFT *e;
    if ((result = b.Next(lit, litbits, 48, &e)) != INFLATE_OK) break;
    if (e->op == HUFT_LITERAL) {
      window[pos++] = (uint8_t)e->v.base;
      if (pos == WINDOWSIZE) {
        if (!HandOver(WINDOWSIZE)) {
          result = INFLATE_OUTPUT;
          break;
        }
        pos = 0;
      }
      continue;
    }
    if (e->op == HUFT_ENDOFBLOCK) break;

    unsigned length = e->v.base + (unsigned)(b.buf & bitmask[e->op]);
    b.Drop(e->op);
    e = b.Decode(dist, distbits);
    if (!e || e->op > 13) {
      result = INFLATE_BADDATA;
      break;
    }
    unsigned distance = e->v.base + (unsigned)(b.buf & bitmask[e->op]);
    b.Drop(e->op);
    if (distance > handedover + pos) {  // before the member's first byte
      result = INFLATE_BADDATA;
      break;
    }

    uint8_t *dst = window + pos;
    if (distance <= pos) {
      CopyMatch(dst, length, distance);
    } else {
      // The source starts at the window's end: those bytes lie after the destination, so a forward copy
      // reads each one before it is overwritten; the rest continues from the window's start.
      unsigned atend = distance - pos;
      const uint8_t *src = window + WINDOWSIZE - atend;
      if (length <= atend) {
        memmove(dst, src, length);
      } else {
        memmove(dst, src, atend);
        CopyMatch(dst + atend, length - atend, distance);
      }
    }
    pos += length;
    if (pos >= WINDOWSIZE) {
      if (!HandOver(WINDOWSIZE)) {
        result = INFLATE_OUTPUT;
        break;
      }
      pos -= WINDOWSIZE;
      memcpy(window, window + WINDOWSIZE, pos);
    }
  }
  b.Sync();
  windowpos = pos;
  return result;
}

// Decodes a block's codes when its tables were built (`built` 0), then frees the tables.
int DecodeAndFree(HUFT *lit, unsigned litbits, HUFT *dist, unsigned distbits, int built)
{
  int r = built ? built : DecodeCodes(lit, litbits, dist, distbits);
  FreeHuffmanTable(lit);
  FreeHuffmanTable(dist);
  return r;
}

int InflateStored()
{
  DropBits(bitcount & 7);
  if (!NeedBits(32)) return INFLATE_TRUNCATED;
  unsigned length = (unsigned)(bitbuf & 0xFFFF);
  unsigned complement = (unsigned)((bitbuf >> 16) & 0xFFFF);
  DropBits(32);
  if (PaddingTaken()) return INFLATE_TRUNCATED;
  if (length != (~complement & 0xFFFF)) return INFLATE_BADDATA;

  // Whole bytes still in the bit buffer come first, then the input itself.
  while (length && bitcount >= 8) {
    if (bitcount - 8 < 8 * padding) return INFLATE_TRUNCATED;
    window[windowpos++] = (uint8_t)bitbuf;
    DropBits(8);
    length--;
    if (windowpos == WINDOWSIZE) {
      if (!HandOver(WINDOWSIZE)) return INFLATE_OUTPUT;
      windowpos = 0;
    }
  }
  if (!length) return INFLATE_OK;
  bitbuf = 0;  // empty: forget the input bits read ahead, they are copied below
  while (length) {
    if (in == inend) {
      const uint8_t *bytes = nullptr;
      size_t n = source->NextBytes(source->context, &bytes);
      if (!n) return INFLATE_TRUNCATED;
      in = bytes;
      inend = bytes + n;
    }
    size_t run = (size_t)(inend - in);
    if (run > length) run = length;
    if (run > WINDOWSIZE - windowpos) run = WINDOWSIZE - windowpos;
    memcpy(window + windowpos, in, run);
    in += run;
    windowpos += (unsigned)run;
    length -= (unsigned)run;
    if (windowpos == WINDOWSIZE) {
      if (!HandOver(WINDOWSIZE)) return INFLATE_OUTPUT;
      windowpos = 0;
    }
  }
  return INFLATE_OK;
}

int InflateFixed()
{
  uint8_t lengths[288];
  memset(lengths, 8, 144);
  memset(lengths + 144, 9, 112);
  memset(lengths + 256, 7, 24);
  memset(lengths + 280, 8, 8);
  HUFT *lit, *dist;
  unsigned litbits = 7, distbits = 5;
  int r = BuildHuffmanTable(lengths, 288, 257, lengthbase, lengthextra, &lit, &litbits, sink);
  if (r) {
    FreeHuffmanTable(lit);
    return r;
  }
  memset(lengths, 5, 30);
  r = BuildHuffmanTable(lengths, 30, 0, distancebase, distanceextra, &dist, &distbits, sink);
  // An incomplete code (codes 30 and 31 unused) is expected here.
  return DecodeAndFree(lit, litbits, dist, distbits, r > INFLATE_BADDATA ? r : INFLATE_OK);
}

// Reads the literal/length and distance code lengths of a dynamic block through the code-length code.
int ReadCodeLengths(uint8_t *lengths, unsigned count, const HUFT *table, unsigned tablebits)
{
  LOCALBITS b;
  b.Load();
  int result = INFLATE_OK;
  unsigned i = 0;
  unsigned previous = 0;
  while (i < count) {
    // A code-length code is at most 7 bits, its repeat count at most 7 more.
    const HUFT *e;
    if ((result = b.Next(table, tablebits, 14, &e)) != INFLATE_OK) break;
    unsigned symbol = e->v.base;
    if (symbol < 16) {
      lengths[i++] = (uint8_t)symbol;
      previous = symbol;
      continue;
    }
    unsigned repeat, value = 0;
    if (symbol == 16) {
      if (i == 0) {  // nothing to repeat yet
        result = INFLATE_BADDATA;
        break;
      }
      repeat = 3 + (unsigned)(b.buf & 3);
      b.Drop(2);
      value = previous;
    } else if (symbol == 17) {
      repeat = 3 + (unsigned)(b.buf & 7);
      b.Drop(3);
    } else {
      repeat = 11 + (unsigned)(b.buf & 0x7F);
      b.Drop(7);
    }
    if (i + repeat > count) {
      result = INFLATE_BADDATA;
      break;
    }
    memset(lengths + i, (int)value, repeat);
    i += repeat;
    previous = value;
  }
  b.Sync();
  return result;
}

int InflateDynamic()
{
  if (!NeedBits(14)) return INFLATE_TRUNCATED;
  unsigned nlit = 257 + (unsigned)(bitbuf & 0x1F);
  unsigned ndist = 1 + (unsigned)((bitbuf >> 5) & 0x1F);
  unsigned ncode = 4 + (unsigned)((bitbuf >> 10) & 0xF);
  DropBits(14);
  if (nlit > 286 || ndist > 30) return INFLATE_BADDATA;

  uint8_t lengths[286 + 30];
  memset(lengths, 0, 19);
  for (unsigned i = 0; i < ncode; i++) {
    if (!NeedBits(3)) return INFLATE_TRUNCATED;
    lengths[codelengthorder[i]] = (uint8_t)(bitbuf & 7);
    DropBits(3);
  }
  HUFT *table;
  unsigned tablebits = 7;
  int r = BuildHuffmanTable(lengths, 19, 19, nullptr, nullptr, &table, &tablebits, sink);
  if (r) {
    FreeHuffmanTable(table);
    return r;
  }
  r = ReadCodeLengths(lengths, nlit + ndist, table, tablebits);
  FreeHuffmanTable(table);
  if (r) return r;

  HUFT *lit, *dist;
  unsigned litbits = 9, distbits = 6;
  r = BuildHuffmanTable(lengths, nlit, 257, lengthbase, lengthextra, &lit, &litbits, sink);
  if (r) {
    FreeHuffmanTable(lit);
    return r;
  }
  // Distance lengths all 0: a block of literals only, which uses no distance code at all.
  bool nodistances = true;
  for (unsigned i = 0; i < ndist; i++) nodistances = nodistances && !lengths[nlit + i];
  if (nodistances)
    r = BuildInvalidTable(&dist, &distbits, sink);
  else
    r = BuildHuffmanTable(lengths + nlit, ndist, 0, distancebase, distanceextra, &dist, &distbits, sink);
  return DecodeAndFree(lit, litbits, dist, distbits, r);
}

int InflateBadType() { return INFLATE_BADTABLE; }

// Block decoders by block type.
int (*const blockdecoders[4])() = {InflateStored, InflateFixed, InflateDynamic, InflateBadType};

// The single run of InflateBuffer.
struct MEMORYRUN {
  const uint8_t *bytes;
  size_t count;
};

size_t NextMemoryRun(void *context, const uint8_t **bytes)
{
  MEMORYRUN *run = (MEMORYRUN *)context;
  size_t n = run->count;
  *bytes = run->bytes;
  run->count = 0;
  return n;
}

}  // namespace

int InflateMember(const INFLATESOURCE *from, const INFLATESINK *to)
{
  source = from;
  sink = to;
  bitbuf = 0;
  bitcount = 0;
  in = inend = nullptr;
  padding = 0;
  windowpos = 0;
  handedover = 0;
  bool last;
  do {
    if (!NeedBits(3)) return INFLATE_TRUNCATED;
    last = bitbuf & 1;
    unsigned type = (unsigned)(bitbuf >> 1) & 3;
    DropBits(3);
    int r = blockdecoders[type]();
    if (r) return r;
  } while (!last);
  if (PaddingTaken()) return INFLATE_TRUNCATED;
  return HandOver(windowpos) ? INFLATE_OK : INFLATE_OUTPUT;
}

int InflateBuffer(const uint8_t *bytes, size_t count, const INFLATESINK *to)
{
  MEMORYRUN run = {bytes, count};
  INFLATESOURCE from = {NextMemoryRun, &run};
  return InflateMember(&from, to);
}
