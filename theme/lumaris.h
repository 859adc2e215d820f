// The Lumaris theme: cool blue gradients with rounded, warmly lit buttons under the mouse.
#pragma once
#include <windows.h>
#include "themelibrary.h"

#define THEMEEXPORT extern "C" __declspec(dllexport)

namespace lumaris {

extern HINSTANCE instance;

// The face colour the theme reports (metric 4), and the ground of its tool-box buttons.
const COLORREF FaceColour = RGB(214, 226, 243);

// Strips loaded while the theme is started (THEMEInit to THEMEDeInit).
extern HBITMAP barStrip, toolStrip;

// The bar's gradient over its full height, painted into the rows of rect that lie top pixels below the
// bar's top.
void PaintBarGround(HDC dc, const RECT *rect, int top, int barHeight);

// Faces of a button.
enum Face { FACE_NORMAL, FACE_HOVER, FACE_PRESSED, FACE_CURRENT };
void PaintFace(HDC dc, const RECT *rect, Face face);

// Cell n of a strip at (x, y): in its colours, or as a flat silhouette in the theme's grey.
void PaintCell(HDC dc, HBITMAP strip, int x, int y, int n, bool silhouette);

// Cell n of a strip centred in rect, moved push pixels right and down.
void PaintCellCentred(HDC dc, HBITMAP strip, const RECT *rect, int n, int push, bool silhouette);

} // namespace lumaris
