// The colour replacer's pixel code: inside a square, the pixels of the image as it was at the press that
// match the paper colour are blended towards the paint colour. Plain functions on locked packed DIBs.
#pragma once
#include <windows.h>
#include "dib.h"
#include "floodfill.h"

// How the replacer matches the paper colour (the document's MatchType).
enum { MATCH_EXACT = 0, MATCH_TOLERANCE = 1 };

// What a replacement reads of the document: its image type, opacity and tolerances, the match type, and the
// paper and paint colours in the document's terms (a grey document's colours may be levels spread over
// three bytes: their low byte is the level).
struct REPLACESETTINGS {
  FILLDOCUMENT Document;
  int32_t MatchType;
  COLORREF Paper;
  COLORREF Paint;
};

template <class DOCUMENT> inline REPLACESETTINGS ReplaceSettingsOf(const DOCUMENT *document)
{
  return {FillDocumentOf(document), (int32_t)document->MatchType, (COLORREF)document->PaperColour,
          (COLORREF)document->PaintColour};
}

// Whether a pixel value of the image is replaced: Exact takes the paper colour's own value (a grey image
// compares its level with the paper colour's low byte, a paletted or mono image the index); Tolerance takes
// every value within the document's tolerances of it. -1 (no pixel) never matches.
bool ReplacerMatches(const REPLACESETTINGS &settings, int32_t value);

// One stroke's images, locked: the image written, the copy taken at the press that every test and blend
// reads, and the work image (a square of the replacer's side, with the image's depth and palette), which
// is left holding the square's pixels. Scroll is the view's scroll position at the press.
struct REPLACEIMAGES {
  BITMAPINFOHEADER *Image;
  const BITMAPINFOHEADER *Copy;
  BITMAPINFOHEADER *Work;
  POINT Scroll;
};

// Replaces within the square of the work image's side centred at (x, y) (image units from the scroll
// position): each matching pixel of the copy is blended towards the paint colour at the document's opacity
// (paletted and mono images blend their entries' colours and take the nearest entry; full opacity writes
// the paint colour's value) and written into the image. Only pixels inside the image are read or written.
// Returns 0 when an image is missing, else 1.
int ReplaceSquare(const REPLACEIMAGES &images, const REPLACESETTINGS &settings, int x, int y);
