// ZIP archive writer.
#include "zipwriter.h"
#include <zlib.h>

namespace {

const unsigned VERSION_DEFLATE = 20;  // 2.0: deflate, made on MS-DOS/FAT (host 0)
// The external attributes of every central entry: the FAT attribute word with only the archive bit
// set.
const uint32_t ATTRIBUTE_ARCHIVE = 0x20;

// Little-endian, as every ZIP field is: 0x1234 goes out as 0x34 then 0x12, and only the low 16
// bits of v are written.
void Put16(std::vector<uint8_t> *out, unsigned v)
{
  out->push_back((uint8_t)v);
  out->push_back((uint8_t)(v >> 8));
}

// Low half first, so 0x04034B50 is written as the bytes 50 4B 03 04.
void Put32(std::vector<uint8_t> *out, uint32_t v)
{
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutBytes(std::vector<uint8_t> *out, const void *bytes, size_t count)
{
  out->insert(out->end(), (const uint8_t *)bytes, (const uint8_t *)bytes + count);
}

// What a member's local header and its central entry both need. localoffset counts from the byte
// where this call began appending, not from the start of *archive.
struct ENTRY {
  uint32_t crc, compressed, size, localoffset;
  unsigned method;
};

// The fields local and central headers share: method, time, date, CRC-32, sizes, name length, no extra.
void PutCommonFields(std::vector<uint8_t> *out, const ENTRY &e, const ZIPWRITEOPTIONS &options, size_t namelength)
{
  Put16(out, e.method);
  Put16(out, options.dostime);
  Put16(out, options.dosdate);
  Put32(out, e.crc);
  Put32(out, e.compressed);
  Put32(out, e.size);
  Put16(out, (unsigned)namelength);
  Put16(out, 0);  // extra field
}

}  // namespace

// Window bits of -15 make zlib write raw DEFLATE with no zlib header or checksum, which is what a
// ZIP member holds. The output is sized to deflateBound plus slack so that one Z_FINISH call can
// finish the stream, and is then cut to what zlib wrote.
bool DeflateBytes(const uint8_t *bytes, size_t count, int level, std::vector<uint8_t> *out)
{
  z_stream z = {};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out->resize(deflateBound(&z, (uLong)count) + 16);
  z.next_in = (Bytef *)bytes;
  z.avail_in = (uInt)count;
  z.next_out = out->data();
  z.avail_out = (uInt)out->size();
  int r = deflate(&z, Z_FINISH);
  out->resize(z.total_out);
  deflateEnd(&z);
  return r == Z_STREAM_END;
}

// Two passes: the first appends each local header and its data and keeps an ENTRY, and the second
// writes the central directory from those entries. The end record then points back at that
// directory. Layout offsets are indexes into *archive, while offsets stored in the archive count
// from its own first byte.
bool WriteZipArchive(const std::vector<ZIPWRITEMEMBER> &members, const ZIPWRITEOPTIONS &options,
                     std::vector<uint8_t> *archive, ZIPLAYOUT *layout, std::string *error)
{
  // The end record counts entries in 16-bit fields.
  if (members.size() > 0xFFFF) return *error = "more than 65535 members", false;
  ZIPLAYOUT scratch;
  if (!layout) layout = &scratch;
  std::vector<ENTRY> entries;
  const size_t start = archive->size();
  for (const ZIPWRITEMEMBER &m : members) {
    if (m.name.size() > 0xFFFF) return *error = "name too long: " + m.name.substr(0, 40) + "...", false;
    if (m.data.size() > 0xFFFFFFFFu) return *error = "file too large: " + m.name, false;
    std::vector<uint8_t> packed;
    const std::vector<uint8_t> *stored = &m.data;
    // Any method other than 8 keeps the data as given and writes that number as the method.
    if (m.method == 8) {
      if (!DeflateBytes(m.data.data(), m.data.size(), options.level, &packed))
        return *error = "zlib could not deflate " + m.name, false;
      stored = &packed;
    }
    ENTRY e;
    // The CRC-32 is taken over the uncompressed bytes, whatever the method.
    e.crc = (uint32_t)crc32(0, m.data.data(), (uInt)m.data.size());
    e.compressed = (uint32_t)stored->size();
    e.size = (uint32_t)m.data.size();
    e.method = (unsigned)m.method;
    // A local header's offset is stored in a 32-bit field.
    if (archive->size() - start > 0xFFFFFFFFu) return *error = "archive larger than 4 GB", false;
    e.localoffset = (uint32_t)(archive->size() - start);
    layout->local.push_back(archive->size());
    Put32(archive, 0x04034B50);
    Put16(archive, VERSION_DEFLATE);
    Put16(archive, 0);  // flags
    PutCommonFields(archive, e, options, m.name.size());
    PutBytes(archive, m.name.data(), m.name.size());
    layout->data.push_back(archive->size());
    PutBytes(archive, stored->data(), stored->size());
    entries.push_back(e);
  }
  layout->centralstart = archive->size();
  for (size_t i = 0; i < members.size(); i++) {
    const ENTRY &e = entries[i];
    layout->central.push_back(archive->size());
    Put32(archive, 0x02014B50);
    Put16(archive, VERSION_DEFLATE);  // made by
    Put16(archive, VERSION_DEFLATE);  // needed
    Put16(archive, 0);  // flags
    PutCommonFields(archive, e, options, members[i].name.size());
    Put16(archive, 0);  // comment
    Put16(archive, 0);  // disk
    Put16(archive, 0);  // internal attributes
    Put32(archive, ATTRIBUTE_ARCHIVE);
    Put32(archive, e.localoffset);
    PutBytes(archive, members[i].name.data(), members[i].name.size());
  }
  size_t centralsize = archive->size() - layout->centralstart;
  // The central directory's size and offset go into 32-bit fields of the end record.
  if (archive->size() - start > 0xFFFFFFFFu) return *error = "archive larger than 4 GB", false;
  layout->end = archive->size();
  Put32(archive, 0x06054B50);
  // Both disk numbers are zero because the archive is one piece, so the two entry counts below are
  // equal.
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, (unsigned)members.size());
  Put16(archive, (unsigned)members.size());
  Put32(archive, (uint32_t)centralsize);
  // Measured from start, like the local offsets.
  Put32(archive, (uint32_t)(layout->centralstart - start));
  Put16(archive, 0);  // comment
  return true;
}

// The year since 1980 sits in bits 9 to 15, the month in 5 to 8 and the day in 0 to 4, so
// 2024-01-01 gives (44 << 9) | (1 << 5) | 1 = 22561.
unsigned DosDate(unsigned year, unsigned month, unsigned day) { return ((year - 1980) << 9) | (month << 5) | day; }
// Seconds are halved, so the field keeps two-second steps: 13:45:31 gives (13 << 11) | (45 << 5) |
// 15 = 28079.
unsigned DosTime(unsigned hour, unsigned minute, unsigned second) { return (hour << 11) | (minute << 5) | (second / 2); }
