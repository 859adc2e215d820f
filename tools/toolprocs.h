// The window procedures of the tools this build has, registered from the tool table.
#pragma once
#include <windows.h>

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
LRESULT CALLBACK PolygonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
