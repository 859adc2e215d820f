// The window procedures of the tools this build has, registered from the tool table.
#pragma once
#include <windows.h>

// Each of these procedures is the Procedure column of one row in tooltable. RegisterToolClasses
// registers each one as the window procedure of its row's class. A row whose Procedure is null
// would get DefaultToolProc instead.
LRESULT CALLBACK EraserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BrushProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AirbrushProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RectangleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EllipseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RectSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BucketProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WandSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LassoSelectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// PolygonProc and LocalUndoProc are the only classes that tooltable gives CS_DBLCLKS. Only their
// windows receive double-click messages; the other tools see two separate presses.
LRESULT CALLBACK PolygonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SpraycanProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ReplacerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LocalUndoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EyedropperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// These are only forward declarations. The commit function takes pointers to them, so including
// this header does not pull in the record and parameter headers.
struct BLOCKSET;
struct TOOLPARAM;
// The colour replacer's commit when its window goes: an open stroke is kept as replaced and closed.
void CommitReplacer(HWND tool, BLOCKSET *record, TOOLPARAM *param);
