// Extracting one member: output file, stored copy or DEFLATE decoding, output buffer with CRC-32.
#include "unzipstate.h"
#include "zipinflate.h"
#include <string.h>
#include <zlib.h>

namespace {

enum { METHOD_STORED = 0, METHOD_DEFLATED = 8 };
const unsigned FLAG_DESCRIPTOR = 1u << 3;  // CRC and sizes follow the data: take the central ones

// Writes the output buffer: 0, or 50 after a failed write (then nothing more is written).
int FlushOutput()
{
  if (unzip.diskfull) {
    unzip.outcount = 0;
    return UNZIP_OUTPUT;
  }
  if (unzip.outcount) {
    unzip.crc = (uint32_t)crc32(unzip.crc, unzip.outbuffer, unzip.outcount);
    if (!unzip.io->WriteOutput(unzip.io->context, unzip.output, unzip.outbuffer, unzip.outcount)) {
      SendLine("Write error in %s (disk full?)", unzip.name);
      unzip.diskfull = 2;
      unzip.outcount = 0;
      return UNZIP_OUTPUT;
    }
    unzip.written += unzip.outcount;
    unzip.outcount = 0;
  }
  return UNZIP_OK;
}

// Puts bytes into the output buffer, flushing it each time it is full; false after a failed write.
bool PutOutput(void *, const uint8_t *bytes, size_t count)
{
  while (count) {
    if (unzip.diskfull) return false;
    size_t n = ZIPBLOCK - unzip.outcount;
    if (n > count) n = count;
    memcpy(unzip.outbuffer + unzip.outcount, bytes, n);
    unzip.outcount += (unsigned)n;
    bytes += n;
    count -= n;
    if (unzip.outcount == ZIPBLOCK && FlushOutput()) return false;
  }
  return true;
}

// The member's compressed bytes, a buffer run at a time, until its compressed size is used up.
size_t NextMemberBytes(void *, const uint8_t **bytes)
{
  if (!unzip.compressedleft) return 0;
  size_t n = NextInputRun(bytes);
  if (n > unzip.compressedleft) n = unzip.compressedleft;
  unzip.bufferpos += (unsigned)n;
  unzip.compressedleft -= (uint32_t)n;
  return n;
}

void ReportDecoderLine(void *, const char *line) { SendLine("%s", line); }

int CopyStored()
{
  const uint8_t *run;
  size_t n;
  while ((n = NextMemberBytes(nullptr, &run)) != 0)
    if (!PutOutput(nullptr, run, n)) break;
  return UNZIP_OK;
}

int Inflate()
{
  INFLATESOURCE source = {NextMemberBytes, nullptr};
  INFLATESINK sink = {PutOutput, ReportDecoderLine, nullptr};
  switch (InflateMember(&source, &sink)) {
    case INFLATE_OK: return UNZIP_OK;
    case INFLATE_NOMEMORY: return UNZIP_NOMEMORY;
    case INFLATE_OUTPUT: return UNZIP_OUTPUT;
    default: return UNZIP_WARNING;  // damaged data: like a CRC mismatch
  }
}

}  // namespace

int ExtractMember(const uint8_t *local, const ZIPMEMBER *central)
{
  unsigned flags = Get16(local + 6), method = Get16(local + 8);
  unsigned dostime = Get16(local + 10), dosdate = Get16(local + 12);
  uint32_t expectedcrc = Get32(local + 14), compressedsize = Get32(local + 18);
  if (flags & FLAG_DESCRIPTOR) {
    expectedcrc = central->crc;
    compressedsize = central->compressedsize;
  }
  // The member's data must lie inside the archive.
  if (InputOffset() + compressedsize > unzip.archivelength) return UNZIP_UNEXPECTEDEND;

  unzip.outcount = 0;
  unzip.written = 0;
  unzip.crc = 0;  // zlib's crc32 starts from 0 (the register's 0xFFFFFFFF) and complements at the end
  unzip.compressedleft = compressedsize;

  char path[UNZIP_MAXPATH + 1];
  if (!IsSafeMemberName(unzip.name) || !JoinOutputPath(unzip.outputfolder, unzip.name, path, sizeof path) ||
      !(unzip.output = unzip.io->CreateOutput(unzip.io->context, path))) {
    SendLine("Can't create %s", unzip.name);
    return UNZIP_OUTPUT;
  }

  int decoded;
  if (method == METHOD_STORED) {
    SendLine("Extracting %s", unzip.name);
    decoded = CopyStored();
  } else if (method == METHOD_DEFLATED) {
    SendLine("Inflating: %s ", unzip.name);
    decoded = Inflate();
  } else {
    SendLine("Unknown compression method: %s", unzip.name);
    unzip.io->CloseOutput(unzip.io->context, unzip.output, false);
    unzip.output = nullptr;
    return UNZIP_WARNING;
  }

  if (!unzip.diskfull) FlushOutput();
  if (unzip.diskfull) {
    unzip.io->CloseOutput(unzip.io->context, unzip.output, false);
    unzip.output = nullptr;
    return UNZIP_OUTPUT;
  }
  int result = decoded ? decoded : unzip.crc == expectedcrc ? UNZIP_OK : UNZIP_WARNING;
  unzip.io->SetOutputTime(unzip.io->context, unzip.output, dosdate, dostime);
  bool placed = unzip.io->CloseOutput(unzip.io->context, unzip.output, result == UNZIP_OK);
  unzip.output = nullptr;
  if (!placed && result == UNZIP_OK) {
    SendLine("Can't create %s", unzip.name);
    return UNZIP_OUTPUT;
  }
  return result;
}
