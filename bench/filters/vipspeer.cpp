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

// The solarize map of bench_filters' Solarize row (threshold 128) as a 256 x 1 lookup image.
VipsImage *solarizeMap;

// The picture resized to percent of its size with a kernel: reduce below 100 percent, resize above.
int Resized(VipsImage *in, VipsImage **out, VipsKernel kernel, int percent)
{
  if (percent < 100) return vips_reduce(in, out, 100.0 / percent, 100.0 / percent, "kernel", kernel, nullptr);
  return vips_resize(in, out, percent / 100.0, "kernel", kernel, nullptr);
}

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
    {"resize-none-50", [](VipsImage *in, VipsImage **out) { return vips_shrink(in, out, 2.0, 2.0, nullptr); }},
    {"resize-none-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 200); }},
    {"resize-linear-50", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 50); }},
    {"resize-linear-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 200); }},
    {"resize-gaussian-50", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_CUBIC, 50); }},
    {"resize-gaussian-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_CUBIC, 200); }},
    {"resize-blackman-50", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 50); }},
    {"resize-blackman-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 200); }},
    {"resize-triangle-50", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 50); }},
    {"resize-triangle-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_LINEAR, 200); }},
    {"resize-quadratic-50", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_CUBIC, 50); }},
    {"resize-quadratic-200", [](VipsImage *in, VipsImage **out) { return Resized(in, out, VIPS_KERNEL_CUBIC, 200); }},
    {"rotate-17", [](VipsImage *in, VipsImage **out) { return vips_rotate(in, out, 17.0, nullptr); }},
    // The shear of bench_filters' Shear row: 20 degrees across, 10 degrees down.
    {"shear",
     [](VipsImage *in, VipsImage **out) {
       return vips_affine(in, out, 1.0, tan(20.0 * M_PI / 180), tan(10.0 * M_PI / 180), 1.0, nullptr);
     }},
    {"flip", [](VipsImage *in, VipsImage **out) { return vips_flip(in, out, VIPS_DIRECTION_VERTICAL, nullptr); }},
    {"flop", [](VipsImage *in, VipsImage **out) { return vips_flip(in, out, VIPS_DIRECTION_HORIZONTAL, nullptr); }},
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
  if (!in || !solarizeMap) return 1;
  for (const VIPSROW &row : rows) {
    const double t = BestVips(peer.Runs, in, row.Run);
    if (t < 0) return 1;
    fprintf(peer.Out, "%s %.6f\n", row.Name, t);
  }
  fclose(peer.Out);
  g_object_unref(solarizeMap);
  g_object_unref(in);
  vips_shutdown();
  return 0;
}
