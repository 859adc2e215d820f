// The image dialogs of the running program: New file, Attributes, the colour pickers, the conversion
// dialogs and the grid, operated through their controls; the results are checked in the files saved.
#include "session.h"
#include <colordlg.h>
#include <winspool.h>
#include <string.h>
#include "convert.h"
#include "dither.h"
#include "imageutil.h"
#include "palette.h"
#include "quantize.h"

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
  return WaitForImage(program, path, [](BITMAPINFOHEADER *) { return true; });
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

namespace {

// What the image library makes of a 24-bit image for each strategy of the conversion dialogs, built here
// from the library's own functions as the strategies are described.
HDIB LibraryPaletted(HDIB image, int strategy)
{
  BYTE palette[PALETTE_BYTES], windows[PALETTE_BYTES];
  GetDefaultPalette(windows, nullptr, PALETTE_16);
  LockedDib source(DuplicateObject(image));
  int count = strategy == 102 || strategy == 104 ? 240 : 256;
  switch (strategy) {
  case 101: case 102: case 103: case 104:
    if (!Quantize(source->biWidth, source->biHeight, &count, palette, image)) return 0;
    SortPalette(palette, count);
    if (strategy == 102 || strategy == 104) memcpy(palette + 3 * 240, windows, 3 * 16);
    return strategy == 101 || strategy == 102 ? DitherDib(image, palette, 8, 0) : RemapDib(image, palette, 8, 0);
  case 105: GetDefaultPalette(palette, nullptr, PALETTE_256); return DitherDib(image, palette, 8, 0);
  case 106: GetDefaultPalette(palette, nullptr, PALETTE_256); return RemapDib(image, palette, 8, 0);
  case 107: return ConvertToBayerDither256(image);
  case 108: return ConvertToBayerDither16(image);
  case 109: return RemapDib(image, windows, 4, 0);
  }
  return 0;
}

HDIB LibraryMono(HDIB image, int strategy)
{
  BYTE palette[PALETTE_BYTES];
  GetDefaultPalette(palette, nullptr, PALETTE_MONO);
  switch (strategy) {
  case 101: return DitherDib(image, palette, 1, 0);
  case 102: return ConvertToBayerDither2(image);
  case 103: return RemapDib(image, palette, 1, 0);
  }
  return 0;
}

// Runs a conversion dialog on the active document with a strategy; returns the new document, the active one
// of documents in all.
HWND ConvertActive(const Program &program, int command, const std::string &caption, int strategy, size_t documents)
{
  program.Command(command);
  HWND dialog = WaitTitled(program, caption);
  if (!dialog || !Click(dialog, strategy) || !Press(dialog, IDOK)) return nullptr;
  return program.WaitDocuments(documents);
}

// Runs a conversion dialog on the source document with a strategy, saves the new document and closes it;
// returns the saved image.
HDIB ConvertThroughDialog(const Program &program, HWND source, int command, const std::string &caption,
                          int strategy, const std::string &file)
{
  EXPECT_TRUE(program.Activate(source));
  size_t before = program.Documents().size();
  program.Command(command);
  HWND dialog = WaitTitled(program, caption);
  EXPECT_TRUE(dialog) << "no dialog " << caption;
  if (!dialog) return 0;
  EXPECT_TRUE(Click(dialog, strategy));
  EXPECT_TRUE(WaitUntil([&] { return IsDlgButtonChecked(dialog, strategy) == BST_CHECKED; }));
  EXPECT_TRUE(Press(dialog, IDOK));
  HWND converted = program.WaitDocuments(before + 1);
  EXPECT_TRUE(converted) << caption << " " << strategy << " opened no document";
  if (!converted) return 0;
  HDIB saved = SaveActive(program, file);
  program.Command(106);
  WaitUntil([&] { return !IsWindow(converted); });
  return saved;
}

} // namespace

TEST_F(ProgramTest, EachConversionStrategyGivesTheLibrarysImage)
{
  const int width = 96, height = 64;
  HWND source = StartWithImage(SamplePng("convert.png", width, height));
  ASSERT_TRUE(source);
  LockedDib sample(MakeSample(width, height));
  for (int strategy = 101; strategy <= 109; strategy++) {
    LockedDib got(ConvertThroughDialog(program, source, 304, "Convert to paletted color", strategy,
                                       "paletted" + std::to_string(strategy) + ".png"));
    LockedDib want(LibraryPaletted(sample.handle(), strategy));
    ASSERT_TRUE(got && want) << strategy;
    EXPECT_EQ(got->biBitCount, want->biBitCount) << strategy;
    EXPECT_EQ(CompareColours(got.handle(), want.handle()), "") << "paletted strategy " << strategy;
  }
  for (int strategy = 101; strategy <= 103; strategy++) {
    LockedDib got(ConvertThroughDialog(program, source, 305, "Convert to monochrome", strategy,
                                       "mono" + std::to_string(strategy) + ".png"));
    LockedDib want(LibraryMono(sample.handle(), strategy));
    ASSERT_TRUE(got && want) << strategy;
    EXPECT_EQ(got->biBitCount, 1) << strategy;
    EXPECT_EQ(CompareColours(got.handle(), want.handle()), "") << "mono strategy " << strategy;
  }
  Exit();
}

TEST_F(ProgramTest, AMonoImageConvertsToPalettedByTheDitheredStrategies)
{
  const int width = 40, height = 30;
  HWND source = StartWithImage(SamplePng("monosource.png", width, height));
  ASSERT_TRUE(source);
  // A mono document: the remapped conversion of the sample.
  source = ConvertActive(program, 305, "Convert to monochrome", 103, 2);
  ASSERT_TRUE(source);
  LockedDib sample(MakeSample(width, height));
  LockedDib mono(LibraryMono(sample.handle(), 103));
  LockedDib colour(ConvertToTrueColour(mono.handle()));
  for (int strategy : {101, 102, 105}) {
    LockedDib got(ConvertThroughDialog(program, source, 304, "Convert to paletted color", strategy,
                                       "frommono" + std::to_string(strategy) + ".png"));
    ASSERT_TRUE(got) << strategy;
    EXPECT_EQ(program.Dialogs().size(), 0u) << "a message came for strategy " << strategy;
    LockedDib want(LibraryPaletted(colour.handle(), strategy));
    EXPECT_EQ(CompareColours(got.handle(), want.handle()), "") << "strategy " << strategy;
  }
  Exit();
}

TEST_F(ProgramTest, GridSpacingIsHeldToItsRangeAndVisibleFollowsActive)
{
  ASSERT_TRUE(StartWithImage(SamplePng("grid.png", 32, 32)));
  program.Command(212);
  HWND grid = WaitTitled(program, "Grid");
  ASSERT_TRUE(grid) << "no Grid dialog";
  EXPECT_EQ(ControlText(grid, 10101), "4,64,8");
  EXPECT_EQ(ControlText(grid, 101), "8");
  ASSERT_TRUE(Type(grid, 101, "2"));
  ASSERT_TRUE(Type(grid, 102, "100"));
  // Grid visible is checked by default; clearing active greys it out without clearing it.
  EXPECT_EQ(IsDlgButtonChecked(grid, 104), BST_CHECKED);
  if (IsDlgButtonChecked(grid, 103) == BST_CHECKED) {
    ASSERT_TRUE(Click(grid, 103));
  }
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(GetDlgItem(grid, 104)); }));
  EXPECT_EQ(IsDlgButtonChecked(grid, 104), BST_CHECKED);
  ASSERT_TRUE(Press(grid, IDOK));

  program.Command(212);
  grid = WaitTitled(program, "Grid");
  ASSERT_TRUE(grid);
  EXPECT_EQ(ControlText(grid, 101), "4");
  EXPECT_EQ(ControlText(grid, 102), "64");
  EXPECT_EQ(IsDlgButtonChecked(grid, 103), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(grid, 104), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(grid, 104)));
  // Cancel leaves the grid as it was.
  ASSERT_TRUE(Type(grid, 101, "30"));
  ASSERT_TRUE(Press(grid, IDCANCEL));
  program.Command(212);
  grid = WaitTitled(program, "Grid");
  ASSERT_TRUE(grid);
  EXPECT_EQ(ControlText(grid, 101), "4");
  ASSERT_TRUE(Press(grid, IDCANCEL));
  Exit();
}

namespace {

// A PostScript printer of the test's Wine prefix whose port appends every job to a file: the system's
// PostScript driver with a small printer description of our own (an A4 page at 300 dots per inch).
class FilePrinter {
public:
  explicit FilePrinter(const std::string &output)
  {
    Remove();
    char folder[MAX_PATH];
    DWORD size = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, (BYTE *)folder, sizeof folder, &size)) return;
    std::string ppd = ProgramFolder() + "printer.ppd";
    if (!CopyFileA(ppd.c_str(), (std::string(folder) + "\\tintara.ppd").c_str(), FALSE)) return;
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = (char *)"Wine PostScript Driver";
    driver.pDriverPath = (char *)"wineps.drv";
    driver.pDataFile = (char *)"tintara.ppd";
    driver.pConfigFile = (char *)"wineps.drv";
    if (!AddPrinterDriverA(nullptr, 3, (BYTE *)&driver)) return;
    // A port beginning with "|" hands each job to a command of the host.
    typedef char *(CDECL * UNIXNAME)(const WCHAR *);
    auto unixName = (UNIXNAME)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, output.c_str(), -1, wide, MAX_PATH);
    char *unix = unixName ? unixName(wide) : nullptr;
    if (!unix) return;
    std::string port = std::string("|cat >> '") + unix + "'";
    HeapFree(GetProcessHeap(), 0, unix);
    PRINTER_INFO_2A info = {};
    info.pPrinterName = (char *)name;
    info.pPortName = (char *)port.c_str();
    info.pDriverName = driver.pName;
    info.pPrintProcessor = (char *)"WinPrint";
    info.pDatatype = (char *)"RAW";
    HANDLE printer = AddPrinterA(nullptr, 2, (BYTE *)&info);
    if (printer) ClosePrinter(printer);
    made_ = printer != nullptr;
  }
  ~FilePrinter() { Remove(); }
  bool Made() const { return made_; }
  static constexpr const char *name = "TintaraFilePrinter";

private:
  void Remove()
  {
    HANDLE printer;
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterA((char *)name, &printer, &access)) {
      DeletePrinter(printer);
      ClosePrinter(printer);
    }
  }
  bool made_ = false;
};

// How many times text occurs in a file.
int Occurrences(const std::string &path, const std::string &text)
{
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::string all;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) all.append(buffer, n);
  fclose(f);
  int count = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) count++;
  return count;
}

} // namespace

TEST_F(ProgramTest, PrintingSendsOneFittedPagePerCopy)
{
  std::string output = ScratchPath("printed.ps");
  FilePrinter printer(output);
  ASSERT_TRUE(printer.Made()) << "no file printer could be added to the prefix";
  ASSERT_TRUE(StartWithImage(SamplePng("print.png", 100, 50)));
  program.Command(113);
  HWND dialog = program.WaitDialog([](HWND d) { return GetDlgItem(d, 1154) != nullptr; }); // the copies box
  ASSERT_TRUE(dialog) << "no print dialog";
  ASSERT_TRUE(Type(dialog, 1154, "3"));
  ASSERT_TRUE(Press(dialog, IDOK));
  // Three copies are three jobs of one page each.
  EXPECT_TRUE(WaitUntil([&] { return Occurrences(output, "%%EOF") == 3; })) << Occurrences(output, "%%EOF");
  EXPECT_EQ(Occurrences(output, "%%Page: 1 1"), 3);
  EXPECT_EQ(Occurrences(output, "%%Page: 2"), 0);
  EXPECT_EQ(Occurrences(output, "%%Orientation: Landscape"), 3);
  // The A4 page of the printer at 300 dots per inch, turned to landscape, is 3358 x 2329 printable pixels:
  // the 100 x 50 picture is enlarged 3358 percent to 3358 x 1679 and centred 325 pixels down.
  EXPECT_EQ(Occurrences(output, "0 325 translate"), 3);
  EXPECT_EQ(Occurrences(output, "3358 1679 scale"), 3);
  EXPECT_TRUE(WaitUntil([&] { return program.Dialogs().empty(); })) << "a message came";
  Exit();
}

TEST_F(ProgramTest, EditingAPaletteEntryChangesTheImageAndMarksItModified)
{
  HWND source = StartWithImage(SamplePng("palettepick.png", 48, 32));
  ASSERT_TRUE(source);
  // A paletted document, saved so that it starts unmodified.
  ASSERT_TRUE(ConvertActive(program, 304, "Convert to paletted color", 106, 2));
  LockedDib before(SaveActive(program, "palettepick-before.png"));
  ASSERT_TRUE(before);

  // The paint colour of a paletted image: the palette picker shows its 256 entries as tiles.
  ASSERT_TRUE(Click(program.StatusBar(), 501));
  HWND picker = WaitTitled(program, "Colour");
  ASSERT_TRUE(picker) << "no palette picker";
  HWND tile = GetDlgItem(picker, 102 + 7);
  ASSERT_TRUE(tile && GetDlgItem(picker, 102 + 255) && !GetDlgItem(picker, 102 + 256));
  // Every tile lies whole inside the dialog, the last row too; tile 1 is a tile, and the colour information
  // has an id of its own.
  const SIZE client = ClientSize(picker);
  const RECT last = RectInParent(GetDlgItem(picker, 102 + 255));
  EXPECT_LE(last.bottom, client.cy) << "the last row of tiles is cut by the dialog's edge";
  EXPECT_LE(last.right, client.cx);
  EXPECT_EQ(ClassOf(GetDlgItem(picker, 103)), "Button");
  EXPECT_EQ(ClassOf(GetDlgItem(picker, 100)), "Static");
  // Shift and a click on tile 7 edit entry 7 in the colour dialog. Shift is held in the program's own key
  // state, which this thread shares while it is attached to the program's input.
  ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), program.ThreadId(), TRUE));
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] |= 0x80;
  SetKeyboardState(keys);
  Click(picker, 102 + 7);
  HWND colour = WaitTitled(program, "Color");
  keys[VK_SHIFT] &= 0x7F;
  SetKeyboardState(keys);
  AttachThreadInput(GetCurrentThreadId(), program.ThreadId(), FALSE);
  ASSERT_TRUE(colour) << "Shift and a click did not open the colour dialog";
  // A value typed key by key keeps all its three digits.
  HWND red = GetDlgItem(colour, COLOR_RED);
  Ask(red, EM_SETSEL, 0, -1);
  for (char c : std::string("255")) Ask(red, WM_CHAR, (WPARAM)c, 1);
  EXPECT_EQ(WindowText(red), "255") << "the colour dialog cut a typed value";
  ASSERT_TRUE(ChooseInColourDialog(program, RGB(1, 2, 3)));
  EXPECT_TRUE(WaitUntil([&] { return ControlText(picker, 100).find("Color: 0") == 0; })) << ControlText(picker, 100);
  ASSERT_TRUE(Press(picker, IDOK));

  // The image's palette changed, and closing asks whether to save it.
  program.Command(106);
  HWND question = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDYES) && GetDlgItem(d, IDCANCEL); });
  ASSERT_TRUE(question) << "closing did not ask to save the edited palette";
  ASSERT_TRUE(Press(question, IDCANCEL));
  LockedDib after(SaveActive(program, "palettepick-after.png"));
  ASSERT_TRUE(after);
  ASSERT_EQ(after->biBitCount, 8);
  const RGBQUAD &e = DibColourTable(after.get())[7];
  EXPECT_EQ(RGB(e.rgbRed, e.rgbGreen, e.rgbBlue), RGB(1, 2, 3));
  const RGBQUAD &f = DibColourTable(after.get())[8];
  const RGBQUAD &g = DibColourTable(before.get())[8];
  EXPECT_EQ(RGB(f.rgbRed, f.rgbGreen, f.rgbBlue), RGB(g.rgbRed, g.rgbGreen, g.rgbBlue));
  Exit();
}

TEST_F(ProgramTest, ColourTableNamesAreBoundedAndNamedColoursKeepTheirEqualSigns)
{
  const std::string data = ConfigFolder() + "Tintara\\";
  CreateDirectoryA(data.c_str(), nullptr);
  const std::string table = data + "Named.CCL";
  DeleteFileA(table.c_str());
  ASSERT_TRUE(StartWithImage(SamplePng("tables.png", 16, 16)));
  ASSERT_TRUE(Click(program.StatusBar(), 503));
  HWND colour = WaitTitled(program, "Color");
  ASSERT_TRUE(colour);
  EXPECT_FALSE(GetDlgItem(colour, 9)) << "the colour dialog's Help button should be gone";

  auto openTable = [&](const std::string &name) {
    ASSERT_TRUE(Click(colour, 101));
    HWND open = WaitTitled(program, "Color Table");
    ASSERT_TRUE(open);
    ASSERT_TRUE(Type(open, 101, name));
    ASSERT_TRUE(Press(open, IDOK));
  };
  // A colour added under a name holding "=" is saved at once, and read back under the same name.
  openTable("Named");
  ASSERT_TRUE(Type(colour, COLOR_RED, "1") && Type(colour, COLOR_GREEN, "2") && Type(colour, COLOR_BLUE, "3"));
  ASSERT_TRUE(Click(colour, 109));
  HWND add = WaitTitled(program, "Add Color");
  ASSERT_TRUE(add);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(add, IDOK))) << "OK before a name of three characters";
  ASSERT_TRUE(Type(add, 101, "Sky=Blue"));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(add, IDOK)) != FALSE; }));
  ASSERT_TRUE(Press(add, IDOK));
  EXPECT_TRUE(WaitUntil([&] { return Occurrences(table, "Sky=Blue=1,2,3\r\n") == 1; }));
  openTable("Named");
  HWND list = GetDlgItem(colour, 108);
  EXPECT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == 1; }));
  EXPECT_EQ(Ask(list, LB_GETTEXTLEN, 0), 8) << "the name lost its part after the '='";

  // A typed table name longer than the name buffer holds is cut, leaving room for ".CCL".
  openTable(std::string(300, 'x'));
  ASSERT_TRUE(Press(colour, IDCANCEL));
  Exit();
  EXPECT_EQ(ReadIni().keys["ColourTableFile"], std::string(256, 'x') + ".CCL");
}
