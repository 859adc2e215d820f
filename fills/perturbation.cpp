// The perturbation texture: a value from 0 to 1 for every pixel, made of a fractal gradient-noise sum and a
// field of randomly placed bubbles, mapped to colour through three Catmull-Rom colour curves. The bubble
// layout and the noise lattice both come from the program's generator reseeded from the texture's first
// seed, so a stored texture looks the same whenever and wherever it is rendered.
#include <math.h>
#include <algorithm>
#include <new>
#include <vector>
#include "dibrows.h"
#include "fillstyles.h"
#include "programrandom.h"

namespace {

const float kTiny = 1.1920929e-7f; // 2^-23
const int kOctaveLimit = 8;
// The largest bubble radius a render takes (the dialog gives 1 to 64): a stored texture's larger radius
// is held to it, so that 1024 bubbles stay quick to lay.
const int kBubbleLimit = 256;

// Gradient noise on a 16 by 16 lattice that repeats every 16 units; entries 16 to 33 repeat 0 to 17.
struct LATTICE {
  int P[34];
  float A[34], Bc[34];
};

void BuildLattice(LATTICE *l, uint32_t seed)
{
  ProgramSeed(seed);
  for (int c = 0; c < 16; c++) {
    const float theta = (float)(ProgramRandom() * 2 * 3.1415927f / PROGRAM_RANDOM_MAX);
    l->A[c] = sinf(theta);
    l->Bc[c] = cosf(theta);
    l->P[c] = c;
  }
  l->P[16] = 0;
  l->A[16] = l->Bc[16] = 0;
  for (int i = 16; i >= 2; i -= 2) std::swap(l->P[i], l->P[ProgramRandom() % 16]);
  for (int i = 0; i < 18; i++) {
    l->P[16 + i] = l->P[i];
    l->A[16 + i] = l->A[i];
    l->Bc[16 + i] = l->Bc[i];
  }
}

float LatticeNoise(const LATTICE &l, float x, float y)
{
  const float tx = x + 10000, ty = y + 10000;
  const int bx0 = (int)tx & 15, bx1 = (bx0 + 1) & 15, by0 = (int)ty & 15, by1 = (by0 + 1) & 15;
  const float rx0 = tx - (int)tx, rx1 = rx0 - 1, ry0 = ty - (int)ty, ry1 = ry0 - 1;
  const int i = l.P[bx0], j = l.P[bx1];
  const int b00 = l.P[i + by0], b10 = l.P[j + by0], b01 = l.P[i + by1], b11 = l.P[j + by1];
  const float sx = rx0 * rx0 * (3 - 2 * rx0), sy = ry0 * ry0 * (3 - 2 * ry0);
  const float tl = rx0 * l.A[b00] + ry0 * l.Bc[b00], tr = rx1 * l.A[b10] + ry0 * l.Bc[b10];
  const float bl = rx0 * l.A[b01] + ry1 * l.Bc[b01], br = rx1 * l.A[b11] + ry1 * l.Bc[b11];
  const float a = tl + sx * (tr - tl), b = bl + sx * (br - bl);
  return (a + sy * (b - a)) * 1.5f;
}

// Octaves of noise, each at twice the frequency and 1 / sqrt(2) the weight of the one before; a fraction
// of an octave adds that share of the next one.
float FractalNoiseSum(const LATTICE &l, const float *weight, float x, float y, float octaves)
{
  if (!(octaves >= 0 && octaves <= kOctaveLimit)) octaves = kOctaveLimit;
  float sum = 0;
  int i = 0;
  for (; i < octaves; i++, x *= 2, y *= 2) sum += LatticeNoise(l, x, y) * weight[i];
  const float r = octaves - (int)octaves;
  if (r > kTiny) sum += LatticeNoise(l, x, y) * r * weight[i];
  return sum;
}

// Adds the bubbles to the field (W x H, wrapping around both edges), each of radius R at a place drawn
// from the generator.
void BuildBubbleField(std::vector<float> &field, int W, int H, int count, int R, int shape, uint32_t seed)
{
  ProgramSeed(seed);
  const float RR = (float)R * R;
  for (int b = 0; b < count; b++) {
    const int cx = W + ProgramRandom() % W, cy = H + ProgramRandom() % H;
    for (int j = -R; j < R; j++)
      for (int k = -R; k < R; k++) {
        const int o = k * k + j * j;
        if (o > R * R) continue;
        float &f = field[(size_t)((cy + j) % H) * W + (cx + k) % W];
        switch (shape) {
        case 0: f += 1; break;
        case 1: f += 1 / (2 * o / RR + 1); break;
        case 2: f += 1 / (16 * o / RR); break; // infinite at the centre: the value there is held to 0 or 1
        case 3: f += (1 - f) * o / RR; break;
        }
      }
  }
}

} // namespace

float EvaluateColourSpline(float t, const float *k, int n)
{
  t = std::max(0.0f, std::min(1.0f, t));
  const float s = (n - 3) * t;
  const int span = std::min((int)s, n - 4);
  const float f = s - span;
  const float a = k[span], b = k[span + 1], c = k[span + 2], d = k[span + 3];
  const float c3 = -0.5f * a + 1.5f * b - 1.5f * c + 0.5f * d;
  const float c2 = a - 2.5f * b + 2 * c - 0.5f * d;
  const float c1 = -0.5f * a + 0.5f * c;
  return ((c3 * f + c2) * f + c1) * f + b;
}

HDIB CreatePerturbationTexture(TEXTURE *t)
{
  int W, H;
  if (!FillImageSize(&t->Rect, &W, &H)) return 0; // an empty rectangle has no columns to wrap bubbles in
  const float octaves = (float)((float)((int64_t)t->MatrixSize - 32) * (1.0f / 992)) * 8 + kTiny;
  const float curves[3][4] = {{t->ColorRed0, t->ColorRed1, t->ColorRed2, t->ColorRed3},
                              {t->ColorGreen0, t->ColorGreen1, t->ColorGreen2, t->ColorGreen3},
                              {t->ColorBlue0, t->ColorBlue1, t->ColorBlue2, t->ColorBlue3}};
  float knots[3][6];
  for (int c = 0; c < 3; c++) {
    for (int i = 0; i < 4; i++) knots[c][i + 1] = std::max(0.0f, std::min(1.0f, curves[c][i]));
    knots[c][0] = 2 * knots[c][1] - knots[c][2];
    knots[c][5] = 2 * knots[c][4] - knots[c][3];
  }
  const int bubbles = std::max(0, std::min(1024, (int)t->BubbleCount));
  const int radius = std::min({std::max(1, (int)t->BubbleSize), kBubbleLimit, W / 2, H / 2});

  HDIB image = CreateDib(W, H, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(image);
  if (!bi) {
    if (image) GlobalFree(image);
    return 0;
  }
  BYTE colours[256][3]; // blue, green, red: the order of a stored pixel
  for (int i = 0; i < 256; i++)
    for (int c = 0; c < 3; c++) {
      const float v = EvaluateColourSpline(i * (1.0f / 255), knots[c], 6) * 255;
      colours[i][2 - c] = (BYTE)(int)std::max(0.0f, std::min(255.0f, v));
    }
  try {
    std::vector<float> field;
    const bool bubbling = bubbles >= 1;
    if (bubbling) {
      field.assign((size_t)W * H, 0.0f);
      BuildBubbleField(field, W, H, bubbles, radius, t->BubbleShape, t->SeedValue1);
    }
    LATTICE lattice;
    BuildLattice(&lattice, t->SeedValue1);
    float weight[kOctaveLimit + 1];
    for (int i = 0; i <= kOctaveLimit; i++) weight[i] = (float)pow(pow(2.0, i), -0.5);
    const bool noisy = t->PerturbationPower > kTiny, bubbly = bubbling && t->BubblePower != 0;
    for (int y = 0; y < H; y++) {
      BYTE *p = StoredRow(bi, H - 1 - y);
      const float v = (float)y / H;
      for (int x = 0; x < W; x++, p += 3) {
        const float u = (float)x / W;
        const float noise = noisy ? FractalNoiseSum(lattice, weight, 16 * u, 16 * v, octaves) * t->PerturbationPower : 0;
        const float bubble = bubbly ? 2 * t->BubblePower * field[(size_t)y * W + x] - 1 : 0;
        float value = (noise + bubble + 1) * 0.5f;
        value = value >= 0 ? std::min(value, 1.0f) : 0.0f; // also a value lost at a bubble's infinite centre
        const BYTE *c = colours[(int)(value * 255)];
        p[0] = c[0], p[1] = c[1], p[2] = c[2];
      }
    }
  } catch (const std::bad_alloc &) {
    UnlockDib(image);
    GlobalFree(image);
    return 0;
  }
  UnlockDib(image);
  return image;
}
