// The scan-line flood fill behind the fill tool and the magic wand, and the colour match with tolerances
// that the colour replacer shares.
#pragma once
#include "dib.h"

// What the fill engine reads of a document: its image (for the depth of paletted images), its image type,
// its opacity (0 to 255) and its three colour tolerances. The document record of the program carries
// fields of the same names, and the forms below that take any such record copy them from it.
struct FILLDOCUMENT {
  HDIB Image;
  int32_t ImageType;
  int32_t Opacity;
  int32_t RedTolerance;
  int32_t GreenTolerance;
  int32_t BlueTolerance;
};

// 1 when two colour values match within the document's tolerances for the given image type, else 0;
// -1 never matches. The header is not used.
int MatchPixel(const BITMAPINFOHEADER *header, const FILLDOCUMENT *document, int32_t value, int32_t colour,
               int imageType);

// A colour value sure to differ from colour in the value space of the document's image.
int32_t NotColour(const FILLDOCUMENT *document, int32_t colour);

// Fills from the seed (x, y), y from the top: every 4-connected pixel matching oldColour (the seed's own
// colour) becomes newColour in the image and takes the document's mask value in the mask. The segment
// stack starts at FloodFillStackSize segments and grows as the region needs.
void BucketFill(BITMAPINFOHEADER *image, BITMAPINFOHEADER *mask, const FILLDOCUMENT *document, int x, int y,
                int32_t newColour, int32_t oldColour);

// Sets rect to the smallest box (right and bottom inclusive) holding every mask pixel above 0, or to
// (0, 0, width, height) when there is none; returns 1 (0 without a rectangle).
int GetBucketFillBoundingBox(const BITMAPINFOHEADER *mask, RECT *rect);

template <class DOCUMENT>
inline FILLDOCUMENT FillDocumentOf(const DOCUMENT *document)
{
  return {(HDIB)document->Image, (int32_t)document->ImageType, (int32_t)document->Opacity,
          (int32_t)document->RedTolerance, (int32_t)document->GreenTolerance, (int32_t)document->BlueTolerance};
}
template <class DOCUMENT>
inline int MatchPixel(const BITMAPINFOHEADER *header, const DOCUMENT *document, int32_t value, int32_t colour,
                      int imageType)
{
  FILLDOCUMENT fill = FillDocumentOf(document);
  return MatchPixel(header, &fill, value, colour, imageType);
}
template <class DOCUMENT>
inline int32_t NotColour(const DOCUMENT *document, int32_t colour)
{
  FILLDOCUMENT fill = FillDocumentOf(document);
  return NotColour(&fill, colour);
}
template <class DOCUMENT>
inline void BucketFill(BITMAPINFOHEADER *image, BITMAPINFOHEADER *mask, const DOCUMENT *document, int x, int y,
                       int32_t newColour, int32_t oldColour)
{
  FILLDOCUMENT fill = FillDocumentOf(document);
  BucketFill(image, mask, &fill, x, y, newColour, oldColour);
}
