// Fill benchmark: a 4000 x 3000 fill image of each gradient kind and of the 5-colour cloud texture, and the
// soft shadow of a 1000 x 1000 shape, each timed beside one copy of a 4000 x 3000 true-colour image made in
// the same run (the unit: how many whole-image copies the fill costs).
//   bench_fills [runs]
#include "benchclock.h"
#include "dibrows.h"
#include "fillstyles.h"
#include "imageutil.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The image an operation made; the benchmark stops when it made none.
static HDIB Must(HDIB image)
{
  if (!image) {
    fprintf(stderr, "an operation failed\n");
    exit(1);
  }
  return image;
}

// A filled disc of full coverage on a 24-bit mask.
static HDIB DiscMask(int size)
{
  HDIB mask = CreateDib(size, size, nullptr, 24);
  BITMAPINFOHEADER *bi = LockDib(mask);
  const double r = size / 2.0;
  for (int y = 0; y < size; y++) {
    BYTE *row = StoredRow(bi, y);
    for (int x = 0; x < size; x++) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      if (dx * dx + dy * dy <= r * r) memset(row + 3 * x, 255, 3);
    }
  }
  UnlockDib(mask);
  return mask;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  const int W = 4000, H = 3000;
  WRAPPERPARAM session;
  memset(&session, 0, sizeof session);
  session.Command = WRAPPER_INIT;
  if (TNTRWRPR_proc(&session) != 1) {
    fprintf(stderr, "the drawing library did not start\n");
    return 1;
  }
  HDIB picture = CreateDib(W, H, nullptr, 24);
  const double copy = Best(runs, nullptr, [&] { return Must(DuplicateObject(picture)); });
  printf("Fills at %d x %d, best of %d runs; unit: one copy of a %d x %d true-colour image, %.4f s\n", W, H, runs,
         W, H, copy);
  printf("%-52s %9s %8s\n", "operation", "seconds", "copies");
  auto row = [&](const char *what, double t) { printf("%-52s %9.3f %8.1f\n", what, t, t / copy); };

  static const char *const kinds[] = {"linear", "elliptical", "rectangular", "conical"};
  for (int type = 0; type < 4; type++) {
    GRADIENT g;
    memset(&g, 0, sizeof g);
    g.Type = type;
    g.StartColour = 0xFFFFFF;
    g.Angle = 30;
    g.CenterX = 10;
    g.CenterY = -20;
    g.Rect = {0, 0, W, H};
    char what[64];
    snprintf(what, sizeof what, "gradient, %s", kinds[type]);
    row(what, Best(runs, nullptr, [&] { return Must(CreateGradient(&g)); }));
  }
  TEXTURE t;
  memset(&t, 0, sizeof t);
  CreateDefaultTexture(&t);
  t.TextureType = 3;
  t.Rect = {0, 0, W, H};
  row("5-colour fractal clouds (mesh 64)", Best(runs, nullptr, [&] { return Must(CreateTexture(&t)); }));
  t.MatrixSize = 1024;
  row("5-colour fractal clouds (mesh 1024)", Best(runs, nullptr, [&] { return Must(CreateTexture(&t)); }));

  SHADOW s;
  memset(&s, 0, sizeof s);
  s.Type = 2;
  s.Direction = 7;
  s.Offset = 6;
  s.Opacity = 255;
  const SHADOWDOCUMENT colours = {0, 0, 0xFFFFFF};
  HDIB disc = DiscMask(1000), mask = 0;
  for (int soft : {10, 100}) {
    s.Soft = soft;
    char what[64];
    snprintf(what, sizeof what, "shadow of a 1000 x 1000 disc, softness %d", soft);
    row(what, Best(
                  runs, [&] { mask = DuplicateObject(disc); },
                  [&] {
                    int x, y;
                    COLORREF colour;
                    return Must(HandleShadowImage(&mask, &x, &y, &colour, &s, &colours) ? mask : (HDIB)0);
                  }));
  }
  GlobalFree(disc);
  GlobalFree(picture);
  session.Command = WRAPPER_DEINIT;
  TNTRWRPR_proc(&session);
  return 0;
}
