// mkpayload: writes the installer's product archive from a list of files, with its length and CRC-32.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include "archive/zipio.h"
#include "zipwriter.h"

namespace {

// Printed to stdout for -h or --help, and to stderr when an option is unknown or -o is missing;
// either way Run returns before anything is read or written.
const char usage[] =
    "Usage: mkpayload -o ARCHIVE [options] [FILE...]\n"
    "\n"
    "Writes a ZIP archive of the files for the installer's payload: every member deflated at zlib's\n"
    "default level, one fixed time stamp, no folder entries, members in the order given. A member is\n"
    "named by the file's base name; names must be unique (ignoring case), at most 259 characters and\n"
    "without folders.\n"
    "\n"
    "Options:\n"
    "  -o ARCHIVE        the archive to write (required)\n"
    "  -l LIST           more files, one a line: PATH, or NAME<TAB>PATH to give the member another name;\n"
    "                    empty lines and lines starting with '#' are passed over\n"
    "  --header FILE     also write a C and resource-script header with the archive's length and CRC-32:\n"
    "                      #define TINTARA_PAYLOAD_LENGTH <bytes>\n"
    "                      #define TINTARA_PAYLOAD_CRC32 0x<crc>\n"
    "                    (the CRC-32 of the whole archive as zlib's crc32 computes it from 0)\n"
    "  --time 'YYYY-MM-DD HH:MM:SS'\n"
    "                    the members' time stamp (default 2024-01-01 12:00:00, read as local time)\n"
    "  --level N         zlib level 1 to 9 (default: zlib's default level)\n"
    "  --store           store the members without compression (test archives only)\n"
    "  --raw-names       take member names as given, without checks (test archives only)\n"
    "  -h, --help        this text\n"
    "\n"
    "On success it prints one line: ARCHIVE LENGTH CRC32 (decimal length, hexadecimal CRC-32)\n"
    "and exits with 0; on any error it prints a message and exits with 1, writing nothing.\n";

// name is the member name stored in the archive and path is where its bytes are read from; name is
// the path's base name unless a list line gives another.
struct INPUT {
  std::string name, path;
};

// Always returns false, so a check can `return Fail(...)`; Run, which returns an int, uses it with
// the comma operator to return 1.
bool Fail(const std::string &message)
{
  fprintf(stderr, "mkpayload: %s\n", message.c_str());
  return false;
}

// Splits only at '/': "dir/app.exe" gives "app.exe", but "dir\app.exe" stays whole, and CheckNames
// then refuses it for its backslash.
std::string BaseName(const std::string &path)
{
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the first tab splits a line, so "a.txt<TAB>x<TAB>y" names the path "x<TAB>y"; a line that
// starts with a tab gives an empty name, which CheckNames refuses.
bool ReadList(const char *list, std::vector<INPUT> *inputs)
{
  std::ifstream in(list);
  if (!in) return Fail(std::string("cannot read the list ") + list);
  std::string line;
  while (std::getline(in, line)) {
    // Drops the carriage return of a CRLF list so it does not end up in the path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos)
      inputs->push_back({BaseName(line), line});
    else
      inputs->push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return true;
}

bool ParseTime(const char *text, ZIPWRITEOPTIONS *options)
{
  unsigned y, mo, d, h, mi, s;
  // Years 1980 to 2107 are the span a DOS date can hold (1980 plus 0 to 127).
  if (sscanf(text, "%u-%u-%u %u:%u:%u", &y, &mo, &d, &h, &mi, &s) != 6 || y < 1980 || y > 2107 || mo < 1 ||
      mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    return Fail(std::string("bad time stamp ") + text);
  options->dosdate = DosDate(y, mo, d);
  options->dostime = DosTime(h, mi, s);
  return true;
}

// Folds ASCII letters only; other bytes are compared as they are.
std::string Lower(std::string s)
{
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  return s;
}

// Stops at the first bad name. Names are compared folded, so "App.exe" and "app.EXE" count as the
// same member.
bool CheckNames(const std::vector<INPUT> &inputs)
{
  std::set<std::string> seen;
  for (const INPUT &i : inputs) {
    if (i.name.empty() || i.name.size() > UNZIP_MAXPATH) return Fail("member name empty or too long: " + i.name);
    // IsSafeMemberName still allows a relative name with folders, so any slash or backslash is
    // refused here as well.
    if (!IsSafeMemberName(i.name.c_str()) || i.name.find_first_of("/\\") != std::string::npos)
      return Fail("member name is not a plain file name: " + i.name);
    if (!seen.insert(Lower(i.name)).second) return Fail("two members named " + i.name);
  }
  return true;
}

// Only a stream error counts as a failure; an empty file gives an empty member.
bool ReadFile(const std::string &path, std::vector<uint8_t> *bytes)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot read " + path);
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() || Fail("cannot read " + path);
}

// The bytes go to PATH.tmp first and are renamed over the target only when the write and the close
// both succeed; on any failure the temporary file is removed.
bool WriteWhole(const std::string &path, const void *bytes, size_t count)
{
  std::string temp = path + ".tmp";
  FILE *f = fopen(temp.c_str(), "wb");
  if (!f) return Fail("cannot write " + temp);
  bool ok = fwrite(bytes, 1, count, f) == count;
  // Close is checked too, because buffered bytes may fail to reach the disk only then.
  ok = fclose(f) == 0 && ok;
  if (!ok || rename(temp.c_str(), path.c_str())) {
    remove(temp.c_str());
    return Fail("cannot write " + path);
  }
  return true;
}

// Files from -l lists and from the command line are added in the order they appear, which sets the
// member order. A value option given last falls through to the unknown-option branch, and a lone
// "-" is taken as a file name.
int Run(int argc, char **argv)
{
  std::string output, header;
  std::vector<INPUT> inputs;
  ZIPWRITEOPTIONS options;
  bool store = false, rawnames = false;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    bool hasvalue = i + 1 < argc;
    if (a == "-h" || a == "--help") {
      fputs(usage, stdout);
      return 0;
    } else if (a == "-o" && hasvalue) {
      output = argv[++i];
    } else if (a == "-l" && hasvalue) {
      if (!ReadList(argv[++i], &inputs)) return 1;
    } else if (a == "--header" && hasvalue) {
      header = argv[++i];
    } else if (a == "--time" && hasvalue) {
      if (!ParseTime(argv[++i], &options)) return 1;
    } else if (a == "--level" && hasvalue) {
      options.level = atoi(argv[++i]);
      // atoi gives 0 for text that is not a number, so such a value is refused here.
      if (options.level < 1 || options.level > 9) return Fail("the level is 1 to 9"), 1;
    } else if (a == "--store") {
      store = true;
    } else if (a == "--raw-names") {
      rawnames = true;
    } else if (a.size() > 1 && a[0] == '-') {
      fputs(usage, stderr);
      return 1;
    } else {
      inputs.push_back({BaseName(a), a});
    }
  }
  if (output.empty()) {
    fputs(usage, stderr);
    return 1;
  }
  if (!rawnames && !CheckNames(inputs)) return 1;

  std::vector<ZIPWRITEMEMBER> members(inputs.size());
  for (size_t i = 0; i < inputs.size(); i++) {
    members[i].name = inputs[i].name;
    // ZIP method 0 stores the bytes; method 8 deflates them.
    members[i].method = store ? 0 : 8;
    if (!ReadFile(inputs[i].path, &members[i].data)) return 1;
  }
  std::vector<uint8_t> archive;
  std::string error;
  if (!WriteZipArchive(members, options, &archive, nullptr, &error)) return Fail(error), 1;
  // Taken over the finished archive, so the header and the printed line carry the CRC-32 of
  // exactly the bytes written.
  uint32_t crc = (uint32_t)crc32(0, archive.data(), (uInt)archive.size());
  if (!WriteWhole(output, archive.data(), archive.size())) return 1;
  if (!header.empty()) {
    char text[256];
    // 256 bytes hold the fixed text plus at most 20 length digits and 8 hex digits.
    int n = snprintf(text, sizeof text,
                     "/* Written by mkpayload: length and CRC-32 of the installer's product archive. */\n"
                     "#define TINTARA_PAYLOAD_LENGTH %zu\n#define TINTARA_PAYLOAD_CRC32 0x%08X\n",
                     archive.size(), crc);
    if (!WriteWhole(header, text, (size_t)n)) return 1;
  }
  printf("%s %zu %08X\n", output.c_str(), archive.size(), crc);
  return 0;
}

}  // namespace

int main(int argc, char **argv) { return Run(argc, argv); }
