// Decoding tables of the DEFLATE decoder: table entries, the base and extra-bit lists, and the builder
// that turns a list of code lengths into a primary table with sub-tables for the longer codes.
#pragma once
#include <stdint.h>
#include "zipinflate.h"

// One decoding-table entry: what the next bits of the input mean.
#pragma pack(push, 1)
struct HUFT {
  uint8_t op;    // 0..13: a length or distance code with that many extra bits; 15 end of block; 16 literal;
                 // 17..32: the entry points to a sub-table indexed by the next (op - 16) bits; 99 invalid
  uint8_t bits;  // bits of the code taken at this level
  union {
    uint32_t base;  // the literal byte, or the base length or distance
    HUFT *sub;      // the sub-table (op 17..32), or the next piece (in a piece's link entry)
  } v;
};
#pragma pack(pop)
static_assert(sizeof(void *) != 4 || sizeof(HUFT) == 6, "a table entry is 6 bytes on 32-bit Windows");

enum { HUFT_ENDOFBLOCK = 15, HUFT_LITERAL = 16, HUFT_SUBTABLE = 16, HUFT_INVALID = 99 };

// Codes 257 to 287 of the literal/length alphabet (286 and 287 invalid), distance codes 0 to 29.
extern const uint16_t lengthbase[31];
extern const uint8_t lengthextra[31];
extern const uint16_t distancebase[30];
extern const uint8_t distanceextra[30];
// The order in which a dynamic block lists the lengths of the code-length code.
extern const uint8_t codelengthorder[19];
// bitmask[n] keeps the n low bits.
extern const uint32_t bitmask[17];

// Builds a decoding table from n code lengths (0 to 15). Symbols below `simple` are literals (256 the end
// of block); the others take base and extra bits from the lists, indexed by symbol - simple. *width is the
// wanted lookup width on entry and the one used on return. Results: 0 a complete code (or a single code of
// length 1); 1 an incomplete code, table built; 2 over-subscribed or all lengths 0, no table; 3 no memory
// ("Memory error" is sent to the sink's line), no table.
int BuildHuffmanTable(const uint8_t *lengths, unsigned n, unsigned simple, const uint16_t *base,
                      const uint8_t *extra, HUFT **table, unsigned *width, const INFLATESINK *sink);

// A table in which every code is invalid: the distance table of a block that uses no distances.
int BuildInvalidTable(HUFT **table, unsigned *width, const INFLATESINK *sink);

// Frees a table with all its pieces; null is ignored.
void FreeHuffmanTable(HUFT *table);
