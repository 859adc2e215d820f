// Benchmark of the installer's DEFLATE decoder against zlib's inflate, natively: both decode every
// deflated member of one archive (written by mkpayload) in the same run, in alternating rounds; the
// best round of each counts. Prints the times and the ratio ours / zlib (goal: at most 1.0).
//   bench_installer ARCHIVE [ROUNDS]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>
#include "archive/zipinflate.h"

namespace {

struct MEMBER {
  // data points into the archive vector, which must outlive the member; the two sizes come from
  // the central directory.
  const uint8_t *data;
  size_t compressed, size;
};

unsigned Get16(const uint8_t *p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// The deflated members, from the central directory of a well-formed archive.
bool ListMembers(const std::vector<uint8_t> &zip, std::vector<MEMBER> *members)
{
  // 22 bytes is the fixed length of the end record without its comment.
  if (zip.size() < 22) return false;
  size_t end = zip.size() - 22;
  while (end > 0 && Get32(&zip[end]) != 0x06054B50) end--;
  // Reached when the scan stopped at 0 without a match.
  if (Get32(&zip[end]) != 0x06054B50) return false;
  // Offset 10 holds the total entry count and offset 16 the start of the central directory.
  unsigned count = Get16(&zip[end + 10]);
  size_t p = Get32(&zip[end + 16]);
  for (unsigned i = 0; i < count; i++) {
    if (p + 46 > zip.size() || Get32(&zip[p]) != 0x02014B50) return false;
    size_t local = Get32(&zip[p + 42]);
    if (local + 30 > zip.size()) return false;
    // Data follows the 30-byte local header and the local name and extra fields, whose lengths can
    // differ from the central ones.
    size_t data = local + 30 + Get16(&zip[local + 26]) + Get16(&zip[local + 28]);
    MEMBER m = {zip.data() + data, Get32(&zip[p + 20]), Get32(&zip[p + 24])};
    if (data + m.compressed > zip.size()) return false;
    // Only method 8, deflate, is kept, but p advances past every entry.
    if (Get16(&zip[p + 10]) == 8) members->push_back(m);
    // The next central header follows this one's name, extra field and comment.
    p += 46 + Get16(&zip[p + 28]) + Get16(&zip[p + 30]) + Get16(&zip[p + 32]);
  }
  return true;
}

struct OUTPUT {
  uint8_t *next, *end;
};

// Refusing bytes beyond the member's declared size makes an overlong stream fail instead of
// overrunning the next member's output.
bool Take(void *context, const uint8_t *bytes, size_t count)
{
  OUTPUT *o = (OUTPUT *)context;
  if (count > (size_t)(o->end - o->next)) return false;
  memcpy(o->next, bytes, count);
  o->next += count;
  return true;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One round of our decoder over every member; -1 on a failure.
double RoundOurs(const std::vector<MEMBER> &members, std::vector<uint8_t> *out)
{
  auto start = std::chrono::steady_clock::now();
  uint8_t *p = out->data();
  for (const MEMBER &m : members) {
    OUTPUT o = {p, p + m.size};
    INFLATESINK sink = {Take, nullptr, &o};
    // Also fails when the decoder stopped short of the declared size.
    if (InflateBuffer(m.data, m.compressed, &sink) != INFLATE_OK || o.next != p + m.size) return -1;
    p += m.size;
  }
  return Seconds(start);
}

double RoundZlib(const std::vector<MEMBER> &members, std::vector<uint8_t> *out)
{
  auto start = std::chrono::steady_clock::now();
  z_stream z = {};
  // A window-bits value of -15 selects raw deflate with no zlib header, as the archive members are
  // stored.
  if (inflateInit2(&z, -15) != Z_OK) return -1;
  uint8_t *p = out->data();
  for (const MEMBER &m : members) {
    // Resetting reuses one stream's allocations for every member.
    inflateReset(&z);
    z.next_in = (Bytef *)m.data;
    z.avail_in = (uInt)m.compressed;
    z.next_out = p;
    z.avail_out = (uInt)m.size;
    // The comma expression releases the stream before returning -1.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.avail_out) return inflateEnd(&z), -1;
    p += m.size;
  }
  inflateEnd(&z);
  return Seconds(start);
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 2) {
    fprintf(stderr, "usage: bench_installer ARCHIVE [ROUNDS]\n");
    return 2;
  }
  int rounds = argc > 2 ? atoi(argv[2]) : 5;
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<MEMBER> members;
  if (!ListMembers(zip, &members) || members.empty()) {
    fprintf(stderr, "bench_installer: %s is not an archive of deflated members\n", argv[1]);
    return 1;
  }
  size_t packed = 0, total = 0;
  for (const MEMBER &m : members) packed += m.compressed, total += m.size;

  std::vector<uint8_t> ours(total), theirs(total);
  double best[2] = {1e30, 1e30};
  for (int r = 0; r < rounds; r++) {
    // Both decoders run once in each round, in the same order, so each sees the same conditions.
    double a = RoundOurs(members, &ours), b = RoundZlib(members, &theirs);
    if (a < 0 || b < 0) {
      fprintf(stderr, "bench_installer: a member did not decode (%s)\n", a < 0 ? "ours" : "zlib");
      return 1;
    }
    if (a < best[0]) best[0] = a;
    if (b < best[1]) best[1] = b;
  }
  // Both buffers hold every member back to back from the last round, so this compares whole
  // outputs byte for byte.
  if (ours != theirs) {
    fprintf(stderr, "bench_installer: the two decoders disagree\n");
    return 1;
  }
  printf("archive decoder: %zu members, %.1f MB deflated to %.1f MB, best of %d rounds\n", members.size(),
         packed / 1e6, total / 1e6, rounds);
  // Throughput uses the decompressed total: 100 MB in 0.25 s prints 400 MB/s.
  printf("  ours  %.3f s  %.0f MB/s\n", best[0], total / 1e6 / best[0]);
  printf("  zlib  %.3f s  %.0f MB/s\n", best[1], total / 1e6 / best[1]);
  printf("  ratio ours/zlib %.3f (goal: at most 1.0)\n", best[0] / best[1]);
  return 0;
}
