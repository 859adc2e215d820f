// The libvips peer of the filter benchmark: each filter's nearest libvips operation, on one thread, on the
// same picture as bench_filters.exe, best of a few runs of the operation and the computation of its pixels
// into memory; writes "name seconds" lines to the file named on its command line. A filter with a libvips
// counterpart is one row here.
#include "vipspeer.h"
#include "photo.h"

namespace {

struct VIPSROW {
  const char *Name; // the key bench_filters reads
  std::function<int(VipsImage *in, VipsImage **out)> Run;
};

// The solarize map of bench_filters' Solarize row (threshold 128) and its posterize map (2 steps) as 256 x 1
// lookup images.
VipsImage *solarizeMap, *posterizeMap;

const VIPSROW rows[] = {
    {"negate", [](VipsImage *in, VipsImage **out) { return vips_invert(in, out, nullptr); }},
    {"solarize", [](VipsImage *in, VipsImage **out) { return vips_maplut(in, out, solarizeMap, nullptr); }},
    // The straight line of bench_filters' Contrast and Brightness row: slope 256 / 190, from -20.
    {"contrast",
     [](VipsImage *in, VipsImage **out) { return vips_linear1(in, out, 256.0 / 190, -20.0, "uchar", TRUE, nullptr); }},
    {"colour",
     [](VipsImage *in, VipsImage **out) {
       double a[3] = {1, 1, 1}, b[3] = {42, 32, 12};
       return vips_linear(in, out, a, b, 3, "uchar", TRUE, nullptr);
     }},
    {"blur-2", [](VipsImage *in, VipsImage **out) { return vips_gaussblur(in, out, 2.0, nullptr); }},
    {"blur-10", [](VipsImage *in, VipsImage **out) { return vips_gaussblur(in, out, 10.0, nullptr); }},
    // Hue +20 degrees, saturation 120 %, brightness 110 % on libvips' 8-bit HSV (hue 0 to 255).
    {"modulate",
     [](VipsImage *in, VipsImage **out) {
       VipsImage *hsv = nullptr, *changed = nullptr;
       double a[3] = {1, 1.2, 1.1}, b[3] = {20 * 256 / 360.0, 0, 0};
       int failed = vips_sRGB2HSV(in, &hsv, nullptr) || vips_linear(hsv, &changed, a, b, 3, "uchar", TRUE, nullptr) ||
                    vips_HSV2sRGB(changed, out, nullptr);
       for (VipsImage *i : {hsv, changed})
         if (i) g_object_unref(i);
       return failed;
     }},
    {"posterize", [](VipsImage *in, VipsImage **out) { return vips_maplut(in, out, posterizeMap, nullptr); }},
    {"gamma", [](VipsImage *in, VipsImage **out) { return vips_gamma(in, out, "exponent", 1 / 1.5, nullptr); }},
    // The histogram, then the stretch between its ends as a lookup.
    {"normalize",
     [](VipsImage *in, VipsImage **out) {
       VipsImage *histogram = nullptr;
       if (vips_hist_find(in, &histogram, "band", 1, nullptr)) return -1;
       size_t size;
       unsigned *counts = (unsigned *)vips_image_write_to_memory(histogram, &size);
       g_object_unref(histogram);
       if (!counts) return -1;
       const unsigned threshold = (unsigned)((size_t)in->Xsize * in->Ysize / 100);
       int low = 0, high = 255;
       for (unsigned sum = 0; low < 255 && (sum += counts[low]) <= threshold; low++) {
       }
       for (unsigned sum = 0; high > 0 && (sum += counts[high]) <= threshold; high--) {
       }
       g_free(counts);
       unsigned char map[256];
       for (int i = 0; i < 256; i++) map[i] = i < low ? 0 : i > high ? 255 : high > low ? (i - low) * 254 / (high - low) : i;
       VipsImage *lut = VipsFromMemory(map, 256, 1, 1);
       int failed = !lut || vips_maplut(in, out, lut, nullptr);
       if (lut) g_object_unref(lut);
       return failed;
     }},
    {"whitebalance",
     [](VipsImage *in, VipsImage **out) {
       double a[3] = {1, 1, 1}, b[3] = {20, 10, 30};
       return vips_linear(in, out, a, b, 3, "uchar", TRUE, nullptr);
     }},
    {"channels",
     [](VipsImage *in, VipsImage **out) {
       VipsImage *band[3] = {};
       int failed = 0;
       for (int i = 0; i < 3; i++) failed = failed || vips_extract_band(in, &band[i], 2 - i, nullptr);
       failed = failed || vips_bandjoin(band, out, 3, nullptr);
       for (VipsImage *i : band)
         if (i) g_object_unref(i);
       return failed;
     }},
};

} // namespace

int main(int argc, char **argv)
{
  VIPSPEER peer;
  if (!StartVipsPeer(argc, argv, &peer)) return argc < 2 ? 2 : 1;
  std::vector<uint8_t> rgb = photo::Make();
  VipsImage *in = VipsFromMemory(rgb.data(), photo::kWidth, photo::kHeight, 3);
  unsigned char map[256];
  for (int i = 0; i < 256; i++) map[i] = (unsigned char)(i < 128 ? 255 - i : i);
  solarizeMap = VipsFromMemory(map, 256, 1, 1);
  for (int i = 0; i < 256; i++) map[i] = (unsigned char)(i & 0xC0);
  posterizeMap = VipsFromMemory(map, 256, 1, 1);
  if (!in || !solarizeMap || !posterizeMap) return 1;
  for (const VIPSROW &row : rows) {
    const double t = BestVips(peer.Runs, in, row.Run);
    if (t < 0) return 1;
    fprintf(peer.Out, "%s %.6f\n", row.Name, t);
  }
  fclose(peer.Out);
  g_object_unref(solarizeMap);
  g_object_unref(posterizeMap);
  g_object_unref(in);
  vips_shutdown();
  return 0;
}
