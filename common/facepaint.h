// Helpers of the button painters: clipping that is undone afterwards, the pressed shadow, and the cells of
// strip bitmaps.
// A strip is a row of square cells of side s = half its height: cell n of the picture row at (n s, 0) shows
// the picture on white, cell n of the mask row at (n s, s + 1) is black where the picture is.
#pragma once
#include <windows.h>

// Keeps the device context's clipping so that PopClip can put it back after the caller narrowed it.
HRGN PushClip(HDC dc);
void PopClip(HDC dc, HRGN saved);

// A pressed face: its top two rows and, below them, its left two columns in the shadow brush.
void FillPressedShadow(HDC dc, const RECT *rect, HBRUSH shadow);

struct STRIP {
  HBITMAP Bitmap;
  HDC Memory;     // memory context with the strip selected
  HGDIOBJ Old;
  int Side;       // cell side
  int Cells;      // whole cells across the strip
};

// Loads the strip bitmap resource of the program and selects it into a memory context compatible with
// dc; false when it cannot be loaded.
bool OpenStrip(HDC dc, LPCSTR resource, STRIP *strip);
void CloseStrip(STRIP *strip);

// Cell n in its colours at (x, y): the mask clears the picture's place to white, the picture is ANDed in.
void PaintStripPicture(HDC dc, STRIP *strip, int x, int y, int n);

// The picture's silhouette in the brush selected into dc: the mask clears the place at (x, y) to white,
// then the brush is painted where the picture is, shift pixels up and to the left. Inverts the mask cell
// in the strip's memory context.
void PaintStripSilhouette(HDC dc, STRIP *strip, int x, int y, int n, int shift);

// The looks of a picture on a button face.
enum { PICTURE_COLOURS, PICTURE_DISABLED, PICTURE_HOVER };

// Cell n at the picture place (x, y) of a face in the given look: the colours; a flat silhouette in
// COLOR_BTNSHADOW; or a black silhouette one pixel up and left, clipped to clip, over a white rim.
void PaintFacePicture(HDC dc, STRIP *strip, int x, int y, int n, int look, const RECT *clip);
