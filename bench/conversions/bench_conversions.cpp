// Conversion-dialog benchmark: every strategy of the paletted and mono conversions on a 4000 x 3000
// true-colour picture, with the PSNR of each result against the original, beside the nearest ImageMagick
// operation that the native peer measured single-threaded on the same picture in the same run (read from
// bench_conversions_peer.txt in the current folder, when it is there). Then the palette conversion of the
// image library against the platform's nearest-colour call that it used to ask once per colour.
//   bench_conversions [runs]
#include "conversions.h"
#include "convert.h"
#include "palette.h"
#include "photodib.h"
#include "scale.h"
#include <stdlib.h>

// The platform's palette manager asked per pixel, with the small memo the library's conversion used to keep.
static HDIB PlatformEightBit(HDIB image, const BYTE *palette)
{
  BITMAPINFOHEADER *bi = LockDib(image);
  HDIB result = CreateDib(bi->biWidth, bi->biHeight, palette, 8);
  BITMAPINFOHEADER *out = LockDib(result);
  HPALETTE hp = CreatePaletteEx(palette, 256);
  enum { SLOTS = 1 << 14 };
  std::vector<uint32_t> key(SLOTS, 0);
  std::vector<BYTE> index(SLOTS, 0);
  for (int y = 0; y < bi->biHeight; y++)
    for (int x = 0; x < bi->biWidth; x++) {
      uint32_t c = (uint32_t)GetDibPixel(bi, x, y) | (1u << 24);
      uint32_t slot = (c * 2654435761u) >> (32 - 14);
      if (key[slot] != c) {
        key[slot] = c;
        index[slot] = (BYTE)GetNearestPaletteIndex(hp, c & 0xFFFFFF);
      }
      PutDibPixel(out, x, y, index[slot]);
    }
  DeleteObject(hp);
  UnlockDib(result);
  UnlockDib(image);
  return result;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  std::map<std::string, double> peer = ReadPeer("bench_conversions_peer.txt");
  std::vector<uint8_t> rgb = photo::Make();
  HDIB image = MakePhoto(rgb);

  static const struct {
    bool mono;
    int strategy;
    const char *what, *peer;
  } rows[] = {
      {false, PALETTE_QUANTIZED_DIFFUSED, "256 quantized, diffused | -colors 256 -dither FloydSteinberg", "colors256-floydsteinberg"},
      {false, PALETTE_QUANTIZED_REMAPPED, "256 quantized, remapped | -colors 256 +dither", "colors256-nodither"},
      {false, PALETTE_MIXED_DIFFUSED, "240 quantized + 16 fixed, diffused | -colors 256 -dither FloydSteinberg", "colors256-floydsteinberg"},
      {false, PALETTE_MIXED_REMAPPED, "240 quantized + 16 fixed, remapped | -colors 256 +dither", "colors256-nodither"},
      {false, PALETTE_ORTHO_DIFFUSED, "3-3-2 cube, diffused | -colors 256 -dither FloydSteinberg", "colors256-floydsteinberg"},
      {false, PALETTE_ORTHO_REMAPPED, "3-3-2 cube, remapped | -colors 256 +dither", "colors256-nodither"},
      {false, PALETTE_BAYER256, "3-3-2 cube, Bayer | -ordered-dither o8x8,8,8,4", "ordered-332"},
      {false, PALETTE_BAYER16, "8 primaries, Bayer | -ordered-dither o8x8,2", "ordered-primaries"},
      {false, PALETTE_WINDOWS_REMAPPED, "16 Windows colours, remapped | -colors 256 +dither", "colors256-nodither"},
      {true, MONO_DIFFUSED, "mono, diffused | -monochrome", "monochrome"},
      {true, MONO_REMAPPED, "mono, remapped | -monochrome", "monochrome"},
      {true, MONO_BAYER, "mono, Bayer | -colorspace Gray -ordered-dither o8x8", "ordered-mono"},
  };
  printf("Conversion strategies on a %d x %d true-colour picture, best of %d runs, against ImageMagick single-threaded%s\n",
         photo::kWidth, photo::kHeight, runs, peer.empty() ? " (peer not measured: no bench_conversions_peer.txt)" : "");
  printf("%-82s %8s %8s %8s %8s %8s\n", "strategy (ours | theirs)", "ours s", "theirs s", "speed-up", "ours dB",
         "theirs dB");
  for (auto &r : rows) {
    auto convert = [&] { return r.mono ? ConvertToMonoBy(image, r.strategy) : ConvertToPaletteBy(image, r.strategy, true); };
    double ours = Best(runs, nullptr, convert);
    HDIB result = convert();
    double psnr = result ? photo::Psnr(rgb.data(), RgbOf(result).data(), rgb.size()) : 0;
    if (result) GlobalFree(result);
    auto p = peer.find(r.peer);
    auto q = peer.find(std::string(r.peer) + "-psnr");
    if (p == peer.end() || q == peer.end())
      printf("%-82s %8.3f %8s %8s %8.2f %8s\n", r.what, ours, "-", "-", psnr, "-");
    else
      printf("%-82s %8.3f %8.3f %7.2fx %8.2f %8.2f\n", r.what, ours, p->second, p->second / ours, psnr, q->second);
  }

  // What the dialogs' preview does on each redraw: the picture scaled to the 80-unit preview (about 120
  // pixels here, 3 percent) and converted by the slowest strategy.
  double preview = Best(runs, nullptr, [&] {
    HDIB small = ResizeDib(image, 3);
    HDIB shown = small ? ConvertToPaletteBy(small, PALETTE_QUANTIZED_DIFFUSED, false) : 0;
    if (small) GlobalFree(small);
    return shown;
  });
  printf("Preview redraw (scaled copy and 256 quantized, diffused): %.3f s\n", preview);

  // The image library's palette conversion (the cell search under the palette manager's rule) against the
  // palette manager asked per colour.
  BYTE cube[PALETTE_BYTES];
  GetDefaultPalette(cube, nullptr, PALETTE_256);
  double library = Best(runs, nullptr, [&] { return ConvertToEightBit(image, cube); });
  double platform = Best(1, nullptr, [&] { return PlatformEightBit(image, cube); });
  HDIB a = ConvertToEightBit(image, cube), b = PlatformEightBit(image, cube);
  bool same = a && b && RgbOf(a) == RgbOf(b);
  printf("ConvertToEightBit to the 3-3-2 cube: %.3f s; GetNearestPaletteIndex per colour: %.3f s (%.1fx); results %s\n",
         library, platform, platform / library, same ? "identical" : "DIFFER");
  GlobalFree(a);
  GlobalFree(b);
  GlobalFree(image);
  return 0;
}
