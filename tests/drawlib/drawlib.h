// The drawing library as the paint program uses it: TNTRWRPR.dll loaded from the program folder and
// called through TNTRWRPR_proc with zero-filled request blocks.
#pragma once
#include "dibtest.h"
#include "wrapper.h"
#include <string.h>

// The export of the real DLL (loaded once for the whole test program).
TNTRWRPRPROC DrawlibProc();

// A zero-filled request for one command.
inline WRAPPERPARAM NewRequest(int32_t command)
{
  WRAPPERPARAM param;
  memset(&param, 0, sizeof param);
  param.Command = command;
  return param;
}

inline INT_PTR CallDrawlib(WRAPPERPARAM *param) { return DrawlibProc()(param); }

// Sends a rendering request; the image it returns, owned by the result.
inline HDIB RenderImage(WRAPPERPARAM *param) { return (HDIB)CallDrawlib(param); }

// Tests that render: GDI+ is started for each test and stopped after it, on one block, as the paint
// program does for its whole run.
class DrawlibTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  WRAPPERPARAM session_;
};

// Checks the fixed form of every rendered image: a packed 24-bit DIB, bottom-up, no colour table, in movable
// memory; and its size.
void ExpectRenderedImage(const LockedDib &image, int width, int height);

// Colour of a pixel of a rendered image, 0x00BBGGRR.
inline COLORREF PixelAt(const LockedDib &image, int x, int y) { return (COLORREF)image.pixel(x, y); }

// Draws the image as text rows ('.' black, '#' full, '+' or '-' other) for failure messages.
std::string Picture(const LockedDib &image);

// Number of pixels that are neither black nor exactly the colour.
int CountOtherPixels(const LockedDib &image, COLORREF colour);

// The smallest rectangle holding every pixel that is not black (right and bottom exclusive); empty when none.
RECT InkBounds(const LockedDib &image);
