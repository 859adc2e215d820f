// Painting on the running program from outside: pictures of one colour, choosing tools in the tool box,
// presses, drags and releases on the document and its tool windows, and the document's image read back
// through Save as.
#pragma once
#include <string>
#include "session.h"

// Writes a 24-bit picture of one colour (0x00BBGGRR) as a PNG file in the scratch folder; returns its path.
std::string PlainPng(const std::string &name, int width, int height, COLORREF colour, int bits = 24);

// Chooses a tool in the tool box (its command) and waits until the document has the tool's standing
// window, when the tool has one (class, or null for a drag tool).
void ChooseTool(HWND document, int tool, const char *standingClass = nullptr);

// The document's tool window of a class, or null.
HWND ToolWindowOf(HWND document, const char *cls);

// Puts the pointer on the client point (x, y) of a window.
void PointAt(HWND window, int x, int y);
// The same on a document at 100 percent, not scrolled, waiting until the program itself reads the new
// position (Wine may hand it the old one for a moment after a move made from another process).
void PointAtSeen(const Program &program, HWND document, int x, int y);

// A drag of a drag tool (line, rectangle, ellipse, rectangle selector) from client point (x0, y0) of the
// document to (x1, y1), with the key bits of the moves (MK_CONTROL for Ctrl). Returns "" when the tool's
// window came, took the move and went (or stayed, for a selector: then it is returned in *tool).
std::string DragTool(const Program &program, HWND document, const char *cls, int x0, int y0, int x1, int y1, WPARAM keys = 0,
                     HWND *tool = nullptr);

// A stroke of a standing painting tool in its window: press at from, one move to to, release there. The
// pointer is parked on to first, so that a move the system adds during the stroke paints nothing more.
void StrokeIn(HWND tool, POINT from, POINT to);

// Whether the status bar shows the image point (ix, iy) for the client point (x, y) of a window of the
// document (the document or its tool window): the pointer is put there and the window told that the mouse
// moved there, until it shows it or the wait ends.
testing::AssertionResult ShowsPoint(const Program &program, HWND window, int x, int y, int ix, int iy);

// The clipboard's image, copied out (null when there is none); emptying the clipboard.
HDIB ClipboardCopy();
void EmptyTheClipboard();

// Saves the document through Save as under a name in the scratch folder and reads the file back.
HDIB SavedImage(const Program &program, const std::string &name);

// The smallest rectangle (right and bottom exclusive) holding every pixel whose colour differs from the
// background; empty when none does.
RECT ChangedBox(const LockedDib &image, COLORREF background);
// The colour of pixel (x, y) as 0x00BBGGRR of a 24-bit image.
COLORREF ColourAt(const LockedDib &image, int x, int y);
