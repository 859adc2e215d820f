// Texture benchmark: the craters and perturbation textures at 2000 x 2000 and at the size of the texture
// dialog's preview, each timed beside one copy of a 2000 x 2000 true-colour image made in the same run (the
// unit: how many whole-image copies the texture costs). A preview is redrawn while the user works the
// dialog, so its time must stay well under 100 ms.
//   bench_textures [runs]
#include "benchclock.h"
#include "fillstyles.h"
#include "imageutil.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HDIB Must(HDIB image)
{
  if (!image) {
    fprintf(stderr, "an operation failed\n");
    exit(1);
  }
  return image;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 3;
  const int W = 2000, H = 2000, PW = 170, PH = 172; // the preview at 96 dots per inch, inside its edge
  HDIB picture = CreateDib(W, H, nullptr, 24);
  const double copy = Best(runs, nullptr, [&] { return Must(DuplicateObject(picture)); });
  printf("Textures, best of %d runs; unit: one copy of a %d x %d true-colour image, %.4f s\n", runs, W, H, copy);
  printf("%-64s %9s %8s\n", "texture", "seconds", "copies");

  struct CASE {
    const char *Name;
    int Type;
    void (*Set)(TEXTURE *);
  };
  static const CASE cases[] = {
      {"craters, default (50000 craters)", 4, [](TEXTURE *) {}},
      {"craters, most (100000 craters, depth 4)", 4, [](TEXTURE *t) { t->CreaterCount = 10000, t->CreaterDepth = 4; }},
      {"perturbation, default (1.03 octaves, 64 bubbles)", 5, [](TEXTURE *) {}},
      {"perturbation, most (8 octaves, 512 bubbles of 64)", 5,
       [](TEXTURE *t) { t->MatrixSize = 1024, t->BubbleCount = 512, t->BubbleSize = 64, t->BubbleShape = 1; }},
  };
  bool previewsFast = true;
  for (const CASE &c : cases)
    for (int preview = 0; preview < 2; preview++) {
      TEXTURE t;
      memset(&t, 0, sizeof t);
      CreateDefaultTexture(&t);
      t.TextureType = c.Type;
      c.Set(&t);
      t.Rect = preview ? RECT{0, 0, PW, PH} : RECT{0, 0, W, H};
      const double s = Best(runs, nullptr, [&] { return Must(CreateTexture(&t)); });
      char what[128];
      snprintf(what, sizeof what, "%s, %s", c.Name, preview ? "preview" : "2000 x 2000");
      printf("%-64s %9.4f %8.1f%s\n", what, s, s / copy, preview ? (s < 0.1 ? "  (under 100 ms)" : "  (SLOW)") : "");
      if (preview && s >= 0.1) previewsFast = false;
    }
  GlobalFree(picture);
  printf("Preview updates %s\n", previewsFast ? "all stay under 100 ms" : "do not all stay under 100 ms");
  return 0;
}
