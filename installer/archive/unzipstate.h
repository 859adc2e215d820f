// State of the archive reader, shared by its files: one archive is extracted at a time.
#pragma once
#include "zipio.h"

#define ZIPBLOCK 2048
#define ZIPMEMBERS 64

// A member kept from the central directory for the second pass.
struct ZIPMEMBER {
  int64_t localoffset;
  uint32_t compressedsize;
  uint32_t crc;
};

struct UNZIPSTATE {
  const ZIPIO *io;
  UNZIPLINEPROC lineproc;
  void *linecontext;
  const char *outputfolder;
  char archivepath[UNZIP_MAXPATH + 1];

  void *archive;
  int64_t archivelength;
  // Input buffer: one block of the archive, then a 4-byte hold area (the next block's first bytes while
  // the end record is searched backwards).
  uint8_t *inbuffer;
  int64_t bufferstart;  // archive offset of inbuffer[0]
  unsigned bufferpos;   // read position in the buffer
  unsigned buffercount; // valid bytes in the buffer
  int64_t extrabytes;   // bytes found in front of the archive proper

  ZIPMEMBER members[ZIPMEMBERS];

  // The member being extracted.
  char name[UNZIP_MAXPATH + 1];
  void *output;
  uint32_t compressedleft;  // compressed bytes still to read
  uint32_t crc;             // running CRC-32
  uint8_t *outbuffer;
  unsigned outcount;
  uint64_t written;
  int diskfull;             // 0, or 2 after a failed write
};

extern UNZIPSTATE unzip;

// Sends a progress line made from a format and one text (the member name or the archive path).
void SendLine(const char *format, const char *text);

// Buffered archive input.
bool SeekInput(int64_t offset);            // false for a negative offset
size_t ReadInput(void *bytes, size_t count);
bool SkipInput(uint32_t count);            // false when it lands at or beyond the end of the archive
int64_t InputOffset();
size_t NextInputRun(const uint8_t **bytes); // the next buffered bytes, refilling the buffer; 0 at the end
int64_t FindEndRecord();                    // offset of the end record, or -1; leaves the buffer on it

// Extracts the member whose local header (the 30 bytes of its fixed part in `local`) and name have just
// been read.
int ExtractMember(const uint8_t *local, const ZIPMEMBER *central);

inline unsigned Get16(const uint8_t *p) { return p[0] | (p[1] << 8); }
inline uint32_t Get32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
