// Fixtures of the file dialog tests: a folder of image files written by the real plug-ins, and the
// preview pane drawn by the hook into a bitmap of the test's own.
#pragma once
#include "surface.h"
#include "dibtest.h"
#include "filedialogs.h"
#include "imagefile.h"
#include "privateappdata.h"
#include "resource.h"
#include <stdio.h>
#include <string>
#include <vector>

// A fresh folder under the temporary folder, removed with its files at the end.
class TempFolder {
public:
  explicit TempFolder(const char *name)
  {
    char temp[MAX_PATH], longTemp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    if (!GetLongPathNameA(temp, longTemp, sizeof longTemp)) strcpy(longTemp, temp);
    char folder[MAX_PATH];
    snprintf(folder, sizeof folder, "%s%s-%lu", longTemp, name, GetCurrentProcessId());
    path_ = folder;
    Remove();
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TempFolder() { Remove(); }
  const std::string &Path() const { return path_; }
  std::string File(const std::string &name) const { return path_ + "\\" + name; }

  void WriteBytes(const std::string &name, const std::vector<BYTE> &bytes) const
  {
    FILE *file = fopen(File(name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }

private:
  void Remove() const { RemoveTree(path_); }
  std::string path_;
};

const COLORREF LeftColour = RGB(200, 30, 40);
const COLORREF RightColour = RGB(20, 60, 210);

// A true-colour picture whose left half has one colour and its right half another.
inline HDIB MakeHalvesPicture(int width, int height)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, x < width / 2 ? LeftColour : RightColour);
  UnlockDib(image);
  return image;
}

// A picture of depth bits (1, 4 or 8) with a palette of distinct colours, every index in turn.
inline HDIB MakeIndexedPicture(int width, int height, int bits)
{
  BYTE palette[PALETTE_BYTES];
  MakeTestPalette(palette);
  HDIB image = CreateDib(width, height, palette, bits);
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (x + 3 * y) % (1 << bits));
  UnlockDib(image);
  return image;
}

// Writes an image through the plug-in of the name's extension and frees it.
inline void WritePicture(const TempFolder &folder, const std::string &name, HDIB image)
{
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(WriteImage(folder.File(name).c_str(), image), 1) << name;
  GlobalFree(image);
}

inline COLORREF White() { return RGB(255, 255, 255); }


const COLORREF SurfaceGrey = RGB(64, 64, 64);

// What the hook draws for the preview pane into a surface of side x side pixels (the item rectangle),
// asked through the hook dialog exactly as the pane's own paint would.
class PaneDrawing : public Surface {
public:
  PaneDrawing(HWND hook, int side) : Surface(side, side, SurfaceGrey), side_(side)
  {
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDC_OPENPREVIEW;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = GetDlgItem(hook, IDC_OPENPREVIEW);
    item.hDC = dc();
    SetRect(&item.rcItem, 0, 0, side, side);
    SendMessageA(hook, WM_DRAWITEM, IDC_OPENPREVIEW, (LPARAM)&item);
  }
  // Whether every pixel inside the 2-pixel edge is white.
  bool InsideIsWhite() const
  {
    RECT inside = {2, 2, side_ - 2, side_ - 2};
    return AllOf(inside, White());
  }

private:
  int side_;
};
