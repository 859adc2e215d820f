// Images that reach the program from outside: files chosen in the open dialog, a file the plug-in cannot
// read, a valid file with a text chunk longer than the plug-in keeps, and images and text on the clipboard
// pasted as a new document.
#include <zlib.h>
#include "session.h"
#include "wholefile.h"

TEST_F(ProgramTest, OpenThroughTheDialogRemembersTheFolder)
{
  std::string path = SamplePng("chosen.png", 200, 150);
  ASSERT_TRUE(Start());
  program.Command(58);
  ASSERT_EQ(EnterFileName(program, path), "");
  HWND document = program.WaitDocuments(1);
  ASSERT_TRUE(document);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(document) == path; })) << WindowText(document);
  EXPECT_EQ(ClientSize(document).cx, 200);
  EXPECT_EQ(ClientSize(document).cy, 150);

  // New documents are named in the folder of the last opened file.
  program.Command(303);
  HWND grey = program.WaitDocuments(2);
  ASSERT_TRUE(grey);
  std::string folder = path.substr(0, path.rfind('\\') + 1);
  EXPECT_EQ(lstrcmpiA(WindowText(grey).c_str(), (folder + "UntitledPicture1.bmp").c_str()), 0) << WindowText(grey);
  Exit();
  EXPECT_EQ(lstrcmpiA(ReadIni().keys["OpenPath"].c_str(), folder.c_str()), 0) << ReadIni().keys["OpenPath"];
}

// A PNG file cut off in its header chunk, in the scratch folder; returns its path ("" when not written).
static std::string DamagedPng(const std::string &name)
{
  std::string path = ScratchPath(name);
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return "";
  static const unsigned char damaged[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 0, 0x7f, 0xff, 0, 0, 0x7f, 0xff, 8, 2, 0, 0, 0, 1, 2, 3, 4};
  fwrite(damaged, 1, sizeof damaged, f);
  fclose(f);
  return path;
}

TEST_F(ProgramTest, AnUnreadableFileIsReportedAndItsWindowClosed)
{
  std::string path = DamagedPng("broken.png");
  ASSERT_NE(path, "");
  ASSERT_TRUE(Start(Quoted(path)));
  EXPECT_EQ(program.Answer(IDOK), "Error reading file");
  EXPECT_TRUE(WaitUntil([&] { return program.Documents().empty(); })) << "the empty document stayed";
  EXPECT_TRUE(program.Running());
  Exit();
}

TEST_F(ProgramTest, AnUnreadableFileLeavesTheOpenDocumentsAsTheyWere)
{
  std::string first = SamplePng("kept-first.png", 64, 48), second = SamplePng("kept-second.png", 48, 32);
  std::string broken = DamagedPng("broken-among.png");
  HWND one = StartWithImage(first);
  ASSERT_TRUE(one);
  program.Command(58);
  ASSERT_EQ(EnterFileName(program, second), "");
  HWND two = program.WaitDocuments(2);
  ASSERT_TRUE(two && two != one);
  ASSERT_TRUE(WaitUntil([&] { return program.ActiveDocument() == two; })) << "the opened document is not active";
  // The first document is the active one when the damaged file is opened (asked again until the new
  // document's own activation, which it posts, has passed).
  ASSERT_TRUE(program.Activate(one));

  program.Command(58);
  ASSERT_EQ(EnterFileName(program, broken), "");
  HWND box = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDOK) && GetDlgItem(d, 101); });
  ASSERT_TRUE(box) << "the damaged file was not reported";
  // Nothing stands behind the message: no empty document was made for the file.
  EXPECT_EQ(program.Documents().size(), 2u);
  EXPECT_EQ(program.Answer(IDOK), "Error reading file");
  Ask(program.Frame(), WM_NULL);
  EXPECT_EQ(program.Documents().size(), 2u);
  EXPECT_EQ(program.ActiveDocument(), one) << "another document became active";
  EXPECT_TRUE(IsWindow(two));
  Exit();
}

// A valid file whose text chunk (9 MB, before the image data) is longer than the plug-in keeps: the chunk
// is passed over, and the file opens with its pixels.
TEST_F(ProgramTest, AFileWithALargeTextChunkOpensWithItsPixels)
{
  std::string file = ReadWholeFile(SamplePng("text-plain.png", 64, 48));
  const size_t idat = file.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  std::string chunk = "tEXt" + std::string("Comment\0", 8) + std::string(9000000, 'x');
  const auto bigEndian = [](uint32_t v) {
    return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
  };
  const uint32_t crc = (uint32_t)crc32(0, (const Bytef *)chunk.data(), (uInt)chunk.size());
  chunk = bigEndian((uint32_t)chunk.size() - 4) + chunk + bigEndian(crc);
  file.insert(idat - 4, chunk);
  const std::string path = ScratchPath("long-text.png"), saved = ScratchPath("long-text-saved.png");
  WriteWholeFile(path, file);

  ASSERT_TRUE(StartWithImage(path)) << "the file did not open";
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, saved), "");
  LockedDib image(WaitForImage(program, saved, [](BITMAPINFOHEADER *bi) { return Depth(bi, 24); }));
  EXPECT_EQ(CompareWithSample(image, 64, 48, false), "");
  Exit();
}

// Puts a packed DIB on the clipboard (the clipboard takes the handle).
static bool PutOnClipboard(UINT format, HGLOBAL data)
{
  bool ok = false;
  if (OpenTheClipboard()) {
    EmptyClipboard();
    ok = SetClipboardData(format, data) != nullptr;
    CloseClipboard();
  }
  if (!ok) GlobalFree(data);
  return ok;
}

// The sample picture as a 32-bit packed DIB with an opaque alpha byte.
static HGLOBAL Sample32(int width, int height)
{
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + width * height * 4);
  if (!block) return nullptr;
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(block);
  bi->biSize = sizeof *bi;
  bi->biWidth = width;
  bi->biHeight = height;
  bi->biPlanes = 1;
  bi->biBitCount = 32;
  bi->biCompression = BI_RGB;
  BYTE *rows = (BYTE *)(bi + 1);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      BYTE *p = rows + ((height - 1 - y) * width + x) * 4;
      COLORREF c = SampleColour(x, y);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      p[3] = 255;
    }
  GlobalUnlock(block);
  return block;
}

TEST_F(ProgramTest, PasteAsNewDocumentTakesTheClipboardImage)
{
  ASSERT_TRUE(Start());
  struct {
    const char *name;
    HGLOBAL image;
  } const cases[] = {{"24-bit", MakeSample(40, 30)}, {"32-bit", Sample32(40, 30)}};
  size_t documents = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(PutOnClipboard(CF_DIB, c.image));
    program.Command(110);
    HWND document = program.WaitDocuments(++documents);
    ASSERT_TRUE(document);
    EXPECT_TRUE(EndsWithNoCase(WindowText(document), "\\UntitledPicture" + std::to_string(documents) + ".bmp"))
        << WindowText(document);
    // Saved, the document holds the clipboard's picture as a 24-bit image.
    std::string saved = ScratchPath("pasted" + std::to_string(documents) + ".png");
    program.Command(104);
    ASSERT_EQ(EnterFileName(program, saved), "");
    LockedDib image(WaitForImage(program, saved, [](BITMAPINFOHEADER *) { return true; }));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->biBitCount, 24);
    EXPECT_EQ(CompareWithSample(image, 40, 30, false), "");
  }
  Exit();
}

TEST_F(ProgramTest, PasteAsNewDocumentWithOnlyTextIsRefused)
{
  ASSERT_TRUE(Start());
  const char text[] = "no picture here";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  ASSERT_TRUE(block);
  memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  ASSERT_TRUE(PutOnClipboard(CF_TEXT, block));
  program.Command(110);
  EXPECT_EQ(program.Answer(IDOK), "There has been an error accessing the clipboard.");
  // The window that got no image goes away without asking whether to save it.
  WaitUntil([&] { return program.Documents().empty() || !program.Dialogs().empty(); });
  HWND question = program.WaitDialog({}, 0);
  EXPECT_FALSE(question) << "the image-less document asked: " << ControlText(question, 101);
  if (question) Click(question, IDNO);
  EXPECT_TRUE(WaitUntil([&] { return program.Documents().empty(); })) << "the empty document stayed";
  Exit();
}

// A 2 x 2 image of 32-bit pixels (top row first) with three colour masks, after a 40-byte header or inside a
// version-5 one, as any program may put it on the clipboard.
static HGLOBAL MaskedImage(DWORD headerSize, const uint32_t masks[3], const uint32_t pixels[2][2])
{
  DWORD after = headerSize == sizeof(BITMAPINFOHEADER) ? sizeof(uint32_t[3]) : 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerSize + after + 16);
  if (!block) return nullptr;
  BYTE *bytes = (BYTE *)GlobalLock(block);
  BITMAPV5HEADER *h = (BITMAPV5HEADER *)bytes;
  h->bV5Size = headerSize;
  h->bV5Width = 2;
  h->bV5Height = 2;
  h->bV5Planes = 1;
  h->bV5BitCount = 32;
  h->bV5Compression = BI_BITFIELDS;
  memcpy(after ? bytes + headerSize : (BYTE *)&h->bV5RedMask, masks, sizeof(uint32_t[3]));
  uint32_t *rows = (uint32_t *)(bytes + headerSize + after);
  for (int y = 0; y < 2; y++) memcpy(rows + 2 * (1 - y), pixels[y], sizeof pixels[y]);  // bottom-up
  GlobalUnlock(block);
  return block;
}

// Compares an image with a 2 x 2 picture of colours (0x00BBGGRR, top row first) at its top left and the
// sample picture everywhere else; "" when equal, else the first difference.
static std::string ComparePasted(const LockedDib &image, const uint32_t colours[2][2])
{
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++) {
      const uint32_t want = x < 2 && y < 2 ? colours[y][x] : (uint32_t)SampleColour(x, y);
      const uint32_t got = (uint32_t)image.pixel(x, y);
      if (got != want) {
        char text[80];
        snprintf(text, sizeof text, "pixel %d,%d is %06X, not %06X", x, y, got, want);
        return text;
      }
    }
  return "";
}

// Saves the active document under a new name and reads the file back (0 when that failed).
static HDIB SaveAndRead(const Program &program, const std::string &name)
{
  std::string path = ScratchPath(name);
  program.Command(104);
  if (EnterFileName(program, path) != "") return 0;
  return WaitForImage(program, path, [](BITMAPINFOHEADER *) { return true; });
}

// A channel mask may span the whole 32-bit pixel: Paste as new and Paste take such an image with every
// channel scaled to 0..255, and an image with a broken mask is refused with a message, leaving the program
// and its documents as they were.
TEST_F(ProgramTest, ClipboardImagesWithChannelsOfAnyWidthArePasted)
{
  HWND base = StartWithImage(SamplePng("masks-base.png", 20, 10));
  ASSERT_TRUE(base);
  const uint32_t pixels[2][2] = {{0xFFFFFFFF, 0x80000000}, {0x12345678, 0x00000000}};
  const uint32_t all[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, red[3] = {0xFFFFFFFF, 0x0000FF00, 0x000000FF};
  const uint32_t broken[3] = {0x0F0F0000, 0x0000FF00, 0x000000FF};

  // Paste as new: three 32-bit channels in a version-5 header give grey levels.
  ASSERT_TRUE(PutOnClipboard(CF_DIB, MaskedImage(sizeof(BITMAPV5HEADER), all, pixels)));
  program.Command(110);
  HWND pasted = program.WaitDocuments(2);
  ASSERT_TRUE(pasted && pasted != base) << (program.Running() ? "no new document" : "the program ended");
  {
    LockedDib image(SaveAndRead(program, "masks-new.png"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biWidth, 2);
    ASSERT_EQ(image->biHeight, 2);
    const uint32_t grey[2][2] = {{0xFFFFFF, 0x808080}, {0x121212, 0}};
    EXPECT_EQ(ComparePasted(image, grey), "");
  }

  // Paste into the first document: a 32-bit red channel after a 40-byte header, at the top left.
  ASSERT_TRUE(program.Activate(base));
  ASSERT_TRUE(PutOnClipboard(CF_DIB, MaskedImage(sizeof(BITMAPINFOHEADER), red, pixels)));
  program.Command(203);
  {
    LockedDib image(SaveAndRead(program, "masks-paste.png"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->biWidth, 20);
    ASSERT_EQ(image->biHeight, 10);
    const uint32_t colour[2][2] = {{0xFFFFFF, 0x000080}, {0x785612, 0}};
    EXPECT_EQ(ComparePasted(image, colour), "");
  }

  // A mask with a gap in it is refused by both commands.
  ASSERT_TRUE(PutOnClipboard(CF_DIB, MaskedImage(sizeof(BITMAPINFOHEADER), broken, pixels)));
  program.Command(110);
  EXPECT_EQ(program.Answer(IDOK), "There has been an error accessing the clipboard.");
  EXPECT_TRUE(WaitUntil([&] { return program.Documents().size() == 2; })) << "the empty document stayed";
  ASSERT_TRUE(program.Activate(base));
  program.Command(203);
  EXPECT_EQ(program.Answer(IDOK), "There has been an error accessing this block.");
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(program.Documents().size(), 2u);
  Exit();
}
