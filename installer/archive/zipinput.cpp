// Buffered reading of the archive: every record and data byte comes through one block-sized buffer whose
// start is a multiple of the block size.
#include "unzipstate.h"
#include <string.h>

namespace {

const uint8_t endsignature[4] = {'P', 'K', 5, 6};

// The end record is within the last 22 + 65535 bytes (the record and the longest comment).
const int64_t ENDSEARCH = 22 + 65535;

void LoadBlock(int64_t start)
{
  unzip.bufferstart = start;
  unzip.buffercount =
      (unsigned)unzip.io->ReadArchive(unzip.io->context, unzip.archive, start, unzip.inbuffer, ZIPBLOCK);
  if (unzip.buffercount > ZIPBLOCK) unzip.buffercount = 0;
}

}  // namespace

bool SeekInput(int64_t offset)
{
  if (offset < 0) return false;
  if (offset >= unzip.bufferstart && offset < unzip.bufferstart + unzip.buffercount) {
    unzip.bufferpos = (unsigned)(offset - unzip.bufferstart);
    return true;
  }
  if (offset >= unzip.archivelength) {
    // Nothing to read there: an empty buffer at that offset.
    unzip.bufferstart = offset;
    unzip.buffercount = 0;
    unzip.bufferpos = 0;
    return true;
  }
  LoadBlock(offset - offset % ZIPBLOCK);
  unzip.bufferpos = (unsigned)(offset - unzip.bufferstart);
  return true;
}

int64_t InputOffset() { return unzip.bufferstart + unzip.bufferpos; }

size_t NextInputRun(const uint8_t **bytes)
{
  if (unzip.bufferpos >= unzip.buffercount) {
    int64_t next = unzip.bufferstart + unzip.buffercount;
    if (unzip.buffercount < ZIPBLOCK || next >= unzip.archivelength) return 0;
    LoadBlock(next);
    unzip.bufferpos = 0;
    if (!unzip.buffercount) return 0;
  }
  *bytes = unzip.inbuffer + unzip.bufferpos;
  return unzip.buffercount - unzip.bufferpos;
}

size_t ReadInput(void *bytes, size_t count)
{
  size_t done = 0;
  while (done < count) {
    const uint8_t *run;
    size_t n = NextInputRun(&run);
    if (!n) break;
    if (n > count - done) n = count - done;
    memcpy((uint8_t *)bytes + done, run, n);
    unzip.bufferpos += (unsigned)n;
    done += n;
  }
  return done;
}

bool SkipInput(uint32_t count)
{
  if (!count) return true;
  int64_t target = InputOffset() + count;
  if (target >= unzip.archivelength) return false;
  return SeekInput(target);
}

int64_t FindEndRecord()
{
  const int64_t length = unzip.archivelength;
  if (length < 22) return -1;
  const int64_t highest = length - 22;
  const int64_t lowest = length > ENDSEARCH ? length - ENDSEARCH : 0;
  // Blocks from the last one backwards; the hold area behind each block holds the first bytes of the
  // block after it, so that a signature across two blocks is seen.
  int64_t block = highest - highest % ZIPBLOCK;
  memset(unzip.inbuffer + ZIPBLOCK, 0, 4);
  for (; block >= 0 && block + ZIPBLOCK > lowest; block -= ZIPBLOCK) {
    LoadBlock(block);
    int64_t top = highest - block;
    if (top > ZIPBLOCK - 1) top = ZIPBLOCK - 1;
    // The last block is short; a position must leave the whole record inside the archive (top) and
    // every earlier block is full.
    if (unzip.buffercount < ZIPBLOCK && block + unzip.buffercount < length) return -1;
    for (int64_t p = top; p >= 0 && block + p >= lowest; p--) {
      if (!memcmp(unzip.inbuffer + p, endsignature, 4)) {
        unzip.bufferpos = (unsigned)p;
        return block + p;
      }
    }
    memcpy(unzip.inbuffer + ZIPBLOCK, unzip.inbuffer, 4);
  }
  return -1;
}
