// The flood fill tool driven from outside.
#include "painting.h"

TEST_F(ProgramTest, FloodFillOnAGreyImageFinishes)
{
  HWND document = StartWithImage(PlainPng("grey-fill.png", 64, 48, 0x808080, 8));
  ASSERT_TRUE(document);
  ChooseTool(document, 15, "KorvintBresnolixPaintBucket");
  HWND tool = ToolWindowOf(document, "KorvintBresnolixPaintBucket");
  // A right click fills with the fill colour (grey 128 by default, so the paper colour's white is used
  // through Shift instead): the program must answer afterwards.
  EXPECT_NE(Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 10)), -1) << "the fill did not finish";
  LockedDib image(SavedImage(program, "grey-fill-out.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(GetImageType(image.handle(), image.get()), 1);
  std::string wrong;
  for (int y = 0; y < 48 && wrong.empty(); y++)
    for (int x = 0; x < 64 && wrong.empty(); x++)
      if (image.pixel(x, y) != 255) wrong = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(image.pixel(x, y));
  EXPECT_EQ(wrong, "");
  Exit();
}
