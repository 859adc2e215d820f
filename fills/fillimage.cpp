// The fill image of a document's fill style, and the table of fill styles.
#include "fillstyles.h"

// The renderer writes rect into the document's gradient record because CreateGradient reads the
// size from that record; the record keeps it afterwards.
static HDIB RenderGradientFill(FILLSTYLEDOCUMENT *document, const RECT *rect)
{
  document->Gradient->Rect = *rect;
  return CreateGradient(document->Gradient);
}

static HDIB RenderTextureFill(FILLSTYLEDOCUMENT *document, const RECT *rect)
{
  document->Texture->Rect = *rect;
  return CreateTexture(document->Texture);
}

static HDIB RenderMatrixFill(FILLSTYLEDOCUMENT *document, const RECT *rect)
{
  document->Matrix->Rect = *rect;
  return CreateMatrix(document->Matrix);
}

#define IMAGE_BIT(type) (1u << (type))
// GetFillImage and FillStyleAllowed index this table by kind, so row k must be the style whose
// constant is k.
const FILLSTYLE fillstyle[FILLSTYLE_COUNT] = {
    {FILL_SOLID, "&Solid",
     IMAGE_BIT(IMAGE_TRUECOLOUR) | IMAGE_BIT(IMAGE_GREY) | IMAGE_BIT(IMAGE_PALETTED) | IMAGE_BIT(IMAGE_MONO) |
         IMAGE_BIT(IMAGE_NONE),
     nullptr},
    {FILL_GRADIENT, "&Gradient", IMAGE_BIT(IMAGE_TRUECOLOUR) | IMAGE_BIT(IMAGE_GREY), RenderGradientFill},
    {FILL_TEXTURE, "&Texture", IMAGE_BIT(IMAGE_TRUECOLOUR), RenderTextureFill},
    {FILL_MATRIX, "&Matrix", IMAGE_BIT(IMAGE_TRUECOLOUR), RenderMatrixFill},
};

int FillStyleAllowed(int kind, int imageType)
{
  // An out-of-range kind or image type gives 0, so a bad index never reaches the table or the bit
  // shift.
  if (kind < 0 || kind >= FILLSTYLE_COUNT || imageType < 0 || imageType > IMAGE_NONE) return 0;
  return (fillstyle[kind].ImageTypes & IMAGE_BIT(imageType)) != 0;
}

int FillImageSize(const RECT *rect, int *width, int *height)
{
  // The widths are taken in 64 bits: left -2147483648 and right 2147483647 give 4294967295, which
  // is then refused instead of wrapping.
  const int64_t w = (int64_t)rect->right - rect->left, h = (int64_t)rect->bottom - rect->top;
  if (w <= 0 || h <= 0 || !DibBlockSize(w, h, 24)) return 0;
  *width = (int)w;
  *height = (int)h;
  return 1;
}

HDIB GetFillImage(FILLSTYLEDOCUMENT *document, const RECT *rect)
{
  const int kind = document->FillType;
  // Solid colour has no renderer, so it gives 0 and the caller fills with the fill colour.
  if (kind < 0 || kind >= FILLSTYLE_COUNT || !fillstyle[kind].Render) return 0;
  return fillstyle[kind].Render(document, rect);
}
