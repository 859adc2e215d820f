// The in-memory file layer.
#include "memzipio.h"
#include <string.h>

namespace {

// The address of this empty object is handed out as the open archive handle: it is never null, and
// ReadArchive ignores the handle and reads the MEMZIP buffer instead.
struct MEMARCHIVE {};
MEMARCHIVE openarchive;

int ProbePath(void *context, const char *path, int64_t *length)
{
  MEMZIP *m = (MEMZIP *)context;
  // Only an exact string match exists. For example, with the default "archive.zip", a probe of
  // "archive" is missing, and the reader then retries with ".zip" appended.
  if (m->archivepath != path) return ZIPPATH_MISSING;
  *length = (int64_t)m->length;
  return ZIPPATH_FILE;
}

void *OpenArchive(void *context, const char *path)
{
  return ((MEMZIP *)context)->archivepath == path ? &openarchive : nullptr;
}

size_t ReadArchive(void *context, void *, int64_t offset, void *buffer, size_t count)
{
  MEMZIP *m = (MEMZIP *)context;
  // Reads are clamped to the buffer. For example, with length 100, offset 90 and count 20, the
  // read returns 10; an offset of 100 or more returns 0.
  if (offset < 0 || (uint64_t)offset >= m->length) return 0;
  if (count > m->length - (size_t)offset) count = m->length - (size_t)offset;
  memcpy(buffer, m->archive + offset, count);
  return count;
}

void CloseArchive(void *, void *) {}

void *CreateOutput(void *context, const char *path)
{
  MEMZIP *m = (MEMZIP *)context;
  std::string p = path;
  std::string prefix = m->folder.empty() ? "" : m->folder + "\\";
  // The path must begin with the folder and a backslash, and must hold no further separator after
  // it. With an empty folder, the path itself must have none.
  if (p.compare(0, prefix.size(), prefix)) return nullptr;
  if (p.find_first_of("\\/", prefix.size()) != std::string::npos) return nullptr;  // no sub-folders
  m->files.push_back(MEMZIPFILE());
  m->files.back().path = p;
  // The handle is the index plus one, so the first file gives 1 and a created file is never null;
  // File subtracts the one again.
  return (void *)(uintptr_t)m->files.size();  // index + 1
}

MEMZIPFILE *File(void *context, void *file) { return &((MEMZIP *)context)->files[(uintptr_t)file - 1]; }

bool WriteOutput(void *context, void *file, const void *bytes, size_t count)
{
  MEMZIP *m = (MEMZIP *)context;
  // Once written reaches writelimit, every nonzero write fails and counts nothing.
  if (count > m->writelimit - m->written) return false;
  m->written += count;
  File(context, file)->bytes.insert(File(context, file)->bytes.end(), (const uint8_t *)bytes,
                                    (const uint8_t *)bytes + count);
  return true;
}

void SetOutputTime(void *context, void *file, unsigned dosdate, unsigned dostime)
{
  File(context, file)->dosdate = dosdate;
  File(context, file)->dostime = dostime;
}

bool CloseOutput(void *context, void *file, bool complete)
{
  File(context, file)->open = false;
  File(context, file)->complete = complete;
  return true;
}

}  // namespace

ZIPIO MemZipIo(MEMZIP *files)
{
  ZIPIO io = {ProbePath, OpenArchive, ReadArchive, CloseArchive, CreateOutput, WriteOutput, SetOutputTime, CloseOutput,
              files};
  return io;
}
