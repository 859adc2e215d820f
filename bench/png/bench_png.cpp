// Times the PNG plug-in (loaded from tqmpng32.dll as the paint program binds it) against libpng's
// simplified interface on the same 4000 x 3000 photo-like image, reading and writing, and prints the
// ratios. Both sides produce or consume the same bottom-up 24-bit blue-green-red rows.
#include "benchclock.h"
#include <windows.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <png.h>
#include "dib.h"

static const int WIDTH = 4000, HEIGHT = 3000;
// The plug-in may take at most 1.10 times libpng's median time, 10% longer, before a line reads
// OVER.
static const double GOAL = 1.10;

// Function-pointer types for the two plug-in exports, called through GetProcAddress with the
// WINAPI convention.
typedef HDIB(WINAPI *READFN)(LPCSTR);
typedef WORD(WINAPI *WRITEFN)(LPCSTR, HDIB);

// A deterministic picture with what photographs have: smooth shading, edges, texture and sensor noise.
static HDIB MakePhoto()
{
  HDIB image = CreateDib(WIDTH, HEIGHT, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    if (image) GlobalFree(image);
    return nullptr;
  }
  DWORD stride = DibStride(WIDTH, 24);
  BYTE *pixels = DibPixels(bi);
  // A fixed seed and a linear congruential step give the same picture on every run; the noise is
  // the top byte modulo 9, minus 4, so -4..4.
  uint32_t seed = 20240611;
  for (int y = 0; y < HEIGHT; y++) {
    // Rows are written at HEIGHT - 1 - y because a DIB stores its bottom row first.
    BYTE *row = pixels + (size_t)(HEIGHT - 1 - y) * stride;
    for (int x = 0; x < WIDTH; x++) {
      double sky = 1.0 - (double)y / HEIGHT;
      double hill = 0.5 + 0.5 * sin(x * 0.0021 + sin(y * 0.0013) * 3.0);
      bool ground = y > HEIGHT / 2 + (int)(300 * sin(x * 0.0017));
      double texture = ground ? 0.5 + 0.5 * sin(x * 0.09) * cos(y * 0.07 + x * 0.01) : 0.0;
      seed = seed * 1664525u + 1013904223u;
      int noise = (int)((seed >> 24) % 9) - 4;
      double r = ground ? 70 + 60 * hill + 40 * texture : 90 + 120 * sky;
      double g = ground ? 90 + 70 * hill + 50 * texture : 140 + 90 * sky;
      double b = ground ? 40 + 30 * texture : 200 + 55 * sky * hill;
      // Blue first, then green, then red: the DIB's byte order.
      int v[3] = {(int)b + noise, (int)g + noise, (int)r + noise};
      for (int c = 0; c < 3; c++) row[3 * x + c] = (BYTE)(v[c] < 0 ? 0 : v[c] > 255 ? 255 : v[c]);
    }
  }
  UnlockDib(image);
  return image;
}

// Only WIDTH * 3 bytes of each row are compared, leaving out any padding between the pixels and
// the stride.
static bool SamePixels(const BYTE *a, const BYTE *b, DWORD stride)
{
  for (int y = 0; y < HEIGHT; y++)
    if (memcmp(a + (size_t)y * stride, b + (size_t)y * stride, WIDTH * 3) != 0) return false;
  return true;
}

// libpng's own writer, from the same bottom-up rows (a negative stride).
static bool PeerWrite(const char *path, HDIB image)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  png_image png;
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = WIDTH;
  png.height = HEIGHT;
  png.format = PNG_FORMAT_BGR;
  // The negative stride tells libpng that the first row in memory is the image's bottom row; the 0
  // passes no conversion flags.
  bool ok = png_image_write_to_file(&png, path, 0, DibPixels(bi), -(png_int_32)DibStride(WIDTH, 24), nullptr) != 0;
  png_image_free(&png);
  UnlockDib(image);
  return ok;
}

// libpng's own reader, into a new bottom-up image of the same layout.
static BYTE *PeerRead(const char *path)
{
  png_image png;
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  // begin_read fills in width and height, and the format must be set before finish_read decodes.
  if (!png_image_begin_read_from_file(&png, path)) return nullptr;
  png.format = PNG_FORMAT_BGR;
  DWORD stride = DibStride(png.width, 24);
  // The buffer uses the DIB stride, so SamePixels can compare it with the source using one stride;
  // the caller releases it with free.
  BYTE *buffer = (BYTE *)malloc((size_t)stride * png.height);
  if (!buffer || !png_image_finish_read(&png, nullptr, buffer, -(png_int_32)stride, nullptr)) {
    png_image_free(&png);
    free(buffer);
    return nullptr;
  }
  return buffer;
}

// Insertion-sorts t in place and takes t[n / 2]; for even n that is the upper middle, so with four
// times it returns the third smallest.
static double Median(double *t, int n)
{
  for (int i = 1; i < n; i++)
    for (int j = i; j > 0 && t[j] < t[j - 1]; j--) {
      double s = t[j];
      t[j] = t[j - 1];
      t[j - 1] = s;
    }
  return t[n / 2];
}

int main(int argc, char **argv)
{
  int rounds = argc > 1 ? atoi(argv[1]) : 3;
  // Clamped to 1..32 because the timing arrays hold 32 entries.
  if (rounds < 1) rounds = 1;
  if (rounds > 32) rounds = 32;
  // The plug-in is loaded by name and its exports are found at run time, which is how the paint
  // program binds it.
  HMODULE plugin = LoadLibraryA("tqmpng32.dll");
  READFN read = plugin ? (READFN)GetProcAddress(plugin, "PNGReadGraphicFile") : nullptr;
  WRITEFN write = plugin ? (WRITEFN)GetProcAddress(plugin, "PNGWriteGraphicFile") : nullptr;
  if (!read || !write) {
    printf("tqmpng32.dll or its functions not found\n");
    return 1;
  }
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string ours = std::string(temp) + "bench_png_plugin.png", theirs = std::string(temp) + "bench_png_libpng.png";

  HDIB photo = MakePhoto();
  if (!photo) {
    printf("out of memory\n");
    return 1;
  }
  // The source stays locked through both loops so its pixels can be compared in each read round;
  // it is unlocked after them.
  BITMAPINFOHEADER *source = LockDib(photo);
  const BYTE *sourcePixels = DibPixels(source);
  DWORD stride = DibStride(WIDTH, 24);
  int failures = 0;

  double writeOurs[32], writeTheirs[32], readOurs[32], readTheirs[32];
  for (int i = 0; i < rounds; i++) {
    // libpng writes first and the plug-in second; the clock read between them closes one timing
    // and opens the other.
    double t0 = Seconds();
    bool a = PeerWrite(theirs.c_str(), photo);
    double t1 = Seconds();
    // A non-zero WORD counts as success.
    bool b = write(ours.c_str(), photo) != 0;
    double t2 = Seconds();
    writeTheirs[i] = t1 - t0;
    writeOurs[i] = t2 - t1;
    if (!a || !b) failures++;
  }
  for (int i = 0; i < rounds; i++) {
    // Both read the plug-in's file, so that they decode the same bytes.
    double t0 = Seconds();
    BYTE *peer = PeerRead(ours.c_str());
    double t1 = Seconds();
    HDIB image = read(ours.c_str());
    double t2 = Seconds();
    readTheirs[i] = t1 - t0;
    readOurs[i] = t2 - t1;
    BITMAPINFOHEADER *bi = LockDib(image);
    // Each round counts at most one failure: a failed read, a bit depth other than 24, or either
    // decoder's pixels differing from the source.
    if (!peer || !bi || bi->biBitCount != 24 || !SamePixels(DibPixels(bi), sourcePixels, stride) ||
        !SamePixels(peer, sourcePixels, stride))
      failures++;
    if (bi) UnlockDib(image);
    if (image) GlobalFree(image);
    free(peer);
  }
  UnlockDib(photo);
  GlobalFree(photo);

  // Only the size of the plug-in's file is reported; it stays 0 if the file cannot be opened.
  HANDLE f = CreateFileA(ours.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER bytes = {};
  if (f != INVALID_HANDLE_VALUE) {
    GetFileSizeEx(f, &bytes);
    CloseHandle(f);
  }
  DeleteFileA(ours.c_str());
  DeleteFileA(theirs.c_str());

  // Medians are taken rather than bests, so a single fast or slow round does not set the figure.
  double wo = Median(writeOurs, rounds), wt = Median(writeTheirs, rounds);
  double ro = Median(readOurs, rounds), rt = Median(readTheirs, rounds);
  printf("PNG %d x %d, 24 bits, %.1f MB file, median of %d rounds\n", WIDTH, HEIGHT, bytes.QuadPart / 1048576.0,
         rounds);
  printf("  write: plug-in %.3f s, libpng simplified %.3f s, ratio %.3f (goal <= %.2f) %s\n", wo, wt, wo / wt, GOAL,
         wo / wt <= GOAL ? "ok" : "OVER");
  printf("  read:  plug-in %.3f s, libpng simplified %.3f s, ratio %.3f (goal <= %.2f) %s\n", ro, rt, ro / rt, GOAL,
         ro / rt <= GOAL ? "ok" : "OVER");
  if (failures) printf("  %d rounds failed or read back different pixels\n", failures);
  // Any failed round makes the exit code 1, whatever the timings were.
  return failures ? 1 : 0;
}
