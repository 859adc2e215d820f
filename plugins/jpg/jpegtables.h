// The example quantization and Huffman tables of the JPEG standard, which baseline files use.
#pragma once
#include <windows.h>

namespace jpeg {

// Quantization tables in natural (row by row) order.
extern const BYTE lumaQuant[64];
extern const BYTE chromaQuant[64];

// A Huffman table as stored in a file: the number of codes of each length 1..16, then the symbols.
struct HUFFTABLE {
  BYTE counts[16];
  const BYTE *symbols;
  unsigned symbolCount;
};
extern const HUFFTABLE lumaDc, lumaAc, chromaDc, chromaAc;

} // namespace jpeg
