// Sample pictures and the PNG plug-in.
#include "pictures.h"
#include <stdio.h>
#include <windows.h>

// The read function takes a file path and returns a DIB handle; the write function returns a WORD
// that WritePng counts as success when nonzero.
typedef HDIB(WINAPI *READFUNCTION)(LPCSTR path);
typedef WORD(WINAPI *WRITEFUNCTION)(LPCSTR path, HDIB image);

struct PNGFUNCTIONS {
  READFUNCTION read = nullptr;
  WRITEFUNCTION write = nullptr;
};

// Binds the plug-in once per process. If the DLL or a name is missing, the pointer stays null for
// good, and ReadPng and WritePng then return null and false.
static const PNGFUNCTIONS &Png()
{
  static PNGFUNCTIONS f;
  static bool bound = false;
  if (!bound) {
    // Set before loading so that a failed load is not tried again on each call.
    bound = true;
    HMODULE module = LoadLibraryA("tqmpng32.dll");
    if (module) {
      f.read = (READFUNCTION)(void *)GetProcAddress(module, "PNGReadGraphicFile");
      f.write = (WRITEFUNCTION)(void *)GetProcAddress(module, "PNGWriteGraphicFile");
    }
  }
  return f;
}

HDIB ReadPng(const std::string &path) { return Png().read ? Png().read(path.c_str()) : nullptr; }

bool WritePng(const std::string &path, HDIB image) { return Png().write && Png().write(path.c_str(), image) != 0; }

COLORREF SampleColour(int x, int y)
{
  // For example, (3, 2) gives red 23, green 11 (10 + 3/3) and blue 46.
  return RGB((x * 7 + y) & 255, (y * 5 + x / 3) & 255, (x * y + 40) & 255);
}

HDIB MakeSample(int width, int height)
{
  HDIB image = CreateDib(width, height, nullptr, 24);
  if (!image) return nullptr;
  BITMAPINFOHEADER *bi = LockDib(image);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, (int32_t)SampleColour(x, y));
  UnlockDib(image);
  return image;
}

int GreyOf(COLORREF c)
{
  // Each weighted channel is truncated on its own, so white gives 76 + 150 + 28 = 254, not 255.
  return GetRValue(c) * 30 / 100 + GetGValue(c) * 59 / 100 + GetBValue(c) * 11 / 100;
}

static std::string ScratchFolder(bool make)
{
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  char folder[MAX_PATH];
  // The temporary path ends in a backslash, and so does the folder, so ScratchPath only appends
  // the name; the process id keeps runs apart.
  snprintf(folder, sizeof folder, "%stintra-driver-%lu\\", temp, GetCurrentProcessId());
  if (make) CreateDirectoryA(folder, nullptr);
  return folder;
}

std::string ScratchPath(const std::string &name) { return ScratchFolder(true) + name; }

bool FileExists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void DeleteScratch()
{
  // Passes false so that cleanup does not create the folder it is about to remove.
  std::string folder = ScratchFolder(false);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Only files are deleted, so a subfolder would keep RemoveDirectoryA from removing the
      // folder.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}
