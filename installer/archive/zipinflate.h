// The DEFLATE decoder of the archive reader: turns the compressed data of one deflated member back into
// its bytes. Plain C++ over byte runs, so that it also builds natively (fuzzing, benchmark).
#pragma once
#include <stddef.h>
#include <stdint.h>

// Results of InflateMember.
enum {
  INFLATE_OK = 0,         // the final block was decoded
  INFLATE_BADDATA = 1,    // bad stored length, invalid code, dynamic header out of range, repeat past the
                          // code lengths, incomplete dynamic code, distance before the member's start
  INFLATE_BADTABLE = 2,   // block type 3, over-subscribed or empty code
  INFLATE_NOMEMORY = 3,   // a decoding table could not be allocated
  INFLATE_TRUNCATED = 4,  // the compressed bytes ran out before the final block ended
  INFLATE_OUTPUT = 5,     // the output refused the decoded bytes
};

// Where the compressed bytes come from: each call gives the next run of the member's bytes and returns its
// length; 0 once the member's compressed bytes are used up.
struct INFLATESOURCE {
  size_t (*NextBytes)(void *context, const uint8_t **bytes);
  void *context;
};

// Where the decoded bytes go, in runs of at most 32768 bytes. TakeBytes returns false when the bytes could
// not be kept (a failed write); decoding then stops. ReportLine, when set, receives "Memory error".
struct INFLATESINK {
  bool (*TakeBytes)(void *context, const uint8_t *bytes, size_t count);
  void (*ReportLine)(void *context, const char *line);
  void *context;
};

// Decodes one member from its first block to the end of its final block. One member at a time: the
// window and the bit buffer are module-wide.
int InflateMember(const INFLATESOURCE *source, const INFLATESINK *sink);

// Decodes a whole deflated stream held in memory.
int InflateBuffer(const uint8_t *bytes, size_t count, const INFLATESINK *sink);
