// Decoding tables of the DEFLATE decoder.
#include "zipinflatetable.h"
#include <stdlib.h>
#include <string.h>

const uint16_t lengthbase[31] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23,  27, 31,
                                 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 0, 0};
const uint8_t lengthextra[31] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, HUFT_INVALID, HUFT_INVALID};
const uint16_t distancebase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                   193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t distanceextra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t codelengthorder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
const uint32_t bitmask[17] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F, 0x007F, 0x00FF,
                              0x01FF, 0x03FF, 0x07FF, 0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};

namespace {

const unsigned LONGEST_CODE = 15;

// A table is a chain of pieces, each one allocation: a link entry, then the entries. The caller holds the
// address of the first piece's entries.
struct PIECECHAIN {
  HUFT *first;  // link entry of the first piece
  HUFT *last;   // link entry of the last piece
};

// Allocates a piece of `count` invalid entries behind its link entry and chains it; null when out of memory.
HUFT *AddPiece(PIECECHAIN *chain, unsigned count)
{
  HUFT *piece = (HUFT *)malloc(sizeof(HUFT) * (count + 1));
  if (!piece) return nullptr;
  piece[0].op = 0;
  piece[0].bits = 0;
  piece[0].v.sub = nullptr;
  for (unsigned i = 1; i <= count; i++) {
    piece[i].op = HUFT_INVALID;
    piece[i].bits = 1;
    piece[i].v.base = 0;
  }
  if (chain->last)
    chain->last->v.sub = piece;
  else
    chain->first = piece;
  chain->last = piece;
  return piece + 1;
}

void FreeChain(HUFT *link)
{
  while (link) {
    HUFT *next = link->v.sub;
    free(link);
    link = next;
  }
}

int OutOfMemory(PIECECHAIN *chain, const INFLATESINK *sink)
{
  FreeChain(chain->first);
  if (sink && sink->ReportLine) sink->ReportLine(sink->context, "Memory error");
  return INFLATE_NOMEMORY;
}

// The code's bits in the order the input delivers them (least significant first).
unsigned ReverseBits(unsigned code, unsigned length)
{
  unsigned reversed = 0;
  for (unsigned i = 0; i < length; i++) {
    reversed = (reversed << 1) | (code & 1);
    code >>= 1;
  }
  return reversed;
}

HUFT SymbolEntry(unsigned symbol, unsigned bits, unsigned simple, const uint16_t *base, const uint8_t *extra)
{
  HUFT e;
  e.bits = (uint8_t)bits;
  if (symbol < simple) {
    e.op = symbol == 256 ? HUFT_ENDOFBLOCK : HUFT_LITERAL;
    e.v.base = symbol;
  } else {
    e.op = extra[symbol - simple];
    e.v.base = base[symbol - simple];
  }
  return e;
}

// Writes an entry at every index whose low `bits` bits are `low`, in a table of 2^tablebits entries.
void Replicate(HUFT *table, unsigned tablebits, unsigned low, unsigned bits, HUFT e)
{
  for (unsigned i = low; i < (1u << tablebits); i += 1u << bits) table[i] = e;
}

}  // namespace

int BuildHuffmanTable(const uint8_t *lengths, unsigned n, unsigned simple, const uint16_t *base,
                      const uint8_t *extra, HUFT **table, unsigned *width, const INFLATESINK *sink)
{
  *table = nullptr;
  unsigned count[LONGEST_CODE + 1] = {0};
  for (unsigned i = 0; i < n; i++) count[lengths[i]]++;
  if (count[0] == n) return INFLATE_BADTABLE;

  unsigned shortest = 1, longest = LONGEST_CODE;
  while (!count[shortest]) shortest++;
  while (!count[longest]) longest--;
  unsigned w = *width;
  if (w > longest) w = longest;
  if (w < shortest) w = shortest;

  // The codes must fit the code space; what is left over makes the code incomplete.
  int left = 1;
  for (unsigned len = 1; len <= LONGEST_CODE; len++) {
    left = (left << 1) - (int)count[len];
    if (left < 0) return INFLATE_BADTABLE;
  }

  // Symbols sorted by code length, in symbol order within a length: the order of the canonical codes.
  unsigned start[LONGEST_CODE + 2];
  start[1] = 0;
  for (unsigned len = 1; len <= LONGEST_CODE; len++) start[len + 1] = start[len] + count[len];
  uint16_t sorted[320];
  for (unsigned sym = 0; sym < n; sym++)
    if (lengths[sym]) sorted[start[lengths[sym]]++] = (uint16_t)sym;

  PIECECHAIN chain = {nullptr, nullptr};
  HUFT *primary = AddPiece(&chain, 1u << w);
  if (!primary) return OutOfMemory(&chain, sink);

  unsigned remaining[LONGEST_CODE + 1];
  memcpy(remaining, count, sizeof remaining);
  HUFT *sub = nullptr;
  unsigned sublow = ~0u, subbits = 0;
  unsigned code = 0, next = 0;
  for (unsigned len = 1; len <= longest; len++, code <<= 1) {
    for (unsigned k = 0; k < count[len]; k++, code++) {
      unsigned symbol = sorted[next++];
      unsigned reversed = ReverseBits(code, len);
      if (len <= w) {
        Replicate(primary, w, reversed, len, SymbolEntry(symbol, len, simple, base, extra));
      } else {
        unsigned low = reversed & bitmask[w];
        if (low != sublow) {
          // A new sub-table: it grows while the codes still to come do not fill its part of the code space.
          subbits = len - w;
          int space = 1 << subbits;
          while (w + subbits < longest) {
            space -= (int)remaining[w + subbits];
            if (space <= 0) break;
            subbits++;
            space <<= 1;
          }
          sub = AddPiece(&chain, 1u << subbits);
          if (!sub) return OutOfMemory(&chain, sink);
          primary[low].op = (uint8_t)(HUFT_SUBTABLE + subbits);
          primary[low].bits = (uint8_t)w;
          primary[low].v.sub = sub;
          sublow = low;
        }
        Replicate(sub, subbits, reversed >> w, len - w, SymbolEntry(symbol, len - w, simple, base, extra));
      }
      remaining[len]--;
    }
  }

  *table = primary;
  *width = w;
  return left > 0 && longest != 1 ? INFLATE_BADDATA : INFLATE_OK;
}

int BuildInvalidTable(HUFT **table, unsigned *width, const INFLATESINK *sink)
{
  PIECECHAIN chain = {nullptr, nullptr};
  *table = AddPiece(&chain, 2);
  *width = 1;
  return *table ? INFLATE_OK : OutOfMemory(&chain, sink);
}

void FreeHuffmanTable(HUFT *table)
{
  if (table) FreeChain(table - 1);
}
