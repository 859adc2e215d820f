// Fractal cloud textures: layers of fractional Brownian motion made by spectral synthesis (random Fourier
// coefficients with a power-law fall-off on a square mesh, transformed to the spatial domain) and blended
// over the background colour where the field rises above its middle. Every random number comes from the
// program's generator reseeded from the layer's seed, so a texture renders the same on every run.
#include <math.h>
#include <string.h>
#include <algorithm>
#include <new>
#include <vector>
#include "dibrows.h"
#include "fillstyles.h"
#include "programrandom.h"

namespace {

const int kMeshLimit = 1024;
const double kTwoPi = 6.283185307179586;

struct Layer {
  COLORREF Colour;
  float Power;
  uint32_t Seed;
  float Dimension;
};

// The Gaussian draw: the sum of four uniform draws, scaled and centred (variance 1).
struct Gauss {
  double Add = sqrt(12.0);
  double Factor = 2 * sqrt(12.0) / (4.0 * PROGRAM_RANDOM_MAX);
  double Draw() const
  {
    int sum = 0;
    for (int i = 0; i < 4; i++) sum += ProgramRandom();
    return sum * Factor - Add;
  }
};

// n x n complex numbers in single precision, entry (i, j) at 2 (i n + j) as real, imaginary.
typedef std::vector<float> Mesh;

void Put(Mesh &mesh, int n, int i, int j, double re, double im)
{
  mesh[2 * ((size_t)i * n + j)] = (float)re;
  mesh[2 * ((size_t)i * n + j) + 1] = (float)im;
}

// In-place radix-2 transform of n complex entries stride floats apart, kernel exp(-2 pi i j k / n), no
// scaling; twiddles by the trigonometric recurrence in double precision.
void Transform(float *data, int n, size_t stride)
{
  for (int i = 0, j = 0; i < n; i++) {
    if (j > i) {
      std::swap(data[i * stride], data[j * stride]);
      std::swap(data[i * stride + 1], data[j * stride + 1]);
    }
    int m = n >> 1;
    while (m >= 1 && j >= m) {
      j -= m;
      m >>= 1;
    }
    j += m;
  }
  for (int span = 1; span < n; span <<= 1) {
    const int step = span << 1;
    const double theta = -(kTwoPi / step);
    double wtemp = sin(0.5 * theta);
    const double wpr = -2.0 * wtemp * wtemp, wpi = sin(theta);
    double wr = 1.0, wi = 0.0;
    for (int m = 0; m < span; m++) {
      for (int i = m; i < n; i += step) {
        float *a = data + i * stride, *b = data + (i + span) * stride;
        const float tempr = (float)(wr * b[0] - wi * b[1]), tempi = (float)(wr * b[1] + wi * b[0]);
        b[0] = a[0] - tempr;
        b[1] = a[1] - tempi;
        a[0] += tempr;
        a[1] += tempi;
      }
      wtemp = wr;
      wr = wtemp * wpr - wi * wpi + wr;
      wi = wi * wpr + wtemp * wpi + wi;
    }
  }
}

// The random spectrum with fall-off exponent h, Hermitian-symmetric so that its transform is real, then
// transformed: rows, then columns.
void SynthesizeFractalMesh(Mesh &mesh, int n, double h, const Gauss &gauss)
{
  const double exponent = -(h + 1) / 2;
  auto draw = [&](int i, int j, double *re, double *im) {
    const double phase = kTwoPi * ProgramRandom() / PROGRAM_RANDOM_MAX;
    const double amplitude = i == 0 && j == 0 ? 0 : pow((double)(i * i + j * j), exponent) * gauss.Draw();
    *re = amplitude * cos(phase);
    *im = amplitude * sin(phase);
  };
  for (int i = 0; i <= n / 2; i++)
    for (int j = 0; j <= n / 2; j++) {
      double re, im;
      draw(i, j, &re, &im);
      Put(mesh, n, i, j, re, im);
      Put(mesh, n, i == 0 ? 0 : n - i, j == 0 ? 0 : n - j, re, -im);
    }
  mesh[2 * ((size_t)(n / 2) * n) + 1] = 0;
  mesh[2 * (size_t)(n / 2) + 1] = 0;
  mesh[2 * ((size_t)(n / 2) * n + n / 2) + 1] = 0;
  for (int i = 1; i < n / 2; i++)
    for (int j = 1; j < n / 2; j++) {
      double re, im;
      draw(i, j, &re, &im);
      Put(mesh, n, i, n - j, re, im);
      Put(mesh, n, n - i, j, re, -im);
    }
  for (int i = 0; i < n; i++) Transform(mesh.data() + 2 * (size_t)i * n, n, 2);
  for (int j = 0; j < n; j++) Transform(mesh.data() + 2 * (size_t)j, n, 2 * (size_t)n);
}

// Stretches the field over X columns and the image's rows (bilinearly, between neighbours that exist) and
// blends the layer's colour into the image by how far the field rises above its middle.
void RenderCloudMesh(const Mesh &mesh, int n, int X, BITMAPINFOHEADER *bi, COLORREF colour)
{
  const int W = bi->biWidth, H = bi->biHeight;
  std::vector<BYTE> map((size_t)n * n);
  // A field from extreme powers or densities may hold values that are not numbers: they map to 0.
  for (size_t k = 0; k < map.size(); k++) {
    const double v = ((double)mesh[2 * k] + 1) * 255 * 0.5;
    map[k] = v > 0 ? (v < 255 ? (BYTE)(int)v : 255) : 0;
  }
  std::vector<int> x0(X), x1(X);
  std::vector<double> fx(X), gx(X);
  for (int c = 0; c < X; c++) {
    const double t = (double)c / (X - 1) * (n - 1);
    x0[c] = (int)floor(t);
    x1[c] = std::min(x0[c] + 1, n - 1); // the last column's neighbour weighs 0: read the column itself
    fx[c] = t - x0[c];
    gx[c] = 1 - fx[c];
  }
  const int F[3] = {(int)(colour >> 16) & 0xFF, (int)(colour >> 8) & 0xFF, (int)colour & 0xFF}; // blue, green, red
  for (int y = 0; y < H; y++) {
    const double s = H == 1 ? 0 : (double)y / (H - 1) * (n - 1);
    const int row0 = (int)floor(s), row1 = std::min(row0 + 1, n - 1);
    const double fy = s - row0, gy = 1 - fy;
    const BYTE *m0 = &map[(size_t)row0 * n], *m1 = &map[(size_t)row1 * n];
    BYTE *p = StoredRow(bi, H - 1 - y);
    for (int c = 0; c < W; c++, p += 3) {
      const double v = gy * gx[c] * m0[x0[c]] + fy * gx[c] * m1[x0[c]] + fy * fx[c] * m1[x1[c]] + gy * fx[c] * m0[x1[c]];
      const int I = v > 127 ? (int)((v - 127) * (1.0 / 128) * 255) : 0;
      for (int k = 0; k < 3; k++) p[k] = (BYTE)(p[k] * (255 - I) / 255 + F[k] * I / 255);
    }
  }
}

// One layer: synthesis, the power on positive values, the field spread over -1 to 1, the blend. A field
// without spread (a one-point mesh) sits at its middle everywhere and draws nothing.
bool RenderFractalLayer(const Layer &layer, int n, int X, BITMAPINFOHEADER *bi)
{
  try {
    ProgramSeed(layer.Seed);
    Gauss gauss;
    Mesh mesh(((size_t)n * n + 1) * 2, 0.0f);
    SynthesizeFractalMesh(mesh, n, 3 - (double)layer.Dimension, gauss);
    const size_t count = (size_t)n * n;
    if (layer.Power != 1.0f)
      for (size_t k = 0; k < count; k++)
        if (mesh[2 * k] > 0) mesh[2 * k] = (float)pow((double)mesh[2 * k], (double)layer.Power);
    double low = 1.7976931348623157e308, high = -1.7976931348623157e308;
    for (size_t k = 0; k < count; k++) {
      low = std::min(low, (double)mesh[2 * k]);
      high = std::max(high, (double)mesh[2 * k]);
    }
    const double mean = (low + high) * 0.5, range = (high - low) * 0.5;
    for (size_t k = 0; k < count; k++) mesh[2 * k] = range > 0 ? (float)((mesh[2 * k] - mean) / range) : 0.0f;
    RenderCloudMesh(mesh, n, X, bi, layer.Colour);
    return true;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

HDIB CreateFractalClouds(TEXTURE *t, int layers)
{
  int W, H;
  if (!FillImageSize(&t->Rect, &W, &H)) return 0;
  BITMAPINFOHEADER *bi;
  HDIB image = CreateFilledImage(W, H, t->BackColour, &bi);
  if (!image) return 0;
  const int n = CloudMeshSize(t->MatrixSize);
  const int X = (int)(((int64_t)std::max(W, H) + 1) & ~(int64_t)1);
  const Layer all[4] = {{t->ForeColour1, t->Power1, t->SeedValue1, t->Dimension1},
                        {t->ForeColour2, t->Power2, t->SeedValue2, t->Dimension2},
                        {t->ForeColour3, t->Power3, t->SeedValue3, t->Dimension3},
                        {t->ForeColour4, t->Power4, t->SeedValue4, t->Dimension4}};
  for (int k = 0; k < layers; k++)
    if (!RenderFractalLayer(all[k], n, X, bi)) {
      UnlockDib(image);
      GlobalFree(image);
      return 0;
    }
  UnlockDib(image);
  return image;
}

} // namespace

int CloudMeshSize(int matrixSize)
{
  const int m = std::max(1, std::min(kMeshLimit, matrixSize));
  int n = 1;
  while (n < m) n <<= 1;
  return n;
}

HDIB CreateFractalClouds2Color(TEXTURE *texture) { return CreateFractalClouds(texture, 1); }
HDIB CreateFractalClouds3Color(TEXTURE *texture) { return CreateFractalClouds(texture, 2); }
HDIB CreateFractalClouds4Color(TEXTURE *texture) { return CreateFractalClouds(texture, 3); }
HDIB CreateFractalClouds5Color(TEXTURE *texture) { return CreateFractalClouds(texture, 4); }
