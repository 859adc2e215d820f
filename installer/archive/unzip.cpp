// The archive reader: finds the end of central directory record, walks the central directory in passes
// of up to 64 members and extracts each member from its local header.
#include "unzipstate.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

UNZIPSTATE unzip;

namespace {

const uint8_t centralsignature[4] = {'P', 'K', 1, 2};
const uint8_t localsignature[4] = {'P', 'K', 3, 4};
const uint8_t endsignature[4] = {'P', 'K', 5, 6};

inline int Raise(int result, int to) { return to > result ? to : result; }

// Reads a member name of `length` bytes into unzip.name: 0, 1 when it was cut to UNZIP_MAXPATH
// characters, 51 when the archive ends first.
int ReadName(unsigned length)
{
  unsigned keep = length > UNZIP_MAXPATH ? UNZIP_MAXPATH : length;
  if (ReadInput(unzip.name, keep) != keep) return UNZIP_UNEXPECTEDEND;
  unzip.name[keep] = 0;
  if (keep == length) return UNZIP_OK;
  return SkipInput(length - keep) ? UNZIP_WARNING : UNZIP_UNEXPECTEDEND;
}

// Name, then the extra field and comment that follow it (neither is used).
int ReadVariableFields(unsigned namelength, unsigned extralength, unsigned commentlength)
{
  int result = ReadName(namelength);
  if (result > UNZIP_WARNING) return result;
  if (!SkipInput(extralength) || !SkipInput(commentlength)) return UNZIP_UNEXPECTEDEND;
  return result;
}

// First pass: reads central entries until `left` is used up or ZIPMEMBERS are kept. Sets *stop when the
// directory cannot be read any further.
int ReadCentralEntries(unsigned *left, unsigned *kept, unsigned *skipped, bool *stop)
{
  int result = UNZIP_OK;
  *kept = 0;
  while (*left && *kept < ZIPMEMBERS) {
    uint8_t entry[46];
    if (ReadInput(entry, 4) != 4) return *stop = true, UNZIP_UNEXPECTEDEND;
    if (memcmp(entry, centralsignature, 4)) return *stop = true, UNZIP_BADZIP;
    if (ReadInput(entry + 4, 42) != 42) return *stop = true, UNZIP_UNEXPECTEDEND;
    (*left)--;
    int r = ReadVariableFields(Get16(entry + 28), Get16(entry + 30), Get16(entry + 32));
    if (r > UNZIP_WARNING) return *stop = true, Raise(result, r);
    result = Raise(result, r);
    // Entries whose version needed comes from host 2 would need the user's confirmation, which a windowed
    // installer cannot ask on a console: they are treated as refused.
    if (entry[7] == 2) {
      (*skipped)++;
      continue;
    }
    ZIPMEMBER *m = &unzip.members[(*kept)++];
    m->crc = Get32(entry + 16);
    m->compressedsize = Get32(entry + 20);
    m->localoffset = Get32(entry + 42);
  }
  return result;
}

// Second pass: one kept member from its local header.
int ExtractFromLocalHeader(const ZIPMEMBER *m)
{
  uint8_t header[30];
  if (!SeekInput(m->localoffset + unzip.extrabytes)) return UNZIP_BADZIP;
  if (ReadInput(header, 4) != 4 || memcmp(header, localsignature, 4)) return UNZIP_BADZIP;
  if (ReadInput(header + 4, 26) != 26) return UNZIP_UNEXPECTEDEND;
  int r = ReadVariableFields(Get16(header + 26), Get16(header + 28), 0);
  if (r > UNZIP_WARNING) return r;
  return Raise(r, ExtractMember(header, m));
}

int ExtractMembers(unsigned entries)
{
  int result = UNZIP_OK;
  unsigned left = entries, skipped = 0;
  while (left) {
    unsigned kept;
    bool stop = false;
    result = Raise(result, ReadCentralEntries(&left, &kept, &skipped, &stop));
    int64_t resume = InputOffset();
    for (unsigned i = 0; i < kept; i++) {
      result = Raise(result, ExtractFromLocalHeader(&unzip.members[i]));
      if (unzip.diskfull) return result;
    }
    SeekInput(resume);
    if (stop) return result;
  }
  uint8_t signature[4];
  if (result == UNZIP_OK && (ReadInput(signature, 4) != 4 || memcmp(signature, endsignature, 4)))
    result = UNZIP_WARNING;
  if (skipped && result == UNZIP_OK) result = UNZIP_WARNING;
  return result;
}

// Steps after the end record was found and read; the archive is open.
int ReadArchive(int64_t endoffset, const uint8_t *end)
{
  int result = UNZIP_OK;
  unsigned thisdisk = Get16(end + 4), startdisk = Get16(end + 6);
  if (thisdisk != 0) {
    if (thisdisk != 1 || startdisk != 1) {
      SendLine("Multi-disk archives are not supported", "");
      return UNZIP_MULTIDISK;
    }
    result = UNZIP_WARNING;  // disk 2 of 2 holding the whole archive
  }

  int64_t centralsize = Get32(end + 12), centraloffset = Get32(end + 16);
  int64_t expected = centraloffset + centralsize;
  unzip.extrabytes = endoffset - expected;
  if (unzip.extrabytes < 0) {
    result = Raise(result, UNZIP_ERROR);
  } else if (unzip.extrabytes > 0) {
    if (centraloffset == 0 && centralsize != 0) {
      centraloffset = unzip.extrabytes;
      unzip.extrabytes = 0;
      result = Raise(result, UNZIP_ERROR);
    } else {
      result = Raise(result, UNZIP_WARNING);
    }
  }
  if (expected == 0 && centralsize == 0) return Raise(result, UNZIP_WARNING);  // empty archive

  // The central directory, at its stated offset corrected by the extra bytes, else uncorrected.
  uint8_t signature[4];
  if (!SeekInput(centraloffset + unzip.extrabytes)) return UNZIP_BADZIP;
  size_t n = ReadInput(signature, 4);
  if (n == 0) return UNZIP_UNEXPECTEDEND;
  if (n < 4 || memcmp(signature, centralsignature, 4)) {
    unzip.extrabytes = 0;
    SeekInput(centraloffset);
    n = ReadInput(signature, 4);
    if (n == 0) return UNZIP_UNEXPECTEDEND;
    if (n < 4 || memcmp(signature, centralsignature, 4)) {
      SendLine("The ZIP file is damaged", "");
      return UNZIP_BADZIP;
    }
    result = Raise(result, UNZIP_ERROR);
  }
  SeekInput(centraloffset + unzip.extrabytes);
  return Raise(result, ExtractMembers(Get16(end + 10)));
}

}  // namespace

void SendLine(const char *format, const char *text)
{
  if (!unzip.lineproc) return;
  // Formats are short and texts at most UNZIP_MAXPATH characters; the line is then cut to that length.
  char line[2 * UNZIP_MAXPATH];
  snprintf(line, sizeof line, format, text);
  line[UNZIP_MAXPATH] = 0;
  unzip.lineproc(unzip.linecontext, line);
}

int UnzipArchiveIo(const ZIPIO *io, const char *archivepath, const char *outputfolder, UNZIPLINEPROC lineproc,
                   void *linecontext)
{
  memset(&unzip, 0, sizeof unzip);
  unzip.io = io;
  unzip.lineproc = lineproc;
  unzip.linecontext = linecontext;
  unzip.outputfolder = outputfolder ? outputfolder : "";

  // The path as given, else with ".zip" appended.
  int64_t length = 0;
  size_t pathlength = strlen(archivepath);
  if (pathlength > UNZIP_MAXPATH) {
    SendLine("Can't find ZIP file %s", archivepath);
    return UNZIP_NOTFOUND;
  }
  memcpy(unzip.archivepath, archivepath, pathlength + 1);
  if (io->ProbePath(io->context, unzip.archivepath, &length) != ZIPPATH_FILE) {
    if (pathlength + 4 > UNZIP_MAXPATH) {
      SendLine("Can't find ZIP file %s", archivepath);
      return UNZIP_NOTFOUND;
    }
    memcpy(unzip.archivepath + pathlength, ".zip", 5);
    if (io->ProbePath(io->context, unzip.archivepath, &length) == ZIPPATH_MISSING) {
      SendLine("Can't find ZIP file %s", unzip.archivepath);
      return UNZIP_NOTFOUND;
    }
  }
  unzip.archivelength = length;

  unzip.inbuffer = (uint8_t *)malloc(ZIPBLOCK + 4);
  unzip.outbuffer = (uint8_t *)malloc(ZIPBLOCK + 1);
  int result;
  if (!unzip.inbuffer || !unzip.outbuffer) {
    result = UNZIP_NOMEMORY;
  } else if (!(unzip.archive = io->OpenArchive(io->context, unzip.archivepath))) {
    SendLine("Can't open file", "");
    result = UNZIP_NOTFOUND;
  } else {
    int64_t endoffset = FindEndRecord();
    uint8_t end[22];
    if (endoffset < 0) {
      SendLine("Bad ZIP file", "");
      result = UNZIP_ERROR;
    } else if (!SeekInput(endoffset) || ReadInput(end, 22) != 22) {
      result = UNZIP_UNEXPECTEDEND;
    } else {
      result = ReadArchive(endoffset, end);
    }
    io->CloseArchive(io->context, unzip.archive);
    unzip.archive = nullptr;
  }
  free(unzip.inbuffer);
  free(unzip.outbuffer);
  unzip.inbuffer = unzip.outbuffer = nullptr;
  return result;
}
