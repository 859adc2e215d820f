// File helpers of the wizard's tests.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>
#include <stdio.h>
#include <string>

inline void RemoveTree(const std::string &folder)
{
  std::string from = folder + '\0';
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationA(&op);
}

inline void MakeFolder(const std::string &folder)
{
  SHCreateDirectoryExA(NULL, folder.c_str(), NULL);
}

inline void WriteFile(const std::string &path, const std::string &bytes)
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

inline std::string ReadFile(const std::string &path)
{
  std::string s;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  fclose(f);
  return s;
}

// The folder of the running test program, without "\" at its end.
inline std::string ExeFolder()
{
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, sizeof path);
  *strrchr(path, '\\') = 0;
  return path;
}
