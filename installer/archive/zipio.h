// The archive reader over a small platform interface: the reader itself is plain C++ (it also builds
// natively for fuzzing), and the files it reads and writes come through ZIPIO. unzip.h gives the Windows
// file layer and the installer's entry point.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Results of the reader; 0 is the only success.
enum {
  UNZIP_OK = 0,
  UNZIP_WARNING = 1,         // empty archive, skipped members, cut name, CRC mismatch, unknown method,
                             // damaged deflated data, bytes in front of the archive, ...
  UNZIP_ERROR = 2,           // end record not found, central directory found only at its stated offset, ...
  UNZIP_BADZIP = 3,          // central or local header missing where it should be
  UNZIP_NOMEMORY = 4,
  UNZIP_NOTFOUND = 9,        // the archive does not exist or cannot be opened
  UNZIP_MULTIDISK = 11,
  UNZIP_OUTPUT = 50,         // an output file could not be created or written
  UNZIP_UNEXPECTEDEND = 51,  // a record or member runs past the end of the archive
};

// Longest archive path, output path, member name and progress line, in characters.
#define UNZIP_MAXPATH 259

enum { ZIPPATH_MISSING = 0, ZIPPATH_FILE = 1, ZIPPATH_FOLDER = 2 };

// What the reader needs of the platform. Handles are the layer's own; null means failure.
struct ZIPIO {
  int (*ProbePath)(void *context, const char *path, int64_t *length);  // ZIPPATH_*; length of a file
  void *(*OpenArchive)(void *context, const char *path);
  size_t (*ReadArchive)(void *context, void *archive, int64_t offset, void *buffer, size_t count);
  void (*CloseArchive)(void *context, void *archive);
  // Creates a file for writing, replacing an existing one.
  void *(*CreateOutput)(void *context, const char *path);
  bool (*WriteOutput)(void *context, void *file, const void *bytes, size_t count);  // false: short write
  void (*SetOutputTime)(void *context, void *file, unsigned dosdate, unsigned dostime);  // local time
  // Closes a file. complete: the member was written whole and matched its CRC-32; a layer may then put
  // the file in place and return false when it cannot (the member fails), or drop an incomplete one.
  bool (*CloseOutput)(void *context, void *file, bool complete);
  void *context;
};

// Receives each progress line (at most UNZIP_MAXPATH characters, valid during the call).
typedef void (*UNZIPLINEPROC)(void *context, const char *line);

// Extracts every member of the archive into the folder; one archive at a time.
int UnzipArchiveIo(const ZIPIO *io, const char *archivepath, const char *outputfolder, UNZIPLINEPROC lineproc,
                   void *linecontext);

// A member name that stays inside the output folder: not empty, not absolute, no drive or stream colon,
// and no part made only of dots and blanks (".", "..", "...").
bool IsSafeMemberName(const char *name);

// Output path: the folder, "\" when the folder is not empty and does not end in one, then the name.
// False when the path would be longer than UNZIP_MAXPATH.
bool JoinOutputPath(const char *folder, const char *name, char *path, size_t size);
