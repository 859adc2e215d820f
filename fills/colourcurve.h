// The colour-curve editors of the texture dialog: three owner-drawn buttons (red, green, blue) showing the
// perturbation texture's colour curves, whose knots the mouse drags up and down.
#pragma once
#include <windows.h>
#include "texturerecord.h"

// The first editor's id (red); green and blue follow.
enum { COLOURCURVE_RED = 525, COLOURCURVE_COUNT = 3 };

// The window procedure put on each editor; its user data is the TEXTURE the editors write into.
LRESULT CALLBACK TextureSelectProcColourProcSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The four knots of the curve that an editor id shows (null for another id).
float *CurveKnots(TEXTURE *texture, int id);

// Where knot k of a curve lies in the plot area of a client rectangle; a value beyond 0 to 1 (a stored
// texture may hold one) lies at the plot's edge, where the texture takes it.
POINT CurveKnotPoint(const RECT *client, int k, float value);
