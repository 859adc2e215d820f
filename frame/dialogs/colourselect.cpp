// Choosing a document's paint, fill or paper colour with the editor its image type needs.
#include <string.h>
#include "colourpickers.h"
#include "blockset.h"
#include "colourpicker.h"
#include "config.h"
#include "filldialogs.h"
#include "messages.h"
#include "resource.h"
#include "services.h"

// The palette picker on the image's own palette; edited entries go back into the image.
static int SelectPaletteColour(HWND window, BLOCKSET *r, COLORREF *colour, int32_t *defaultColour)
{
  BYTE palette[PALETTE_BYTES], before[PALETTE_BYTES];
  int bits;
  if (!GetBitmapDimensions(r->Image, nullptr, nullptr, &bits, palette)) return 0;
  memcpy(before, palette, sizeof before);
  if (!DoColourSelectPalette(window, colour, palette, bits)) return 0;
  if (memcmp(before, palette, sizeof before) != 0) {
    BITMAPINFOHEADER *bi = LockDib(r->Image);
    if (bi) {
      PutDibPalette(bi, palette);
      UnlockDib(r->Image);
      r->Modified = 1; // an edited palette entry changes the picture like any other edit
      InvalidateRect(window, nullptr, FALSE);
    } else {
      DoMessage(window, FetchString(IDS_MEMORYERROR));
    }
  }
  if (UpdateDefaults && defaultColour) {
    const BYTE *e = palette + 3 * (*colour & 0xFF);
    *defaultColour = (int32_t)RGB(e[0], e[1], e[2]);
  }
  return 1;
}

// The fill styles other than solid colour have dialogs of their own, by fill type.
static int (*const fillstyledialog[FILLSTYLE_COUNT])(HWND, BLOCKSET *) = {nullptr, DoGradientSelect, DoTextureSelect,
                                                                          DoMatrixSelect};

static int SelectFillStyle(HWND window, BLOCKSET *r)
{
  const int type = r->FillType;
  if (type < 0 || type >= FILLSTYLE_COUNT || !fillstyledialog[type]) return 0;
  const int result = fillstyledialog[type](window, r);
  if (result) {
    r->Modified = 1; // the document's record changed, and the next fill uses it
    InvalidateRect(window, nullptr, FALSE);
  }
  return result;
}

int DoColourSelect(HWND window, BLOCKSET *r, COLORREF *colour, int32_t *defaultColour, int kind)
{
  int type = r->Image ? r->ImageType : IMAGE_TRUECOLOUR;
  int result;
  switch (type) {
  case IMAGE_PALETTED:
  case IMAGE_MONO: return SelectPaletteColour(window, r, colour, defaultColour);
  case IMAGE_GREY:
    if (kind == COLOURKIND_FILL && r->FillType == FILL_GRADIENT) return SelectFillStyle(window, r);
    if (kind == COLOURKIND_FILL && r->FillType != FILL_SOLID) return 0;
    result = DoColourSelectGrey(window, colour);
    break;
  case IMAGE_TRUECOLOUR:
    if (kind == COLOURKIND_FILL && r->FillType != FILL_SOLID) return SelectFillStyle(window, r);
    result = COMMONDoColourSelect(window, colour);
    break;
  default: DoMessage(window, FetchString(IDS_TYPEERROR)); return 0;
  }
  if (result && UpdateDefaults && defaultColour) *defaultColour = (int32_t)*colour;
  return result;
}
