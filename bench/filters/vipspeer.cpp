// The libvips peer of the filter benchmark: each filter's nearest libvips operation, on one thread, on the
// same picture as bench_filters.exe, best of a few runs of the operation and the computation of its pixels
// into memory; writes "name seconds" lines to the file named on its command line. A filter with a libvips
// counterpart is one row here.
#include "vipspeer.h"
#include "photo.h"
#include <math.h>
#include <vector>

namespace {

struct VIPSROW {
  const char *Name; // the key bench_filters reads
  std::function<int(VipsImage *in, VipsImage **out)> Run;
};

// The solarize map of bench_filters' Solarize row (threshold 128) and its posterize map (2 steps) as 256 x 1
// lookup images.
VipsImage *solarizeMap, *posterizeMap;

// The convolution rows' kernels as matrix images whose scale is the kernel's sum.
struct {
  VipsImage *emboss, *sharpen, *average, *edge;
} kernels;

VipsImage *Matrix(int width, const std::vector<double> &entries)
{
  VipsImage *m = vips_image_new_matrix_from_array(width, width, entries.data(), (int)entries.size());
  double sum = 0;
  for (double e : entries) sum += e;
  if (m) vips_image_set_double(m, "scale", sum);
  return m;
}

// The 5 x 5 Gaussian kernels of Emboss and Sharpen at depth 2.5 (rows from the top; Emboss is -8 x the
// Gaussian left of and below the target, +8 x it elsewhere, 0 on the diagonal through it; Sharpen's centre
// is -2 x the Gaussian's sum).
void MakeKernels()
{
  std::vector<double> emboss, sharpen;
  double sum = 0;
  for (int row = 0; row < 5; row++)
    for (int u = -2; u <= 2; u++) {
      const int v = 2 - row;
      const double g = exp(-(double)(u * u + v * v) / (2.5 * 2.5));
      emboss.push_back(u == -v ? 0 : g * (u < 0 || v < 0 ? -8 : 8));
      sharpen.push_back(g);
      sum += g;
    }
  sharpen[12] = -2 * sum;
  kernels.emboss = Matrix(5, emboss);
  kernels.sharpen = Matrix(5, sharpen);
  kernels.average = Matrix(3, std::vector<double>(9, 1.0));
  kernels.edge = Matrix(3, {-1, -1, -1, -1, 9, -1, -1, -1, -1});
}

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
    {"median-5", [](VipsImage *in, VipsImage **out) { return vips_median(in, out, 5, nullptr); }},
    // libvips has no non-peak rank: its median of the same window is the nearest operation.
    {"reducenoise", [](VipsImage *in, VipsImage **out) { return vips_median(in, out, 5, nullptr); }},
    // The kernels of bench_filters' Emboss, Sharpen, Average and Edge Enhancement rows, each divided by its
    // sum.
    {"emboss", [](VipsImage *in, VipsImage **out) { return vips_conv(in, out, kernels.emboss, nullptr); }},
    {"sharpen", [](VipsImage *in, VipsImage **out) { return vips_conv(in, out, kernels.sharpen, nullptr); }},
    {"average", [](VipsImage *in, VipsImage **out) { return vips_conv(in, out, kernels.average, nullptr); }},
    {"edge", [](VipsImage *in, VipsImage **out) { return vips_conv(in, out, kernels.edge, nullptr); }},
    {"equalize", [](VipsImage *in, VipsImage **out) { return vips_hist_equal(in, out, nullptr); }},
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
    // The shear of bench_filters' Shear row: 15 degrees across, 10 degrees down.
    {"shear",
     [](VipsImage *in, VipsImage **out) {
       return vips_affine(in, out, 1.0, tan(15.0 * M_PI / 180), tan(10.0 * M_PI / 180), 1.0, nullptr);
     }},
    {"flip", [](VipsImage *in, VipsImage **out) { return vips_flip(in, out, VIPS_DIRECTION_VERTICAL, nullptr); }},
    {"flop", [](VipsImage *in, VipsImage **out) { return vips_flip(in, out, VIPS_DIRECTION_HORIZONTAL, nullptr); }},
    // The colour filters, the frame and the Bayer dither.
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
    // Normalize counts a level of every pixel from all three of its channels: here the histogram of all three
    // bands (libvips' luminance goes through floating-point colour spaces, slower still), their counts added,
    // then the stretch between its ends as a lookup.
    {"normalize",
     [](VipsImage *in, VipsImage **out) {
       VipsImage *histogram = nullptr;
       if (vips_hist_find(in, &histogram, nullptr)) return -1;
       size_t size;
       unsigned *bands = (unsigned *)vips_image_write_to_memory(histogram, &size);
       g_object_unref(histogram);
       if (!bands) return -1;
       unsigned counts[256];
       for (int i = 0; i < 256; i++) counts[i] = bands[3 * i] + bands[3 * i + 1] + bands[3 * i + 2];
       g_free(bands);
       const unsigned threshold = (unsigned)((size_t)in->Xsize * in->Ysize * 3 / 100);
       int low = 0, high = 255;
       for (unsigned sum = 0; low < 255 && (sum += counts[low]) <= threshold; low++) {
       }
       for (unsigned sum = 0; high > 0 && (sum += counts[high]) <= threshold; high--) {
       }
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
  MakeKernels();
  if (!in || !solarizeMap || !kernels.emboss || !kernels.sharpen || !kernels.average || !kernels.edge) return 1;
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
  for (VipsImage *k : {kernels.emboss, kernels.sharpen, kernels.average, kernels.edge}) g_object_unref(k);
  g_object_unref(posterizeMap);
  g_object_unref(in);
  vips_shutdown();
  return 0;
}
