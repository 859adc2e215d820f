// The state record of one tool window: created with the window, locked for one message at a time,
// committed into the document image and freed when the window is destroyed.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"

// Flag bits of TOOLPARAM.Flags above the mouse-key bits of the press that started a drag tool. The Edit
// commands' bits (TPF_CUT, TPF_PASTE, TPF_CLEAR, TPF_SELECTALL) are the document's, in commands.h.
enum : uint32_t {
  TPF_MOUSEKEYS = 0xFFFF,     // the press's wParam
  TPF_MOVED = 0x1000,         // ImagePos holds the image position of a floating selection or text box
  TPF_HIDDEN = 0x2000,        // the selection window is hidden for the background snapshot
  TPF_FRAMEDRAWN = 0x4000,    // the rectangle selector's XOR frame is visible at FrameRect
  TPF_FILLHOLE = 0x100000     // the area a selection lifts is filled with the paper colour
};

struct TOOLPARAM {
  int32_t Tool;               // tool number 0..17
  HCURSOR Cursor;             // cursor over the window; none means the class cursor
  uint32_t Flags;             // TPF_ bits and, in the low 16 bits, the press's mouse keys
  POINT StartPoint;           // where a drag or move is measured from, in document client coordinates
  int32_t Moved;              // the floating selection was dragged with the mouse
  HDIB SelectImage;           // floating fragment of a selector
  RECT SelectRect;            // selection rectangle in image units from the scroll origin
  POINT WindowPos;            // the window's position in document client coordinates
  RECT FrameRect;             // where the rectangle selector last drew its XOR frame
  HDIB SelectDrawImage;       // SelectImage with the marching outline, for painting
  HBITMAP SelectBackimage;    // snapshot of the document's client area while a selection floats
  HBITMAP TextBackimage;      // background cached by the text preview
  HDIB SelectMask;            // 1-bit mask of the fragment; none means every pixel
  POINT ScrollPos;            // scroll position last applied to a floating selection or text box
  POINT ImagePos;             // image position recorded with TPF_MOVED
  int32_t TextImageDepth;
  POINT LastPoint;            // previous mouse point of a stroke, in tool-window coordinates
  POINT LineStart;
  POINT LineEnd;
  HFONT TextFont;
  int32_t Caret;
  HDIB Brush;                 // brush mask of the freehand tools
  BYTE *StrokeImageBits;      // locked during a stroke: the image, the mask, the coverage map, the copy,
  BYTE *StrokeBrushBits;      // the work image and the undo image
  BYTE *StrokeMaskBits;
  BYTE *StrokeCopyBits;
  BYTE *StrokeWorkBits;
  BYTE *StrokeUndoBits;
  int32_t StrokeActive;       // a stroke is open (press to release)
  HDIB StrokeMask;            // coverage map of the image size
  HDIB StrokeCopy;            // the image as it was at the press
  HDIB StrokeWork;            // the pixels under the last stamp, drawn to the screen
  POINT StrokeScroll;         // scroll position at the press
  UINT_PTR TimerId;           // airbrush or spray-can timer, 0 when none
  int32_t AirbrushSoftness;
  int32_t ReplacerOutlineDrawn;
  int32_t ReplacerActive;
  BYTE *ReplacerImageBits;
  BYTE *ReplacerCopyBits;
  BYTE *ReplacerMaskBits;
  POINT ReplacerScroll;
  HDIB ReplacerCopy;
  HDIB ReplacerMask;
  POINT ReplacerOutlinePos;
  HGLOBAL SprayPattern;
  HGLOBAL SprayStamp;
  POINT TimerPoint;           // the airbrush's press point
  HGLOBAL PointList;          // points of the polygon or the lasso
  POINT VertexPoint;
  POINT FirstPoint;
  POINT PreviousPoint;
  POINT RubberPoint;
  HDIB ShapeMask;
  HDIB FrameMask;
  HGLOBAL KeptUndo;           // the undo state the gesture's undo copy replaced (CreateGestureUndo)
};

// Gives the window a new zero-filled record for the tool and keeps its handle in the user-data word;
// 0 (and no record) when it cannot be made.
int SetNewToolParam(HWND window, int tool);
// The window's record, locked; null when the window has none. Every lock is paired with an unlock in the
// same message (ScopedToolParam does it).
TOOLPARAM *LockToolParam(HWND window);
void UnlockToolParam(HWND window);
// Takes the record away from the window without committing it; the caller frees the block.
HGLOBAL DetachToolParam(HWND window);

// Locks a tool window's record for one scope.
class ScopedToolParam {
public:
  explicit ScopedToolParam(HWND window) : window_(window), record_(LockToolParam(window)) {}
  ~ScopedToolParam()
  {
    if (record_) UnlockToolParam(window_);
  }
  ScopedToolParam(const ScopedToolParam &) = delete;
  ScopedToolParam &operator=(const ScopedToolParam &) = delete;
  explicit operator bool() const { return record_ != nullptr; }
  TOOLPARAM *operator->() const { return record_; }
  TOOLPARAM *get() const { return record_; }

private:
  HWND window_;
  TOOLPARAM *record_;
};
