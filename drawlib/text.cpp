// Text: measured, drawn straight onto a device context, or rendered into a new image.
#include "canvas.h"
#include <string.h>

// Texts longer than this are cut: the conversion buffer holds this many characters and a zero.
#define WRAPPER_TEXT_MAX 260

// The truncated width and height of the bounding box of a string, 0 when it cannot be measured.
static void MeasureText(GpGraphics *graphics, const GpFont *font, const WCHAR *text, int32_t *width,
                        int32_t *height)
{
  RectF origin(0, 0, 0, 0), box(0, 0, 0, 0);
  if (!graphics || !font || GdipMeasureString(graphics, text, -1, font, &origin, nullptr, &box, nullptr, nullptr) != Ok)
    box = RectF(0, 0, 0, 0);
  *width = (int32_t)box.Width;
  *height = (int32_t)box.Height;
}

// The width and height of a line as GDI+ documents its measure: the blanks that end the line are left out
// (a lone blank measures as the padding the measure puts around every string). Wine's GDI+ counts them,
// which would make every character advance of the text tool one blank narrower there; measuring without
// them, and a line of blanks as one blank less the advance of a second, gives the same on both.
static void MeasureLine(GpGraphics *graphics, const GpFont *font, const WCHAR *text, int32_t *width, int32_t *height)
{
  int length = lstrlenW(text), kept = length;
  while (kept > 0 && text[kept - 1] == L' ') kept--;
  if (kept == length) {
    MeasureText(graphics, font, text, width, height);
  } else if (kept > 0) {
    WCHAR line[WRAPPER_TEXT_MAX + 1];
    memcpy(line, text, kept * sizeof *line);
    line[kept] = 0;
    MeasureText(graphics, font, line, width, height);
  } else {
    int32_t one, two, twoHeight;
    MeasureText(graphics, font, L" ", &one, height);
    MeasureText(graphics, font, L"  ", &two, &twoHeight);
    *width = 2 * one - two > 0 ? 2 * one - two : 0;
  }
}

// Draws a string with its top-left corner at (x, y) in a solid colour.
static void DrawTextAt(GpGraphics *graphics, const GpFont *font, const WCHAR *text, REAL x, REAL y, ARGB colour)
{
  GpSolidFill *brush = nullptr;
  if (!font || GdipCreateSolidFill(colour, &brush) != Ok) return;
  RectF at(x, y, 0, 0);
  GdipDrawString(graphics, text, -1, font, &at, nullptr, brush);
  GdipDeleteBrush(brush);
}

// Mode 2: an image of the measured size holding the text in TextColour on black.
static HDIB RenderTextImage(const WRAPPERPARAM *param, const GpFont *font, const WCHAR *text)
{
  CANVAS canvas;
  if (!font || !OpenCanvas(&canvas, param->TextWidth, param->TextHeight)) return 0;
  GdipSetTextRenderingHint(canvas.Graphics,
                           param->Antialias ? TextRenderingHintAntiAlias : TextRenderingHintSingleBitPerPixel);
  DrawTextAt(canvas.Graphics, font, text, 0, 0, ColourToArgb(param->TextColour));
  return CloseCanvas(&canvas);
}

INT_PTR RenderText(WRAPPERPARAM *param)
{
  param->TextWidth = 0;
  param->TextHeight = 0;
  if (!param->Text || !param->DC || !IsGdiplusRunning()) return 0;

  GpFont *font = nullptr;
  if (param->LogFont)
    GdipCreateFontFromLogfontA(param->DC, param->LogFont, &font);
  else
    GdipCreateFontFromDC(param->DC, &font);

  WCHAR text[WRAPPER_TEXT_MAX + 1];
  int length = (int)strnlen(param->Text, WRAPPER_TEXT_MAX);
  length = length ? MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, param->Text, length, text, WRAPPER_TEXT_MAX) : 0;
  text[length] = 0;

  GpGraphics *graphics = nullptr;
  if (GdipCreateFromHDC(param->DC, &graphics) != Ok) graphics = nullptr;
  MeasureLine(graphics, font, text, &param->TextWidth, &param->TextHeight);

  INT_PTR result = 0;
  switch (param->TextMode) {
  case WRAPPER_TEXT_MEASURE:
    // The advance of a printable ASCII character: its box less the blank the measure adds to it.
    if ((signed char)param->Text[0] > 0x20) {
      int32_t blankWidth, blankHeight;
      MeasureLine(graphics, font, L" ", &blankWidth, &blankHeight);
      param->TextWidth -= blankWidth;
    }
    result = 1;
    break;
  case WRAPPER_TEXT_DRAW:
    if (graphics) {
      GdipSetTextRenderingHint(graphics, TextRenderingHintSingleBitPerPixel);
      DrawTextAt(graphics, font, text, (REAL)param->TextX, (REAL)param->TextY,
               ColourToArgb(param->TextColour, (BYTE)param->Opacity));
    }
    result = 1;
    break;
  case WRAPPER_TEXT_RENDER:
    result = (INT_PTR)RenderTextImage(param, font, text);
    break;
  }

  if (graphics) GdipDeleteGraphics(graphics);
  if (font) GdipDeleteFont(font);
  return result;
}
