// The installer's DEFLATE decoder on streams of RFC 1951: hand-made blocks with exact codes, and zlib's
// own streams. Every case is also given to zlib's inflate, which must accept or refuse it alike.
#include <gtest/gtest.h>
#include <zlib.h>
#include <random>
#include <string>
#include <vector>
#include "archive/zipinflate.h"
#include "deflatewriter.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Sink callback that appends each run of decoded bytes to the vector given as context. It returns
// false once the total would pass 64 MiB (67,108,864 bytes), so a decoder that runs on is stopped
// instead of filling memory.
bool Collect(void *context, const uint8_t *bytes, size_t count)
{
  Bytes *out = (Bytes *)context;
  if (out->size() + count > (64u << 20)) return false;
  out->insert(out->end(), bytes, bytes + count);
  return true;
}

// Clears the output first, so after a failure it holds only what was decoded before the failure.
// The whole stream is given as one buffer, and the decoder's result code is returned unchanged.
int Inflate(const Bytes &stream, Bytes *out)
{
  out->clear();
  INFLATESINK sink = {Collect, nullptr, out};
  return InflateBuffer(stream.data(), stream.size(), &sink);
}

// The same stream delivered one byte per run.
struct BYTERUNS {
  const Bytes *stream;
  size_t next;
};
// Source callback that hands out the stream one byte per call by pointing into the vector. It
// returns 0 once every byte has been given.
size_t NextByte(void *context, const uint8_t **bytes)
{
  BYTERUNS *r = (BYTERUNS *)context;
  if (r->next >= r->stream->size()) return 0;
  *bytes = r->stream->data() + r->next++;
  return 1;
}
// Decodes through InflateMember with one-byte runs, so each read of input crosses a run boundary.
// The test requires the same result and output as Inflate.
int InflateByBytes(const Bytes &stream, Bytes *out)
{
  out->clear();
  BYTERUNS runs = {&stream, 0};
  INFLATESOURCE source = {NextByte, &runs};
  INFLATESINK sink = {Collect, nullptr, out};
  return InflateMember(&source, &sink);
}

// Reference decoder: zlib's inflate on a raw stream, with only Z_STREAM_END counted as success. A
// truncated or damaged stream therefore returns false, even though the bytes produced so far are
// still copied out.
bool ZlibInflate(const Bytes &stream, Bytes *out)
{
  // Static, so the 8 MiB buffer is allocated once and reused; the largest expected output (190,000
  // bytes) fits in it.
  static Bytes space(8u << 20);
  z_stream z = {};
  // Window bits of -15 select a raw DEFLATE stream with a 32 KiB window, with no zlib header or
  // checksum.
  inflateInit2(&z, -15);
  z.next_in = (Bytef *)stream.data();
  z.avail_in = (uInt)stream.size();
  z.next_out = space.data();
  z.avail_out = (uInt)space.size();
  int r = inflate(&z, Z_FINISH);
  out->assign(space.begin(), space.begin() + z.total_out);
  inflateEnd(&z);
  return r == Z_STREAM_END;
}

// Raw DEFLATE of the data at the given level and strategy. The buffer is deflateBound plus 16
// spare bytes, so a single Z_FINISH call completes; it is then cut to total_out.
Bytes Deflate(const Bytes &data, int level, int strategy)
{
  z_stream z = {};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
  Bytes out(deflateBound(&z, (uLong)data.size()) + 16);
  z.next_in = (Bytef *)data.data();
  z.avail_in = (uInt)data.size();
  z.next_out = out.data();
  z.avail_out = (uInt)out.size();
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Copies byte by byte, as a decoder must, so a distance shorter than the length repeats bytes made
// by this same copy. For example, "xy" with length 3 and distance 2 gives "xyxyx". Distance must
// be between 1 and the current size.
void Match(Bytes *out, unsigned length, unsigned distance)
{
  for (unsigned i = 0; i < length; i++) out->push_back((*out)[out->size() - distance]);
}

Bytes Text(const char *s) { return Bytes(s, s + strlen(s)); }

// Deterministic for a given seed; each byte is the low 8 bits of one mt19937 draw.
Bytes RandomBytes(size_t n, unsigned seed)
{
  std::mt19937 rng(seed);
  Bytes b(n);
  for (uint8_t &x : b) x = (uint8_t)rng();
  return b;
}

struct CASE {
  std::string name;
  Bytes stream;
  // The code both Inflate and InflateByBytes must return; zlib must accept exactly when this is
  // INFLATE_OK.
  int result;
  Bytes output;  // when result is INFLATE_OK
};

typedef DeflateWriter::CLSYMBOL CL;

// Literal/length lengths for a small dynamic code: 'a' and 'b', end of block, length codes 257 and 258.
std::vector<unsigned> SmallLiteralCode(std::vector<std::pair<unsigned, unsigned>> symbols, unsigned nlit = 259)
{
  // One length per symbol, with zero meaning the symbol is absent. The default of 259 entries
  // reaches up to length code 258.
  std::vector<unsigned> l(nlit, 0);
  for (auto s : symbols) l[s.first] = s.second;
  return l;
}

// A dynamic block with the given code lengths sending `symbols` (literal/length, then for lengths the
// extra bits value and the distance symbol and its extra bits value).
struct SYM {
  // The distance symbol is read only when lit is above 256.
  unsigned lit, dist = 0;
};
// The code lengths are sent as plain lengths under the writer's code-length code, then each symbol
// with its canonical code. No extra bits are ever written, which holds only for length codes 257
// and 258 and distance symbols 0 and 1 (distances 1 and 2).
Bytes Dynamic(const std::vector<unsigned> &lit, const std::vector<unsigned> &dist, const std::vector<SYM> &symbols)
{
  DeflateWriter w;
  w.DynamicHeader(true, (unsigned)lit.size(), (unsigned)dist.size(), DeflateWriter::CodeLengthCode(),
                  DeflateWriter::Plain(lit, dist));
  std::vector<uint32_t> lc = DeflateWriter::Canonical(lit), dc = DeflateWriter::Canonical(dist);
  for (const SYM &s : symbols) {
    w.Code(lc[s.lit], lit[s.lit]);
    if (s.lit > 256) w.Code(dc[s.dist], dist[s.dist]);  // length codes 257 and 258 have no extra bits
  }
  return w.Finish();
}

std::vector<CASE> Cases()
{
  std::vector<CASE> cases;
  {
    DeflateWriter w;
    w.Stored(true, Text("hello"));
    cases.push_back({"stored block", w.Finish(), INFLATE_OK, Text("hello")});
  }
  {
    DeflateWriter w;
    w.Stored(false, Bytes());
    w.Stored(true, Bytes());
    cases.push_back({"stored blocks of 0 bytes", w.Finish(), INFLATE_OK, Bytes()});
  }
  {
    DeflateWriter w;
    w.Stored(true, Text("hello"), 1);
    // The stored block's length and its complement disagree, which must be refused as bad data
    // rather than read as a length.
    cases.push_back({"stored length whose complement is wrong", w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  {
    DeflateWriter w;
    // Final block, type 1 (fixed codes); literal 256 below ends it.
    w.Header(true, 1);
    for (char c : std::string("abc")) w.FixedLiteral((uint8_t)c);
    w.FixedLiteral(200);
    w.FixedLiteral(256);
    Bytes expect = Text("abc");
    expect.push_back(200);
    cases.push_back({"fixed block of literals", w.Finish(), INFLATE_OK, expect});
  }
  {
    // Every match length 3..258 (each length code with each of its extra values), distance 2.
    DeflateWriter w;
    w.Header(true, 1);
    w.FixedLiteral('x');
    w.FixedLiteral('y');
    Bytes expect = Text("xy");
    // Distance 2 is valid from the first match on, because "xy" is already output.
    for (unsigned length = 3; length <= 258; length++) {
      w.FixedMatch(length, 2);
      Match(&expect, length, 2);
    }
    w.FixedLiteral(256);
    cases.push_back({"every length code and extra value", w.Finish(), INFLATE_OK, expect});
  }
  {
    // Distances 1..9 overlap a match of 40; 1 repeats one byte 258 times.
    DeflateWriter w;
    w.Header(true, 1);
    Bytes expect = Text("0123456789");
    for (char c : expect) w.FixedLiteral((uint8_t)c);
    for (unsigned d = 1; d <= 9; d++) {
      w.FixedMatch(40, d);
      Match(&expect, 40, d);
    }
    w.FixedMatch(258, 1);
    Match(&expect, 258, 1);
    w.FixedLiteral(256);
    cases.push_back({"overlapping copies", w.Finish(), INFLATE_OK, expect});
  }
  {
    // The longest distance, then matches whose source and destination cross the window's wrap point.
    Bytes first = RandomBytes(32768 - 100, 7), expect = first;
    DeflateWriter w;
    w.Stored(false, Bytes(first.begin(), first.begin() + 30000));
    w.Stored(false, Bytes(first.begin() + 30000, first.end()));
    w.Header(true, 1);
    // The stored blocks give 32,668 bytes, so this match brings the output to 32,926, past 32,768.
    // That is what makes the distance of 32768 below valid.
    w.FixedMatch(258, 1000);  // destination runs over the window's end
    Match(&expect, 258, 1000);
    for (unsigned i = 0; i < 100; i++) {
      w.FixedMatch(258, 32768);  // the longest distance; the source wraps too
      Match(&expect, 258, 32768);
    }
    w.FixedMatch(200, 300);
    Match(&expect, 200, 300);
    w.FixedLiteral(256);
    cases.push_back({"longest distance and window wrap", w.Finish(), INFLATE_OK, expect});
  }
  {
    DeflateWriter w;
    w.Header(true, 1);
    w.FixedLiteral('a');
    w.FixedMatch(5, 2);  // one byte of output so far
    w.FixedLiteral(256);
    // A distance of 2 with one byte of output reaches before the start, so it is bad data.
    cases.push_back({"distance before the member's start", w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  for (unsigned symbol : {286u, 287u}) {
    DeflateWriter w;
    w.Header(true, 1);
    w.FixedLiteral('a');
    w.FixedLiteral(symbol);
    // Zero padding, so the refusal comes from the symbol itself and not from running out of input.
    w.Bits(0, 16);
    cases.push_back({"invalid length code " + std::to_string(symbol), w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  for (unsigned code : {30u, 31u}) {
    DeflateWriter w;
    w.Header(true, 1);
    w.FixedLiteral('a');
    w.FixedLiteral(257);
    // Fixed distance codes are 5 bits wide, so codes 30 and 31 can be written but name no
    // distance.
    w.Code(code, 5);
    w.Bits(0, 16);
    cases.push_back({"invalid distance code " + std::to_string(code), w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  {
    DeflateWriter w;
    w.Header(true, 3);
    w.Bits(0, 16);
    // Type 3 is reserved; the decoder reports it as a bad table.
    cases.push_back({"block type 3", w.Finish(), INFLATE_BADTABLE, Bytes()});
  }

  // Dynamic blocks with chosen codes: 'a' 'b' end-of-block and the length codes 257 (3) and 258 (4).
  const auto ab = SmallLiteralCode({{'a', 2}, {'b', 2}, {256, 2}, {257, 3}, {258, 3}});
  // "ab", then length 3 at distance 2 gives "ababa", then length 4 at distance 1 adds "aaaa".
  cases.push_back({"dynamic block", Dynamic(ab, {1, 1}, {{'a'}, {'b'}, {257, 1}, {258, 0}, {256}}), INFLATE_OK,
                   Text("ababaaaaa")});
  cases.push_back({"single distance code of length 1", Dynamic(ab, {1}, {{'a'}, {258, 0}, {256}}), INFLATE_OK,
                   Text("aaaaa")});
  // One distance length of 0: no distance code at all, which is allowed when only literals follow.
  cases.push_back({"no distance codes (literals only)",
                   Dynamic(SmallLiteralCode({{'a', 1}, {256, 1}}, 257), {0}, {{'a'}, {'a'}, {256}}), INFLATE_OK,
                   Text("aa")});
  // Two codes of length 2 fill only half the code space; this incomplete code is refused as bad
  // data.
  cases.push_back({"incomplete literal/length code",
                   Dynamic(SmallLiteralCode({{'a', 2}, {256, 2}}, 257), {1}, {{'a'}, {256}}), INFLATE_BADDATA,
                   Bytes()});
  // Three codes of length 1 claim 3/2 of the code space; over-subscribed codes are refused as a
  // bad table.
  cases.push_back({"over-subscribed literal/length code",
                   Dynamic(SmallLiteralCode({{'a', 1}, {'b', 1}, {256, 1}}, 257), {1}, {{'a'}, {256}}),
                   INFLATE_BADTABLE, Bytes()});
  // Distance lengths 2, 0, 2 fill half the space, so the code is incomplete.
  cases.push_back({"incomplete distance code", Dynamic(ab, {2, 0, 2}, {{'a'}, {256}}), INFLATE_BADDATA, Bytes()});
  {
    DeflateWriter w;
    std::vector<unsigned> bad(19, 0);
    bad[0] = bad[1] = bad[2] = 1;
    w.DynamicHeader(true, 257, 1, bad, {});
    w.Bits(0, 32);
    cases.push_back({"over-subscribed code-length code", w.Finish(), INFLATE_BADTABLE, Bytes()});
  }
  {
    DeflateWriter w;
    // Repeat code 16 copies the previous length, but none has been sent yet.
    w.DynamicHeader(true, 257, 1, DeflateWriter::CodeLengthCode(), {{16, 0}});
    w.Bits(0, 32);
    cases.push_back({"repeat with no length before it", w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  {
    DeflateWriter w;
    // 257 + 1 = 258 lengths are expected. One length plus two zero runs of 11 + 127 = 138 each
    // makes 277, which overruns them.
    w.DynamicHeader(true, 257, 1, DeflateWriter::CodeLengthCode(), {{1, 0}, {18, 127}, {18, 127}});
    w.Bits(0, 32);
    cases.push_back({"repeat past the code lengths", w.Finish(), INFLATE_BADDATA, Bytes()});
  }
  // 287 literal/length codes or 31 distance codes exceed the limits of 286 and 30 that the header
  // fields can still express.
  for (auto counts : {std::pair<unsigned, unsigned>{287, 1}, {257, 31}}) {
    DeflateWriter w;
    w.Header(true, 2);
    w.Bits(counts.first - 257, 5);
    w.Bits(counts.second - 1, 5);
    // HCLEN of 15 means all 19 code-length lengths follow, as zeros from the padding.
    w.Bits(15, 4);
    w.Bits(0, 64);
    cases.push_back({"dynamic header with " + std::to_string(counts.first) + " and " +
                         std::to_string(counts.second) + " codes",
                     w.Finish(), INFLATE_BADDATA, Bytes()});
  }

  // zlib's own streams: dynamic, fixed and stored blocks, at several levels.
  Bytes text;
  // Index i % 44 includes the string's terminating zero byte. Every 1000th byte has its low bit
  // flipped, so the repeats are not perfectly regular.
  for (int i = 0; i < 20000; i++) text.push_back("the quick brown fox jumps over the lazy dog"[i % 44] ^ (i % 1000 == 0));
  // Random bytes first, then the text, then a 70,000-byte run of 'z': 190,000 bytes in total.
  Bytes mixed = RandomBytes(100000, 3);
  mixed.insert(mixed.end(), text.begin(), text.end());
  mixed.insert(mixed.end(), 70000, 'z');
  struct {
    const char *name;
    int level, strategy;
  } zlibs[] = {{"zlib default", -1, Z_DEFAULT_STRATEGY}, {"zlib fixed", 6, Z_FIXED},
               {"zlib stored", 0, Z_DEFAULT_STRATEGY},   {"zlib fastest", 1, Z_DEFAULT_STRATEGY},
               {"zlib huffman only", 6, Z_HUFFMAN_ONLY}, {"zlib runs", 9, Z_RLE}};
  for (auto &z : zlibs) cases.push_back({z.name, Deflate(mixed, z.level, z.strategy), INFLATE_OK, mixed});
  return cases;
}

TEST(InflateTest, DecodesEachCaseAsRfc1951AndZlibDo)
{
  for (const CASE &c : Cases()) {
    SCOPED_TRACE(c.name);
    Bytes out, bybytes, theirs;
    int result = Inflate(c.stream, &out);
    EXPECT_EQ(c.result, result);
    if (c.result == INFLATE_OK) {
      EXPECT_TRUE(out == c.output) << out.size() << " bytes, expected " << c.output.size();
    }
    // Runs of one byte (the reader gives runs of its buffer) change nothing.
    EXPECT_EQ(result, InflateByBytes(c.stream, &bybytes));
    if (result == INFLATE_OK) {
      EXPECT_TRUE(bybytes == out);
    }
    // Only acceptance is compared with zlib, since zlib has no distinct error codes of this
    // decoder.
    EXPECT_EQ(result == INFLATE_OK, ZlibInflate(c.stream, &theirs));
  }
}

TEST(InflateTest, EveryTruncationFailsWithoutRunningOn)
{
  // A stream cut anywhere is refused; the decoder never goes on producing bytes from nothing.
  Bytes data = RandomBytes(3000, 11);
  for (int i = 0; i < 20000; i++) data.push_back("abcabd"[i % 6]);
  for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
    Bytes stream = Deflate(data, 6, strategy), out;
    // Every proper prefix, from the empty one up to one byte short of the whole stream.
    for (size_t cut = 0; cut < stream.size(); cut++) {
      Bytes part(stream.begin(), stream.begin() + cut);
      int result = Inflate(part, &out);
      ASSERT_NE(INFLATE_OK, result) << "cut at " << cut;
      // A prefix may never yield more bytes than the whole stream encodes.
      ASSERT_LE(out.size(), data.size());
      Bytes theirs;
      ASSERT_FALSE(ZlibInflate(part, &theirs));
    }
    EXPECT_EQ(INFLATE_OK, Inflate(stream, &out));
    EXPECT_TRUE(out == data);
  }
}

TEST(InflateTest, InputThatEndsBeforeTheFinalBlockIsTruncated)
{
  // A complete block that is not the final one, then nothing: the next header would come from beyond
  // the end.
  DeflateWriter w;
  w.Header(false, 1);
  w.FixedLiteral('a');
  w.FixedLiteral(256);
  Bytes out;
  EXPECT_EQ(INFLATE_TRUNCATED, Inflate(w.Finish(), &out));
  // Stored data shorter than its length.
  DeflateWriter s;
  s.Stored(true, RandomBytes(1000, 2));
  Bytes stored = s.Finish();
  // The stored block's header claims 1,000 bytes, but fewer follow.
  stored.resize(500);
  EXPECT_EQ(INFLATE_TRUNCATED, Inflate(stored, &out));
  // An empty input is truncated too, not bad data.
  EXPECT_EQ(INFLATE_TRUNCATED, Inflate(Bytes(), &out));
}

TEST(InflateTest, BytesAfterTheFinalBlockAreLeftAlone)
{
  Bytes data = Text("trailing bytes do not matter"), out;
  Bytes stream = Deflate(data, 6, Z_DEFAULT_STRATEGY);
  // Twelve bytes after the final block are not read as another block.
  stream.insert(stream.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(INFLATE_OK, Inflate(stream, &out));
  EXPECT_TRUE(out == data);
}

TEST(InflateTest, StopsWhenTheOutputRefusesBytes)
{
  Bytes data = RandomBytes(200000, 5), seen;
  Bytes stream = Deflate(data, 6, Z_DEFAULT_STRATEGY);
  int calls = 0;
  struct REFUSE {
    int *calls;
  } refuse = {&calls};
  // The sink accepts its first run and refuses its second. A count of exactly 2 shows the decoder
  // stops with INFLATE_OUTPUT and does not call the sink again after the refusal.
  INFLATESINK sink = {[](void *c, const uint8_t *, size_t) { return ++*((REFUSE *)c)->calls < 2; }, nullptr, &refuse};
  EXPECT_EQ(INFLATE_OUTPUT, InflateBuffer(stream.data(), stream.size(), &sink));
  EXPECT_EQ(2, calls);
}

}  // namespace
