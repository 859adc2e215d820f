// Documents of the running program: grey conversion into a new document, its undo, saving through the
// save dialog with backups, and the save question when a modified document closes.
#include <algorithm>
#include "foldertree.h"
#include "session.h"

TEST_F(ProgramTest, GreyConversionOpensAnUntitledGreyDocument)
{
  std::string source = SamplePng("colour.png", 320, 240);
  HWND original = StartWithImage(source);
  ASSERT_TRUE(original);
  program.Command(303);
  HWND grey = program.WaitDocuments(2);
  ASSERT_TRUE(grey && grey != original);
  EXPECT_TRUE(EndsWithNoCase(WindowText(grey), "\\UntitledPicture1.bmp")) << WindowText(grey);
  EXPECT_EQ(WindowText(original), source);
  EXPECT_EQ(ClientSize(grey).cx, 320);
  EXPECT_EQ(ClientSize(grey).cy, 240);

  // The new document has no undo copy.
  program.Command(50);
  HWND box = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDOK) && GetDlgItem(d, 101); });
  ASSERT_TRUE(box) << "no message for Undo";
  EXPECT_EQ(WindowText(box), "Message");
  EXPECT_EQ(ControlText(box, IDOK), "Ok");
  EXPECT_FALSE(GetDlgItem(box, IDYES));
  EXPECT_EQ(program.Answer(IDOK), "Internal error in Undo -- this file will be discarded.");
  EXPECT_TRUE(IsWindow(grey));

  // Save as: the dialog takes a PNG name; the file holds an 8-bit grey image of the picture's luminance.
  std::string saved = ScratchPath("grey.png");
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, saved), "");
  LockedDib image(WaitForImage(saved, [](BITMAPINFOHEADER *bi) { return true; }));
  ASSERT_TRUE(image) << "nothing readable was written to " << saved;
  EXPECT_EQ(image->biBitCount, 8);
  EXPECT_EQ(GetImageType(image.handle(), image.get()), 1) << "not a grey image";
  EXPECT_EQ(CompareWithSample(image, 320, 240, true), "");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(grey) == saved; })) << WindowText(grey);
  // The source document stays as it was and nothing was written for it.
  EXPECT_EQ(WindowText(original), source);
  Exit();
}

TEST_F(ProgramTest, SavingOverAFileKeepsTheFormerOneAsBackup)
{
  std::string source = SamplePng("backup-source.png", 64, 48);
  HWND original = StartWithImage(source);
  ASSERT_TRUE(original);
  std::string file = ScratchPath("kept.png"), backup = ScratchPath("kept.bak.png");

  // A new file: written, and no backup made.
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, file), "");
  LockedDib first(WaitForImage(file, [](BITMAPINFOHEADER *bi) { return Depth(bi, 24); }));
  EXPECT_EQ(CompareWithSample(first, 64, 48, false), "");
  EXPECT_FALSE(FileExists(backup));

  // The grey copy saved over it: the colour version moves to the backup.
  program.Command(303);
  ASSERT_TRUE(program.WaitDocuments(2));
  // The copy becomes the active document once the program has finished making it.
  ASSERT_TRUE(WaitUntil([&] { HWND active = program.ActiveDocument(); return active && active != original; }));
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, file), "");
  LockedDib second(WaitForImage(file, [](BITMAPINFOHEADER *bi) { return Depth(bi, 8); }));
  EXPECT_EQ(CompareWithSample(second, 64, 48, true), "");
  LockedDib kept(WaitForImage(backup, [](BITMAPINFOHEADER *) { return true; }));
  EXPECT_EQ(CompareWithSample(kept, 64, 48, false), "") << "the backup should hold the colour version";

  // Save in place once more: the backup now holds the grey version.
  program.Command(57);
  LockedDib again(WaitForImage(backup, [](BITMAPINFOHEADER *bi) { return Depth(bi, 8); }));
  EXPECT_EQ(CompareWithSample(again, 64, 48, true), "");
  Exit();
}

TEST_F(ProgramTest, ClosingAModifiedDocumentAsksWhetherToSave)
{
  HWND grey = StartWithGreyCopy("close.png");
  ASSERT_TRUE(grey);
  std::string name = WindowText(grey);
  const std::string question =
      "The file\n" + name + "\nhas not been saved.\n\nDo you wish to save it before closing?";

  // The question box: its caption and its three buttons. Cancel: the document stays.
  program.Command(106);
  HWND box = program.WaitDialog([](HWND d) { return GetDlgItem(d, IDYES) && GetDlgItem(d, 101); });
  ASSERT_TRUE(box);
  EXPECT_EQ(WindowText(box), "Message");
  EXPECT_EQ(ControlText(box, IDYES), "Yes");
  EXPECT_EQ(ControlText(box, IDNO), "No");
  EXPECT_EQ(ControlText(box, IDCANCEL), "Cancel");
  EXPECT_EQ(ControlText(box, 101), question);
  Click(box, IDCANCEL);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  Ask(program.Frame(), WM_NULL);
  EXPECT_TRUE(IsWindow(grey));
  EXPECT_EQ(program.Documents().size(), 2u);

  // Yes on an untitled document opens the save dialog at once; cancelling it keeps the document.
  program.Command(106);
  EXPECT_EQ(program.Answer(IDYES), question);
  HWND dialog = WaitFileDialog(program);
  ASSERT_TRUE(dialog) << "Yes did not open the save dialog";
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  Ask(program.Frame(), WM_NULL);
  EXPECT_TRUE(IsWindow(grey)) << "the document went although it was not saved";

  // Yes and a name: saved, then closed.
  std::string saved = ScratchPath("closed.png");
  program.Command(106);
  EXPECT_EQ(program.Answer(IDYES), question);
  ASSERT_EQ(EnterFileName(program, saved), "");
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(grey); })) << "the saved document stayed";
  LockedDib image(WaitForImage(saved, [](BITMAPINFOHEADER *bi) { return Depth(bi, 8); }));
  EXPECT_EQ(CompareWithSample(image, 64, 48, true), "");

  // No: a second grey copy goes without being saved.
  program.Command(303);
  HWND second = program.WaitDocuments(2);
  ASSERT_TRUE(second);
  std::string secondName = WindowText(second);
  program.Command(106);
  EXPECT_NE(program.Answer(IDNO).find(secondName), std::string::npos);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(second); })) << "the document stayed after No";
  EXPECT_EQ(program.Documents().size(), 1u);
  EXPECT_FALSE(FileExists(secondName));
  Exit();
}

TEST_F(ProgramTest, AFailedSaveAsKeepsTheDocumentAsItWas)
{
  HWND grey = StartWithGreyCopy("failed-save.png");
  ASSERT_TRUE(grey);
  const std::string name = WindowText(grey);
  const std::string folder = name.substr(0, name.rfind('\\') + 1);

  // A file in a folder of its own that another program holds open: it cannot be replaced.
  std::string elsewhere = ScratchPath("held");
  CreateDirectoryA(elsewhere.c_str(), nullptr);
  std::string held = elsewhere + "\\held.png";
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, held), "");
  EXPECT_EQ(program.Answer(IDOK), "Error writing file");
  Ask(program.Frame(), WM_NULL);

  // The caption, the untitled name and the folder of new names stay.
  EXPECT_EQ(WindowText(grey), name);
  program.Command(804);
  HWND duplicate = program.WaitDocuments(3);
  ASSERT_TRUE(duplicate);
  ASSERT_TRUE(WaitUntil([&] { return ClassOf(program.ActiveDocument()) == DocumentClass && program.ActiveDocument() != grey; }));
  std::string next = WindowText(duplicate);
  EXPECT_EQ(lstrcmpiA(next.substr(0, next.rfind('\\') + 1).c_str(), folder.c_str()), 0)
      << "a new name was proposed in the failed place: " << next;

  // Still modified and still untitled: closing asks, and Yes asks for a name again instead of retrying the
  // failed file.
  ASSERT_TRUE(program.Activate(grey));
  program.Command(106);
  EXPECT_EQ(program.Answer(IDYES),
            "The file\n" + name + "\nhas not been saved.\n\nDo you wish to save it before closing?");
  HWND dialog = WaitFileDialog(program);
  ASSERT_TRUE(dialog) << "Yes did not ask for a name";
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  Ask(program.Frame(), WM_NULL);
  EXPECT_TRUE(IsWindow(grey));
  CloseHandle(holder);
  Exit();
  RemoveTree(elsewhere);
}

TEST_F(ProgramTest, SaveOfAnUntitledDocumentAsksForAName)
{
  HWND grey = StartWithGreyCopy("untitled.png");
  ASSERT_TRUE(grey);
  std::string saved = ScratchPath("named.png");
  program.Command(57);
  ASSERT_EQ(EnterFileName(program, saved), "");
  LockedDib image(WaitForImage(saved, [](BITMAPINFOHEADER *bi) { return Depth(bi, 8); }));
  EXPECT_EQ(CompareWithSample(image, 64, 48, true), "");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(grey) == saved; })) << WindowText(grey);
  Exit();
}

TEST_F(ProgramTest, ExitStopsAtADocumentAnsweredCancel)
{
  HWND grey = StartWithGreyCopy("exitcancel.png");
  ASSERT_TRUE(grey);

  // The frame saves the configuration first, then asks for the modified document; Cancel keeps both.
  program.Close();
  std::string text = program.Answer(IDCANCEL);
  EXPECT_NE(text.find("has not been saved."), std::string::npos) << text;
  Ask(program.Frame(), WM_NULL);
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(IsWindow(program.Frame()) && IsWindow(grey));
  EXPECT_EQ(program.Documents().size(), 2u);
  EXPECT_EQ(ReadIni().keys.count("VersionNumber"), 1u) << "the configuration was not saved before the question";
  Exit();
}

TEST_F(ProgramTest, ExitRecordsTheFrameRectangleAndTheRecentFiles)
{
  // The recent files take paths of files that exist when they are named: the opened file, and a file the
  // document is saved over.
  std::string source = SamplePng("recent.png", 64, 48), copy = SamplePng("recent-copy.png", 8, 8);
  ASSERT_TRUE(StartWithImage(source));

  // The user puts the frame somewhere and saves over the second file.
  const RECT placed = {40, 30, 940, 730};
  SetWindowPos(program.Frame(), nullptr, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return EqualRect(&placed, &(const RECT &)WindowRect(program.Frame())); }));
  program.Command(104);
  ASSERT_EQ(EnterFileName(program, copy), "");
  ASSERT_TRUE(WaitUntil([&] { return WindowText(program.ActiveDocument()) == copy; }));
  LockedDib written(WaitForImage(copy, [](BITMAPINFOHEADER *bi) { return bi->biWidth == 64; }));
  EXPECT_TRUE(written);
  Exit();

  INIFILE ini = ReadIni();
  EXPECT_EQ(ini.Number("StickyWindowLeft"), placed.left);
  EXPECT_EQ(ini.Number("StickyWindowTop"), placed.top);
  EXPECT_EQ(ini.Number("StickyWindowRight"), placed.right);
  EXPECT_EQ(ini.Number("StickyWindowBottom"), placed.bottom);
  EXPECT_EQ(ini.Number("StartMaximized"), 0);
  // The recent files, oldest first: the opened file, then the saved copy.
  auto at = [&](const std::string &path) {
    return std::find_if(ini.menuItems.begin(), ini.menuItems.end(),
                        [&](const std::string &item) { return lstrcmpiA(item.c_str(), path.c_str()) == 0; }) -
           ini.menuItems.begin();
  };
  ASSERT_LT(at(source), (long)ini.menuItems.size()) << "the opened file is not among the recent files";
  ASSERT_LT(at(copy), (long)ini.menuItems.size()) << "the saved file is not among the recent files";
  EXPECT_LT(at(source), at(copy));

  // The next start puts the frame back where it was and keeps the list.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(WaitUntil([&] { return EqualRect(&placed, &(const RECT &)WindowRect(program.Frame())); }))
      << "the frame was not put back";
  Exit();
  INIFILE again = ReadIni();
  EXPECT_EQ(again.menuItems, ini.menuItems);
  EXPECT_EQ(again.Number("StickyWindowLeft"), placed.left);
}

// Presses a key with modifiers on the keyboard of the program's frame, which comes to the front first.
static void PressKeys(HWND frame, std::initializer_list<BYTE> keys)
{
  SetForegroundWindow(frame);
  WaitUntil([&] { return GetForegroundWindow() == frame; }, 2000);
  std::vector<INPUT> input;
  for (BYTE key : keys) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = key;
    input.push_back(i);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = *--it;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(i);
  }
  SendInput((UINT)input.size(), input.data(), sizeof(INPUT));
}

TEST_F(ProgramTest, KeysNamedInTheWindowMenuRunTheirCommands)
{
  HWND original = StartWithImage(SamplePng("keyed.png", 32, 24));
  ASSERT_TRUE(original);
  PressKeys(program.Frame(), {VK_CONTROL, 'D'});
  HWND copy = program.WaitDocuments(2);
  ASSERT_TRUE(copy && copy != original) << "Ctrl+D did not duplicate the document";
  EXPECT_TRUE(EndsWithNoCase(WindowText(copy), "\\UntitledPicture1.bmp")) << WindowText(copy);
  // Shift+F4 tiles the two documents side by side.
  PressKeys(program.Frame(), {VK_SHIFT, VK_F4});
  EXPECT_TRUE(WaitUntil([&] {
    RECT a = RectInParent(original), b = RectInParent(copy);
    return a.top == b.top && (a.right <= b.left || b.right <= a.left);
  })) << "Shift+F4 did not tile the documents";
  Exit();
}
