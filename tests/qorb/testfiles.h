// File helpers of the wizard's tests.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <string>
#include "foldertree.h"
#include "wholefile.h"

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
