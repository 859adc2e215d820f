// Image-library benchmark: times our operations on a 4000 x 3000 true-colour picture and sets them beside
// the single-threaded ImageMagick times that the native peer measured on the same picture in the same run
// (read from bench_image_peer.txt in the current folder, when it is there).
//   bench_image [runs]
#include "convert.h"
#include "convolve.h"
#include "dither.h"
#include "floodfill.h"
#include "imageutil.h"
#include "palette.h"
#include "quantize.h"
#include "resample.h"
#include "rotate.h"
#include "scale.h"
#include "photo.h"
#include "photodib.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <functional>
#include <map>
#include <string>

int main(int argc, char **argv)
{
  // The first argument sets the number of runs and defaults to 3; a zero or non-numeric argument
  // gives zero runs, and each Best call then returns its starting value 1e30.
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  // The map is empty when the file is absent; each row then prints dashes, and the header line
  // says the peer was not measured.
  std::map<std::string, double> peer = ReadPeer("bench_image_peer.txt");
  // rgb stays top-row-first red, green, blue bytes for the PSNR comparison, while MakePhoto turns
  // it into a bottom-up DIB with blue, green, red order.
  std::vector<uint8_t> rgb = photo::Make();
  HDIB image = MakePhoto(rgb);
  const int W = photo::kWidth, H = photo::kHeight;
  std::map<std::string, double> ours;
  std::string notes;

  // Only the lambda is timed; Best frees the image it returns after reading the clock.
  ours["convolve"] = Best(runs, nullptr, [&] { return ImposeKernelFilter(image, &AverageWideKernel, 2); });
  ours["grey"] = Best(runs, nullptr, [&] { return ConvertToGrey(image); });

  double psnr = 0;
  // The timing covers both building the palette and dithering with it; on a failed quantize the
  // lambda returns 0, so nothing is freed but the time still counts.
  ours["quantize"] = Best(runs, nullptr, [&] {
    BYTE palette[PALETTE_BYTES];
    int count = 256;
    if (!Quantize(W, H, &count, palette, image)) return (HDIB)0;
    return DitherDib(image, palette, 8, 0);
  });
  {
    // Best frees every image it times, so this untimed second pass makes a dithered image that is
    // kept long enough to measure its quality.
    BYTE palette[PALETTE_BYTES];
    int count = 256;
    Quantize(W, H, &count, palette, image);
    HDIB q = DitherDib(image, palette, 8, 0);
    if (q) {
      // RgbOf expands the 8-bit palette indices back to red, green, blue, so Psnr compares all
      // W*H*3 bytes with the original.
      psnr = photo::Psnr(rgb.data(), RgbOf(q).data(), rgb.size());
      GlobalFree(q);
    }
  }

  // The lake, exactly its colour, painted red; the copy and the mask are made outside the timing.
  HDIB work = 0, mask = 0;
  int64_t filled = 0;
  ours["floodfill"] = Best(
      runs,
      [&] {
        // The fill changes its image, so each run gets a fresh duplicate and a new 8-bit
        // grey-palette mask, both made before the clock starts.
        work = DuplicateObject(image);
        BYTE grey[PALETTE_BYTES];
        GetDefaultPalette(grey, nullptr, PALETTE_GREY);
        mask = CreateDib(W, H, grey, 8);
      },
      [&] {
        FILLDOCUMENT doc = {work, IMAGE_TRUECOLOUR, 255, 1, 1, 1};
        BITMAPINFOHEADER *bi = LockDib(work), *mi = LockDib(mask);
        // The colour packs red into the low byte, then green, then blue, the same order RgbOf
        // takes from GetDibPixel; in that order 0x0000FF is red.
        int32_t lake = photo::kLake[0] | (photo::kLake[1] << 8) | (photo::kLake[2] << 16);
        BucketFill(bi, mi, &doc, photo::kLakeSeedX, photo::kLakeSeedY, 0x0000FF, lake);
        UnlockDib(work);
        UnlockDib(mask);
        // Returning 0 leaves Best nothing to free; work and mask are released in cleanup.
        return (HDIB)0;
      },
      [&] {
        // The painted count is the number of non-zero mask pixels; each run resets it, so the last
        // run's count is the one printed.
        BITMAPINFOHEADER *mi = LockDib(mask);
        filled = 0;
        for (int y = 0; y < H; y++)
          for (int x = 0; x < W; x++) filled += GetDibPixel(mi, x, y) != 0;
        UnlockDib(mask);
        GlobalFree(work);
        GlobalFree(mask);
      });

  ours["scale-down"] = Best(runs, nullptr, [&] { return COMMONScaleDib(image, 50, 50); });
  ours["scale-up"] = Best(runs, nullptr, [&] { return COMMONScaleDib(image, 150, 150); });
  struct { const char *name; int kernel; } kernels[] = {{"resample-triangle", RESAMPLE_TRIANGLE},
                                                        {"resample-blackman", RESAMPLE_BLACKMAN},
                                                        {"resample-gaussian", RESAMPLE_GAUSSIAN},
                                                        {"resample-quadratic", RESAMPLE_QUADRATIC}};
  // The lambda captures k by reference; this is sound because Best runs it and returns before the
  // loop moves on.
  for (auto &k : kernels) ours[k.name] = Best(runs, nullptr, [&] { return COMMONScaleDibFilter(image, 50, 50, k.kernel); });
  ours["rotate"] = Best(runs, nullptr, [&] { return FreeRotateImageFilter(image, 30, ROTATE_BILINEAR, 0xFFFFFF); });

  // Each name must match both a key of ours and a name in the peer's file; the table also fixes
  // the print order.
  static const struct { const char *name, *what; } rows[] = {
      {"convolve", "5x5 convolution (wide average) | -convolve 5x5"},
      {"grey", "grey conversion | -colorspace Gray"},
      {"quantize", "median cut 256 + error diffusion | -dither FloydSteinberg -colors 256"},
      {"floodfill", "flood fill of the lake | -fuzz 0 -floodfill"},
      {"scale-down", "percent scaling 50% | -scale 50%"},
      {"scale-up", "percent scaling 150% | -scale 150%"},
      {"resample-triangle", "resampling 50%, triangle | -filter Triangle -resize"},
      {"resample-blackman", "resampling 50%, Blackman | -filter Blackman -resize"},
      {"resample-gaussian", "resampling 50%, Gaussian | -filter Gaussian -resize"},
      {"resample-quadratic", "resampling 50%, quadratic | -filter Quadratic -resize"},
      {"rotate", "rotation by 30 degrees, bilinear | -rotate 30"}};
  printf("Image library on a %d x %d true-colour picture, best of %d runs, against ImageMagick single-threaded%s\n",
         W, H, runs, peer.empty() ? " (peer not measured: no bench_image_peer.txt)" : "");
  printf("%-72s %9s %9s %8s\n", "operation (ours | theirs)", "ours s", "theirs s", "speed-up");
  for (auto &r : rows) {
    // operator[] would insert 0 for a missing key, but every name here was set above.
    double o = ours[r.name];
    auto p = peer.find(r.name);
    if (p == peer.end()) {
      printf("%-72s %9.3f %9s %8s\n", r.what, o, "-", "-");
    } else {
      // Speed-up is theirs over ours, so above 1 means ours is faster: 0.9 s against 0.3 s prints
      // 3.00x.
      printf("%-72s %9.3f %9.3f %7.2fx\n", r.what, o, p->second, p->second / o);
    }
  }
  printf("quantize PSNR against the original: ours %.2f dB", psnr);
  // count is checked first so operator[] does not insert a key that is not there.
  if (peer.count("quantize-psnr")) printf(", theirs %.2f dB", peer["quantize-psnr"]);
  printf("\nflood fill painted %lld pixels", (long long)filled);
  // ReadPeer stores every figure as a double, so the pixel count is printed with no decimals.
  if (peer.count("floodfill-pixels")) printf(", theirs %.0f", peer["floodfill-pixels"]);
  printf("\n");
  GlobalFree(image);
  return 0;
}
