// Writes DEFLATE streams bit by bit, for tests that need exact blocks: stored, fixed and dynamic blocks
// with hand-picked code lengths, symbols and extra bits.
#pragma once
#include <stdint.h>
#include <vector>

class DeflateWriter {
public:
  // n bits of value, least significant first (headers, extra bits).
  void Bits(uint32_t value, unsigned n)
  {
    for (unsigned i = 0; i < n; i++) Bit((value >> i) & 1);
  }
  // A Huffman code of n bits, most significant first.
  void Code(uint32_t code, unsigned n)
  {
    for (unsigned i = n; i-- > 0;) Bit((code >> i) & 1);
  }
  void AlignToByte()
  {
    while (used_) Bit(0);
  }
  void Byte(uint8_t b)
  {
    AlignToByte();
    bytes_.push_back(b);
  }

  // Block header: final bit and type (0 stored, 1 fixed, 2 dynamic, 3 invalid).
  void Header(bool final, unsigned type)
  {
    Bits(final, 1);
    Bits(type, 2);
  }
  void Stored(bool final, const std::vector<uint8_t> &data, uint16_t complement_xor = 0)
  {
    Header(final, 0);
    AlignToByte();
    uint16_t len = (uint16_t)data.size();
    Bits(len, 16);
    Bits((uint16_t)~len ^ complement_xor, 16);
    for (uint8_t b : data) Byte(b);
  }

  // Fixed-code symbols.
  void FixedLiteral(unsigned symbol)  // 0..287
  {
    if (symbol < 144) Code(0x30 + symbol, 8);
    else if (symbol < 256) Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) Code(symbol - 256, 7);
    else Code(0xC0 + symbol - 280, 8);
  }
  void FixedMatch(unsigned length, unsigned distance)
  {
    unsigned symbol, extra, extrabits;
    LengthCode(length, &symbol, &extra, &extrabits);
    FixedLiteral(symbol);
    Bits(extra, extrabits);
    DistanceCode(distance, &symbol, &extra, &extrabits);
    Code(symbol, 5);
    Bits(extra, extrabits);
  }

  static void LengthCode(unsigned length, unsigned *symbol, unsigned *extra, unsigned *extrabits)
  {
    static const unsigned base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    unsigned i = 28;
    while (base[i] > length) i--;
    if (length == 258) i = 28;
    *symbol = 257 + i;
    *extrabits = i < 8 || i == 28 ? 0 : (i - 4) / 4;
    *extra = length - base[i];
  }
  static void DistanceCode(unsigned distance, unsigned *symbol, unsigned *extra, unsigned *extrabits)
  {
    unsigned i = 29;
    while (DistanceBase(i) > distance) i--;
    *symbol = i;
    *extrabits = i < 4 ? 0 : (i - 2) / 2;
    *extra = distance - DistanceBase(i);
  }
  static unsigned DistanceBase(unsigned i)
  {
    if (i < 4) return i + 1;
    unsigned extra = (i - 2) / 2;
    return (1u << (extra + 1)) + 1 + ((i & 1) << extra);
  }

  // Canonical codes for a list of code lengths (0: no code).
  static std::vector<uint32_t> Canonical(const std::vector<unsigned> &lengths)
  {
    unsigned count[16] = {0};
    for (unsigned l : lengths) count[l]++;
    count[0] = 0;
    uint32_t next[16] = {0}, code = 0;
    for (unsigned l = 1; l < 16; l++) next[l] = code = (code + count[l - 1]) << 1;
    std::vector<uint32_t> codes(lengths.size());
    for (size_t i = 0; i < lengths.size(); i++)
      if (lengths[i]) codes[i] = next[lengths[i]]++;
    return codes;
  }

  // Dynamic block header. `codelengths` are the 19 lengths of the code-length code; `sequence` is the
  // code-length symbols to send, each with its extra bits value (for 16, 17 and 18).
  struct CLSYMBOL {
    unsigned symbol, extra;
  };
  void DynamicHeader(bool final, unsigned nlit, unsigned ndist, const std::vector<unsigned> &codelengths,
                     const std::vector<CLSYMBOL> &sequence)
  {
    static const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    Header(final, 2);
    Bits(nlit - 257, 5);
    Bits(ndist - 1, 5);
    Bits(19 - 4, 4);
    for (unsigned i = 0; i < 19; i++) Bits(codelengths[order[i]], 3);
    std::vector<uint32_t> codes = Canonical(codelengths);
    for (const CLSYMBOL &s : sequence) {
      Code(codes[s.symbol], codelengths[s.symbol]);
      if (s.symbol == 16) Bits(s.extra, 2);
      if (s.symbol == 17) Bits(s.extra, 3);
      if (s.symbol == 18) Bits(s.extra, 7);
    }
  }
  // A complete code-length code: 4 bits for 13 symbols, 5 bits for the other 6.
  static std::vector<unsigned> CodeLengthCode()
  {
    std::vector<unsigned> l(19, 4);
    for (unsigned s : {13u, 14u, 15u, 16u, 17u, 18u}) l[s] = 5;
    return l;
  }
  // The plain sequence sending each length as itself.
  static std::vector<CLSYMBOL> Plain(const std::vector<unsigned> &lit, const std::vector<unsigned> &dist)
  {
    std::vector<CLSYMBOL> s;
    for (unsigned l : lit) s.push_back({l, 0});
    for (unsigned l : dist) s.push_back({l, 0});
    return s;
  }

  const std::vector<uint8_t> &Finish()
  {
    AlignToByte();
    return bytes_;
  }

private:
  void Bit(unsigned b)
  {
    if (!used_) bytes_.push_back(0);
    bytes_.back() |= (uint8_t)(b << used_);
    used_ = (used_ + 1) & 7;
  }
  std::vector<uint8_t> bytes_;
  unsigned used_ = 0;
};
