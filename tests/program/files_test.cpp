// Images that reach the program from outside: files chosen in the open dialog, a file the plug-in cannot
// read, and images and text on the clipboard pasted as a new document.
#include "session.h"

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
