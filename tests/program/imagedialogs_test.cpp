// The image dialogs of the running program: New file, Attributes, the colour pickers, the conversion
// dialogs and the grid, operated through their controls; the results are checked in the files saved.
#include "session.h"
#include <colordlg.h>
#include "imageutil.h"

namespace {

// The program's dialog with that caption, once it is shown.
HWND WaitTitled(const Program &program, const std::string &caption)
{
  return program.WaitDialog([&](HWND d) { return WindowText(d) == caption; });
}

// Types text into a control of a dialog.
bool Type(HWND dialog, int id, const std::string &text)
{
  HWND box = GetDlgItem(dialog, id);
  return box && WaitUntil([&] {
           Ask(box, WM_SETTEXT, 0, (LPARAM)text.c_str());
           return WindowText(box) == text;
         });
}

// Presses a button and waits for its dialog to close.
bool Press(HWND dialog, int id)
{
  return Click(dialog, id) && WaitUntil([&] { return !IsWindow(dialog); });
}

// Saves the active document through Save as and reads the file back.
HDIB SaveActive(const Program &program, const std::string &name)
{
  std::string path = ScratchPath(name);
  program.Command(104);
  std::string error = EnterFileName(program, path);
  EXPECT_EQ(error, "");
  if (!error.empty()) return 0;
  return WaitForImage(path, [](BITMAPINFOHEADER *) { return true; });
}

// The colour of a pixel: its own above 8 bits, its palette entry's at 8 bits or less.
COLORREF PixelColour(BITMAPINFOHEADER *bi, int x, int y)
{
  int32_t v = GetDibPixel(bi, x, y);
  if (bi->biBitCount > 8) return (COLORREF)(v & 0xFFFFFF);
  const RGBQUAD &e = DibColourTable(bi)[v & 0xFF];
  return RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
}

// The first pixel where two images differ in size or colour (palette entries compared by their colour),
// "" when they are equal.
std::string CompareColours(HDIB got, HDIB want)
{
  LockedDib a(DuplicateObject(got)), b(DuplicateObject(want));
  if (!a || !b) return "no image";
  if (a->biWidth != b->biWidth || a->biHeight != b->biHeight)
    return "size " + std::to_string(a->biWidth) + "x" + std::to_string(a->biHeight) + ", wanted " +
           std::to_string(b->biWidth) + "x" + std::to_string(b->biHeight);
  for (int y = 0; y < a->biHeight; y++)
    for (int x = 0; x < a->biWidth; x++) {
      COLORREF ca = PixelColour(a.get(), x, y), cb = PixelColour(b.get(), x, y);
      if (ca != cb) {
        char text[128];
        snprintf(text, sizeof text, "pixel (%d, %d) is %06lX, wanted %06lX", x, y, (unsigned long)ca, (unsigned long)cb);
        return text;
      }
    }
  return "";
}

// Chooses a colour in the colour dialog through its red, green and blue boxes and presses OK.
bool ChooseInColourDialog(const Program &program, COLORREF colour)
{
  HWND dialog = WaitTitled(program, "Color");
  if (!dialog) return false;
  bool typed = Type(dialog, COLOR_RED, std::to_string(GetRValue(colour))) &&
               Type(dialog, COLOR_GREEN, std::to_string(GetGValue(colour))) &&
               Type(dialog, COLOR_BLUE, std::to_string(GetBValue(colour)));
  return typed && Press(dialog, IDOK);
}

} // namespace

TEST_F(ProgramTest, NewFileHoldsTypedSizesToTheDialogsRange)
{
  Start();
  program.Command(101);
  HWND dialog = WaitTitled(program, "New File");
  ASSERT_TRUE(dialog) << "no New File dialog";
  EXPECT_EQ(ControlText(dialog, 10102), "16,20000,640");
  EXPECT_EQ(ControlText(dialog, 10103), "16,20000,640");
  HWND types = GetDlgItem(dialog, 101);
  ASSERT_EQ(Ask(types, CB_GETCOUNT), 4);
  EXPECT_EQ(ComboItemText(types, 0), "24-bit true color");
  EXPECT_EQ(ComboItemText(types, 3), "1-bit mono");
  // Typed sizes beyond the range are held to it, as the arrows would hold them.
  ASSERT_TRUE(Type(dialog, 102, "25000"));
  ASSERT_TRUE(Type(dialog, 103, "3"));
  ASSERT_TRUE(Press(dialog, IDOK));
  ASSERT_TRUE(program.WaitDocuments(1));
  LockedDib image(SaveActive(program, "clamped.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->biWidth, 20000);
  EXPECT_EQ(image->biHeight, 16);
  EXPECT_EQ(image->biBitCount, 24);
  EXPECT_EQ(GetDibPixel(image.get(), 19999, 15) & 0xFFFFFF, 0xFFFFFF);
  Exit();
}

TEST_F(ProgramTest, AttributesCentreMatsTheNewImageIntoThePaperColour)
{
  Start();
  program.Command(101);
  HWND dialog = WaitTitled(program, "New File");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Type(dialog, 102, "640"));
  ASSERT_TRUE(Type(dialog, 103, "480"));
  ASSERT_TRUE(Press(dialog, IDOK));
  ASSERT_TRUE(program.WaitDocuments(1));

  // The paper colour, chosen in the colour dialog through the status bar's paper swatch.
  const COLORREF paper = RGB(200, 10, 30);
  ASSERT_TRUE(Click(program.StatusBar(), 503));
  ASSERT_TRUE(ChooseInColourDialog(program, paper));

  program.Command(301);
  HWND attributes = WaitTitled(program, "Attributes");
  ASSERT_TRUE(attributes) << "no Attributes dialog";
  EXPECT_EQ(ControlText(attributes, 101), "640");
  EXPECT_EQ(ControlText(attributes, 10101), "1,32760,640");
  EXPECT_EQ(ControlText(attributes, 108), "16,777,216");
  EXPECT_EQ(ControlText(attributes, 204), "Center");
  ASSERT_TRUE(Type(attributes, 101, "643"));
  ASSERT_TRUE(Type(attributes, 102, "483"));
  ASSERT_TRUE(Click(attributes, 204));
  ASSERT_TRUE(Press(attributes, IDOK));

  LockedDib image(SaveActive(program, "matted.png"));
  ASSERT_TRUE(image);
  HDIB white = CreateDib(640, 480, nullptr, 24);
  {
    LockedDib w(white);
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) PutDibPixel(w.get(), x, y, 0xFFFFFF);
    LockedDib want(MattImage(w.handle(), 643, 483, 1, 1, (int32_t)paper));
    ASSERT_TRUE(want);
    EXPECT_EQ(CompareColours(image.handle(), want.handle()), "");
  }
  Exit();
}

TEST_F(ProgramTest, ACanvasChangeMarksTheDocumentModified)
{
  std::string source = SamplePng("canvas.png", 40, 30);
  HWND document = StartWithImage(source);
  ASSERT_TRUE(document);
  program.Command(301);
  HWND attributes = WaitTitled(program, "Attributes");
  ASSERT_TRUE(attributes);
  ASSERT_TRUE(Type(attributes, 101, "50"));
  ASSERT_TRUE(Press(attributes, IDOK));
  // Closing now asks whether to save the changed picture.
  program.Command(106);
  HWND question = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDYES) && GetDlgItem(d, IDCANCEL); });
  ASSERT_TRUE(question) << "closing did not ask to save the changed canvas";
  ASSERT_TRUE(Press(question, IDNO));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(document); }));
  Exit();
}

TEST_F(ProgramTest, TheGreyPickerSetsTheGreyDocumentsPaperColour)
{
  HWND grey = StartWithGreyCopy("greypaper.png");
  ASSERT_TRUE(grey);
  ASSERT_TRUE(Click(program.StatusBar(), 503));
  HWND picker = WaitTitled(program, "Grey Level");
  ASSERT_TRUE(picker) << "no grey picker for a grey document";
  HWND selector = GetDlgItem(picker, 101);
  ASSERT_TRUE(selector);
  EXPECT_EQ(ClassOf(selector), "KorvintBresnolixPaintGreyLevelSelector");
  // The strip is 262 pixels high, so a click at y picks level y: 128 is 0x808080.
  EXPECT_EQ(ClientSize(selector).cy, 262);
  PostMessageA(selector, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 128));
  PostMessageA(selector, WM_LBUTTONUP, 0, MAKELPARAM(5, 128));
  EXPECT_TRUE(WaitUntil([&] { return ControlText(picker, 102) == "128"; })) << ControlText(picker, 102);
  EXPECT_EQ(Ask(selector, WM_USER + 120), 0x808080);
  ASSERT_TRUE(Press(picker, IDOK));

  // The paper colour shows where the canvas grows: the matted columns are level 128.
  program.Command(301);
  HWND attributes = WaitTitled(program, "Attributes");
  ASSERT_TRUE(attributes);
  ASSERT_TRUE(Type(attributes, 101, "74"));
  ASSERT_TRUE(Click(attributes, 200));
  ASSERT_TRUE(Press(attributes, IDOK));
  LockedDib image(SaveActive(program, "greypaper-saved.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->biWidth, 74);
  for (int y : {0, 20, 47})
    for (int x : {64, 73}) EXPECT_EQ(PixelColour(image.get(), x, y), 0x808080u) << x << "," << y;
  Exit();
}
