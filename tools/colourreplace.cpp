// The colour replacer's match and its replacement within a square.
#include "colourreplace.h"
#include "coverage.h"

bool ReplacerMatches(const REPLACESETTINGS &s, int32_t value)
{
  if (value == NOPIXEL) return false;
  const int type = s.Document.ImageType;
  // The colours of a grey document may be held as the level spread over three bytes (after a colour pick,
  // the grey picker or a new image), while its pixels hold the level alone.
  const int32_t paper = type == IMAGE_GREY ? (int32_t)(s.Paper & 0xFF) : (int32_t)s.Paper;
  if (s.MatchType == MATCH_TOLERANCE) return MatchPixel(nullptr, &s.Document, value, paper, type) != 0;
  switch (type) {
  case IMAGE_GREY:
  case IMAGE_PALETTED: return (value & 0xFF) == (paper & 0xFF);
  case IMAGE_MONO: return (value & 1) == (paper & 1);
  default: return (value & 0xFFFFFF) == (paper & 0xFFFFFF);
  }
}

int ReplaceSquare(const REPLACEIMAGES &images, const REPLACESETTINGS &s, int x, int y)
{
  if (!images.Image || !images.Copy || !images.Work) return 0;
  CoverageBlend blend(images.Image);
  const unsigned opacity = (unsigned)(s.Document.Opacity < 0 ? 0 : s.Document.Opacity > 255 ? 255 : s.Document.Opacity);
  const int side = images.Work->biWidth, half = side / 2;
  const int left = x + images.Scroll.x - half, top = y + images.Scroll.y - half;
  for (int i = 0; i < side; i++)
    for (int j = 0; j < side; j++) {
      int32_t k = GetDibPixel(images.Copy, left + j, top + i);
      if (k == NOPIXEL) continue;
      if (ReplacerMatches(s, k)) {
        k = blend.Mixed(k, s.Paint, opacity);
        PutDibPixel(images.Image, left + j, top + i, k);
      }
      PutDibPixel(images.Work, j, i, k);
    }
  return 1;
}
