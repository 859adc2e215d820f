// The entry point: its export, the command dispatch, starting and stopping GDI+, and the image form.
#include "drawlib.h"

TEST(DrawlibEntry, OneExportByNameAndOrdinalOne)
{
  // This load adds a reference of its own. FreeLibrary drops only that reference, and the copy
  // loaded by DrawlibProc stays mapped.
  HMODULE library = LoadLibraryA("TNTRWRPR.dll");
  ASSERT_NE(library, nullptr);
  FARPROC byName = GetProcAddress(library, "TNTRWRPR_proc");
  ASSERT_NE(byName, nullptr);
  // Ordinal 1 resolves to the same address as the name, and there is no export at ordinal 2.
  EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(1)), byName);
  EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(2)), nullptr);
  FreeLibrary(library);
}

TEST(DrawlibEntry, UnknownCommandsReturnZeroAndLeaveTheBlock)
{
  for (int32_t command : {0, 9, -1, 0x7FFFFFFF}) {
    WRAPPERPARAM param = NewRequest(command);
    // Non-zero fields make any write by the library visible in the memcmp comparison below.
    memset(param.Palette, 0x5A, sizeof param.Palette);
    param.TextWidth = 17;
    WRAPPERPARAM before = param;
    EXPECT_EQ(CallDrawlib(&param), 0) << command;
    EXPECT_EQ(memcmp(&param, &before, sizeof param), 0) << command;
  }
  // A null request block also returns 0.
  EXPECT_EQ(DrawlibProc()(nullptr), 0);
}

TEST(DrawlibEntry, RenderingNeedsGdiplusStarted)
{
  POINT points[3] = {{4, 4}, {20, 4}, {4, 20}};
  WRAPPERPARAM line = NewRequest(WRAPPER_LINE);
  line.Rect = {0, 0, 10, 10};
  line.LineWidth = 1;
  WRAPPERPARAM ellipse = NewRequest(WRAPPER_ELLIPSE);
  WRAPPERPARAM polygon = NewRequest(WRAPPER_POLYGON);
  polygon.PointCount = 3;
  polygon.Points = points;
  WRAPPERPARAM gradient = NewRequest(WRAPPER_GRADIENT);
  gradient.GradientWidth = gradient.GradientHeight = 10;
  // No start has been sent in this test, so every rendering request returns 0 and no image is
  // created.
  for (WRAPPERPARAM *param : {&line, &ellipse, &polygon, &gradient}) EXPECT_EQ(CallDrawlib(param), 0);

  // A stop without a start stops nothing.
  WRAPPERPARAM stop = NewRequest(WRAPPER_DEINIT);
  // A stop sent on a zero-filled block returns 1 and leaves rendering unavailable.
  EXPECT_EQ(CallDrawlib(&stop), 1);
  EXPECT_EQ(CallDrawlib(&gradient), 0);
}

TEST(DrawlibEntry, StartAndStopOnOneBlock)
{
  WRAPPERPARAM session = NewRequest(WRAPPER_INIT);
  ASSERT_EQ(CallDrawlib(&session), 1);
  WRAPPERPARAM gradient = NewRequest(WRAPPER_GRADIENT);
  gradient.GradientWidth = gradient.GradientHeight = 4;
  // The caller owns the returned handle and frees it with GlobalFree.
  HDIB image = RenderImage(&gradient);
  EXPECT_NE(image, nullptr);
  GlobalFree(image);

  // The token stays in the block for the stop; a second stop on the same block is harmless.
  session.Command = WRAPPER_DEINIT;
  EXPECT_EQ(CallDrawlib(&session), 1);
  // The second stop on the same block also returns 1.
  EXPECT_EQ(CallDrawlib(&session), 1);
  EXPECT_EQ(CallDrawlib(&gradient), 0) << "GDI+ is stopped";

  // Nested starts: rendering goes on until the last one is stopped.
  WRAPPERPARAM first = NewRequest(WRAPPER_INIT), second = NewRequest(WRAPPER_INIT);
  ASSERT_EQ(CallDrawlib(&first), 1);
  ASSERT_EQ(CallDrawlib(&second), 1);
  second.Command = WRAPPER_DEINIT;
  // Stopping the inner start still lets rendering work, because the outer start is still active.
  EXPECT_EQ(CallDrawlib(&second), 1);
  image = RenderImage(&gradient);
  EXPECT_NE(image, nullptr);
  GlobalFree(image);
  first.Command = WRAPPER_DEINIT;
  EXPECT_EQ(CallDrawlib(&first), 1);
}

TEST_F(DrawlibTest, EveryImageIs24BitWhateverTheDepthFields)
{
  POINT points[3] = {{4, 4}, {12, 4}, {4, 9}};
  // Each shape's image is 8 pixels larger each way than the 3 by 2 rectangle, and the line's image
  // is larger still. For example, the ellipse is 3 + 8 = 11 by 2 + 8 = 10. The gradient's size
  // comes from GradientWidth and GradientHeight.
  struct CASE {
    int32_t command;
    int width, height;
  } cases[] = {{WRAPPER_LINE, 3 + 2 * 1 + 8, 2 + 2 * 1 + 8},
               {WRAPPER_ELLIPSE, 3 + 8, 2 + 8},
               {WRAPPER_RECTANGLE, 3 + 8, 2 + 8},
               {WRAPPER_POLYGON, 3 + 8, 2 + 8},
               {WRAPPER_GRADIENT, 7, 5}};
  for (const CASE &c : cases) {
    for (int32_t depth : {1, 8, 24, 32}) {
      WRAPPERPARAM param = NewRequest(c.command);
      // The depth fields take the values 1, 8, 24 and 32, yet every image must come out 24-bit.
      param.MaskDepth = param.GradientDepth = depth;
      param.Rect = {100, 200, 103, 202};
      param.X1 = 100, param.Y1 = 200, param.X2 = 103, param.Y2 = 202;
      param.LineWidth = param.OutlineWidth = param.PolygonOutlineWidth = 3;
      param.LineColour = param.FillColour = param.PolygonFillColour = 0xFFFFFF;
      param.OutlineColour = param.PolygonOutlineColour = WRAPPER_NOCOLOUR;
      param.PointCount = 3;
      param.Points = points;
      param.GradientWidth = 7;
      param.GradientHeight = 5;
      // LockedDib takes over the returned handle and locks it once, which ExpectRenderedImage
      // checks.
      LockedDib image(RenderImage(&param));
      SCOPED_TRACE(testing::Message() << "command " << c.command << " depth " << depth);
      ExpectRenderedImage(image, c.width, c.height);
    }
  }
}
