// libFuzzer target for the installer's archive reader and DEFLATE decoder.
//
// The first byte chooses what the rest is:
//   even: a raw DEFLATE stream, decoded by our decoder and by zlib's inflate; both must accept or refuse
//         it alike, and accepted streams must give the same bytes;
//   odd:  a ZIP archive, extracted in memory; every file the reader creates must be a plain name inside
//         the output folder, every file must be closed, every line at most 259 characters, and the
//         result one of the reader's codes.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>
#include <vector>
#include "archive/memzipio.h"
#include "archive/zipinflate.h"

namespace {

const size_t OUTPUTLIMIT = 1 << 22;

struct COLLECTED {
  std::vector<uint8_t> bytes;
  bool full = false;
};

bool Collect(void *context, const uint8_t *bytes, size_t count)
{
  COLLECTED *c = (COLLECTED *)context;
  if (c->bytes.size() + count > OUTPUTLIMIT) {
    c->full = true;
    return false;
  }
  c->bytes.insert(c->bytes.end(), bytes, bytes + count);
  return true;
}

void CheckDecoder(const uint8_t *data, size_t size)
{
  COLLECTED ours;
  INFLATESINK sink = {Collect, nullptr, &ours};
  int result = InflateBuffer(data, size, &sink);

  static std::vector<uint8_t> theirs(OUTPUTLIMIT);
  z_stream z = {};
  if (inflateInit2(&z, -15) != Z_OK) abort();
  z.next_in = (Bytef *)data;
  z.avail_in = (uInt)size;
  z.next_out = theirs.data();
  z.avail_out = (uInt)theirs.size();
  int zresult = inflate(&z, Z_FINISH);
  size_t zcount = z.total_out;
  inflateEnd(&z);

  if (ours.full || (zresult != Z_STREAM_END && zcount == OUTPUTLIMIT)) return;  // too large to compare
  bool zok = zresult == Z_STREAM_END;
  if ((result == INFLATE_OK) != zok) abort();
  if (zok && (zcount != ours.bytes.size() || (zcount && memcmp(theirs.data(), ours.bytes.data(), zcount))))
    abort();
}

void CheckLine(void *, const char *line)
{
  if (strlen(line) > UNZIP_MAXPATH) abort();
}

void CheckArchive(const uint8_t *data, size_t size)
{
  MEMZIP files;
  files.archive = data;
  files.length = size;
  files.folder = "out";
  files.writelimit = 1 << 24;
  ZIPIO io = MemZipIo(&files);
  int result = UnzipArchiveIo(&io, "archive.zip", "out", CheckLine, nullptr);
  static const int codes[] = {0, 1, 2, 3, 4, 9, 11, 50, 51};
  bool known = false;
  for (int c : codes) known = known || c == result;
  if (!known) abort();
  for (const MEMZIPFILE &f : files.files) {
    if (f.open || f.path.compare(0, 4, "out\\")) abort();
    if (!IsSafeMemberName(f.path.c_str() + 4)) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size == 0) return 0;
  if (data[0] & 1)
    CheckArchive(data + 1, size - 1);
  else
    CheckDecoder(data + 1, size - 1);
  return 0;
}
