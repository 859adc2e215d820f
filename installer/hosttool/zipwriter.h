// Writes ZIP archives in memory: local headers, member data (stored or deflated with zlib), the central
// directory and the end record. No folder entries, no data descriptors, one time stamp for every member.
// Used by the payload tool (mkpayload) and by the tests, which patch the layout it reports.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

struct ZIPWRITEMEMBER {
  std::string name;           // stored exactly as given
  std::vector<uint8_t> data;  // the member's bytes
  int method = 8;             // 0 stored, 8 deflated
};

struct ZIPWRITEOPTIONS {
  unsigned dosdate = (44u << 9) | (1u << 5) | 1u;  // 2024-01-01
  unsigned dostime = 12u << 11;                    // 12:00:00
  int level = -1;                                  // zlib's default level
};

// Where the records landed, for tests that damage them.
struct ZIPLAYOUT {
  std::vector<size_t> local;    // offset of each local header
  std::vector<size_t> data;     // offset of each member's data
  std::vector<size_t> central;  // offset of each central entry
  size_t centralstart = 0;
  size_t end = 0;               // offset of the end record
};

// Raw DEFLATE data of the bytes at the given zlib level; false when zlib fails.
bool DeflateBytes(const uint8_t *bytes, size_t count, int level, std::vector<uint8_t> *out);

// Appends the archive of the members to *archive. False (with *error) when a size or count does not fit
// the format or zlib fails.
bool WriteZipArchive(const std::vector<ZIPWRITEMEMBER> &members, const ZIPWRITEOPTIONS &options,
                     std::vector<uint8_t> *archive, ZIPLAYOUT *layout, std::string *error);

// DOS date and time fields.
unsigned DosDate(unsigned year, unsigned month, unsigned day);
unsigned DosTime(unsigned hour, unsigned minute, unsigned second);
