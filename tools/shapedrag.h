// The drag shared by the line, rectangle and ellipse tools: the window is created at the press, stretched
// over the figure's box while the button is held with an inverted preview, and destroyed (committing the
// figure) at the release.
#pragma once
#include <windows.h>
#include "toolparam.h"

struct BLOCKSET;

struct SHAPEDRAG {
  int Tool;
  bool Margin;   // the line's window is widened by one zoomed pixel on every side
  // Inverts the preview for the pointer at point (screen coordinates) on the window's device context.
  void (*Preview)(HWND window, HDC dc, BLOCKSET *record, TOOLPARAM *param, POINT point);
  // The Ctrl constraint on the offset (dx, dy) of the pointer p from the press point s.
  void (*ConstrainOffset)(POINT s, POINT p, int *dx, int *dy);
};

// Inverts the outline of a figure drawn by GDI's Rectangle or Ellipse over the window's client rectangle,
// with the black pen and no fill; a second call restores the screen.
void InvertFigure(HWND window, HDC dc, BOOL(WINAPI *figure)(HDC, int, int, int, int));

// Shows "(%d,%d) - (%d,%d) [ %d,%d ]" for a rectangle.
void ShowRectStatus(const RECT *rect);

// The window procedure of a drag figure tool; ends in DefaultToolProc.
LRESULT ShapeDragProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SHAPEDRAG &kind);
