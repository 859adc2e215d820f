// Whole files as byte strings, for tests that write a program's input files and read back what it wrote.
#pragma once
#include <gtest/gtest.h>
#include <stdio.h>
#include <sstream>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be opened.
inline std::string ReadWholeFile(const std::string &path)
{
  std::string bytes;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

// Writes the bytes, replacing the file; a file that cannot be created fails the test.
inline void WriteWholeFile(const std::string &path, const std::string &bytes)
{
  FILE *file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

// The file's lines, without their line ends (LF or CR LF); empty when it cannot be opened.
inline std::vector<std::string> WholeFileLines(const std::string &path)
{
  std::vector<std::string> lines;
  std::stringstream text(ReadWholeFile(path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
