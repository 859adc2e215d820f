// Helpers of the theme tests: a program folder of the test's own with a "theme" folder holding copies of
// theme libraries, the call log of the test themes, and a drawing surface read pixel by pixel.
#pragma once
#include "surface.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>
#include "config.h"
#include "globals.h"
#include "privateappdata.h"

// The folder of the test program (where the DLLs of the build lie), with a closing backslash.
inline std::string ProgramFolder()
{
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A program folder in the temporary folder; ApplicationPath points at it while the object lives.
class ProgramFolderCopy {
public:
  // themes: file names to copy into its "theme" folder from bin\themetest or bin\theme; with
  // withThemeFolder false there is no "theme" folder at all.
  explicit ProgramFolderCopy(const std::vector<std::string> &themes, bool withThemeFolder = true)
  {
    static int count;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char root[MAX_PATH];
    snprintf(root, sizeof root, "%stintara-theme-%lu-%d", temp, GetCurrentProcessId(), ++count);
    root_ = root;
    CreateDirectoryA(root_.c_str(), nullptr);
    if (withThemeFolder) CreateDirectoryA(ThemeFolder().c_str(), nullptr);
    for (const std::string &name : themes) {
      std::string from = ProgramFolder() + "themetest\\" + name;
      if (GetFileAttributesA(from.c_str()) == INVALID_FILE_ATTRIBUTES) from = ProgramFolder() + "theme\\" + name;
      EXPECT_TRUE(CopyFileA(from.c_str(), (ThemeFolder() + name).c_str(), FALSE)) << from;
    }
    strcpy(saved_, ApplicationPath);
    snprintf(ApplicationPath, sizeof ApplicationPath, "%s", root_.c_str());
  }
  ~ProgramFolderCopy()
  {
    strcpy(ApplicationPath, saved_);
    RemoveTree(root_);
  }
  std::string ThemeFolder() const { return root_ + "\\theme\\"; }
  void AddFile(const std::string &name, const char *content)
  {
    FILE *f = fopen((ThemeFolder() + name).c_str(), "wb");
    ASSERT_TRUE(f);
    fputs(content, f);
    fclose(f);
  }
  void AddFolder(const std::string &name) { CreateDirectoryA((ThemeFolder() + name).c_str(), nullptr); }

private:
  std::string root_;
  char saved_[CONFIG_TEXT_LENGTH + 1];
};

// The calls the test themes logged since the last ClearThemeLog.
inline std::string ThemeLog()
{
  char log[8192] = "";
  GetEnvironmentVariableA("TINTARA_THEME_LOG", log, sizeof log);
  return log;
}
inline void ClearThemeLog()
{
  SetEnvironmentVariableA("TINTARA_THEME_LOG", "");
}
inline int CountInLog(const std::string &log, const std::string &call)
{
  int n = 0;
  for (size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1)) n++;
  return n;
}

// The pixels of a strip bitmap of the program's resources, as RGB values, rows from the top.
struct StripPixels {
  int width = 0, height = 0, side = 0;
  std::vector<COLORREF> pixels;
  explicit StripPixels(int id)
  {
    HBITMAP strip = LoadBitmapA(hInst, MAKEINTRESOURCEA(id));
    BITMAP info;
    if (!strip || !GetObjectA(strip, sizeof info, &info)) return;
    width = info.bmWidth;
    height = info.bmHeight;
    side = height / 2;
    Surface copy(width, height);
    HDC memory = CreateCompatibleDC(copy.dc());
    HGDIOBJ old = SelectObject(memory, strip);
    BitBlt(copy.dc(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(strip);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) pixels.push_back(copy.At(x, y));
  }
  // Cell n's picture pixel and whether its mask marks it as part of the picture (rows beyond the bitmap
  // belong to no picture).
  COLORREF Picture(int n, int x, int y) const { return pixels[(size_t)y * width + n * side + x]; }
  bool InPicture(int n, int x, int y) const
  {
    int row = side + 1 + y;
    return x >= 0 && y >= 0 && x < side && y < side && row < height &&
           pixels[(size_t)row * width + n * side + x] == RGB(0, 0, 0);
  }
};

// A hidden parent window with an owner-drawn button, for painters that look at the button window.
struct ButtonWindow {
  HWND parent, button;
  explicit ButtonWindow(const char *text = "", int id = 33)
  {
    parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    button = CreateWindowA("BUTTON", text, WS_CHILD | BS_OWNERDRAW, 0, 0, 40, 30, parent, (HMENU)(INT_PTR)id,
                           nullptr, nullptr);
  }
  ~ButtonWindow() { DestroyWindow(parent); }
};
