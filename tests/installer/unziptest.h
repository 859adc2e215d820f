// Helpers of the archive reader's tests: files and folders under the test's working folder, the
// reader's lines, archives written by the zip writer of the payload tool.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "archive/unzip.h"
#include "foldertree.h"
#include "zipwriter.h"

typedef std::vector<uint8_t> Bytes;

inline Bytes ReadBytes(const std::string &path)
{
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::string &path)
{
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline void WriteBytes(const std::string &path, const Bytes &bytes)
{
  std::ofstream out(path, std::ios::binary);
  out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::string> FolderNames(const std::string &folder)
{
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string n = fd.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder for one test, removed afterwards: C:\tz<process>\<label>, short so that member names
// near the path limit still fit below it.
class TestFolder {
public:
  explicit TestFolder(const std::string &label)
  {
    root_ = "C:\\tz" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root_.c_str(), nullptr);
    path_ = root_ + "\\" + label;
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TestFolder()
  {
    RemoveTree(path_);
    RemoveDirectoryA(root_.c_str());
  }
  const std::string &path() const { return path_; }
  const std::string &root() const { return root_; }
  std::string operator/(const std::string &name) const { return path_ + "\\" + name; }

private:
  std::string root_, path_;
};

// The reader's lines.
struct LINES {
  std::vector<std::string> lines;
  static void Add(void *context, const char *line) { ((LINES *)context)->lines.push_back(line); }
};

inline int Unzip(const std::string &archive, const std::string &folder, LINES *lines)
{
  return UnzipArchiveLines(archive.c_str(), folder.c_str(), LINES::Add, lines);
}

inline ZIPWRITEMEMBER Member(const std::string &name, const std::string &text, int method = 8)
{
  ZIPWRITEMEMBER m;
  m.name = name;
  m.data.assign(text.begin(), text.end());
  m.method = method;
  return m;
}

inline Bytes Archive(const std::vector<ZIPWRITEMEMBER> &members, ZIPLAYOUT *layout = nullptr)
{
  Bytes archive;
  std::string error;
  EXPECT_TRUE(WriteZipArchive(members, ZIPWRITEOPTIONS(), &archive, layout, &error)) << error;
  return archive;
}

inline void Put16(Bytes *b, size_t at, unsigned v)
{
  (*b)[at] = (uint8_t)v;
  (*b)[at + 1] = (uint8_t)(v >> 8);
}
inline void Put32(Bytes *b, size_t at, uint32_t v)
{
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
