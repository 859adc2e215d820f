// File helpers of the wizard's tests.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>
#include <string>
#include "wholefile.h"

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

// The folder of the running test program, without "\" at its end.
inline std::string ExeFolder()
{
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, sizeof path);
  *strrchr(path, '\\') = 0;
  return path;
}
