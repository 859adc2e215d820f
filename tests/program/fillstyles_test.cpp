// The fill styles in the running program: the status bar's fill-type menu switches the document's fill,
// and the fill swatch shows the fill image itself (read back from the screen); the fill and shadow dialogs
// with their bars and previews.
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include "layout.h"
#include "painting.h"
#include "wholefile.h"

namespace {

const int FillSwatch = 502, FillTypeCommand = 2100; // the swatch and the fill-type menu's first item

// The colours of the swatch's middle row, left to right, read from the screen.
std::vector<COLORREF> SwatchRow(HWND swatch)
{
  std::vector<COLORREF> row;
  SIZE size = ClientSize(swatch);
  HDC screen = GetDC(nullptr);
  for (int x = 0; x < size.cx; x++) {
    POINT p = {x, size.cy / 2};
    ClientToScreen(swatch, &p);
    row.push_back(GetPixel(screen, p.x, p.y));
  }
  ReleaseDC(nullptr, screen);
  return row;
}

int Red(COLORREF c) { return GetRValue(c); }

// Chooses a fill style from the menu (the menu reports its item to the status bar).
void ChooseFill(const Program &program, int style)
{
  PostMessageA(program.StatusBar(), WM_COMMAND, FillTypeCommand + style, 0);
}

} // namespace

TEST_F(ProgramTest, FillMenuSwitchesTheSwatchBetweenFills)
{
  ASSERT_TRUE(StartWithImage(SamplePng("fills.png", 64, 48)));
  HWND swatch = Descendant(program.StatusBar(), FillSwatch);
  ASSERT_TRUE(swatch);
  const int inner0 = 3, inner1 = (int)ClientSize(swatch).cx - 3; // inside the solid swatch's edge

  // Solid: the fill colour, grey 128, across the swatch.
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the solid swatch is not the fill colour";

  // Gradient: the default linear one, from white at the left to black at the right.
  ChooseFill(program, 1);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    if (Red(row.front()) < 200 || Red(row.back()) > 60) return false;
    for (size_t x = 1; x < row.size(); x++)
      if (Red(row[x]) > Red(row[x - 1]) || row[x] != RGB(Red(row[x]), Red(row[x]), Red(row[x]))) return false;
    return true;
  })) << "the gradient swatch does not run from white to black";

  // Texture: the default clouds, white over pure blue, so every pixel has full blue and equal red and green,
  // and both the background and clouds show somewhere in the swatch or not at all in one row; check the
  // colours' kind.
  ChooseFill(program, 2);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin(), row.end(), [](COLORREF c) {
      return GetBValue(c) == 255 && GetRValue(c) == GetGValue(c);
    }) && !std::all_of(row.begin(), row.end(), [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the texture swatch is not the default clouds";

  // Tile: the built-in tile's top-left corner, which is neither the clouds nor the grey fill colour.
  std::vector<COLORREF> clouds = SwatchRow(swatch);
  ChooseFill(program, 3);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return row != clouds &&
           !std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  })) << "the tile swatch did not change";

  // Back to solid.
  ChooseFill(program, 0);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [](COLORREF c) { return c == RGB(128, 128, 128); });
  }));
  Exit();
}

// On a grey document only solid and gradient fills are offered: choosing a texture changes nothing.
TEST_F(ProgramTest, GreyDocumentRefusesTextureAndTileFills)
{
  HWND grey = StartWithGreyCopy("fills-grey.png");
  ASSERT_TRUE(grey);
  HWND swatch = Descendant(program.StatusBar(), FillSwatch);
  ASSERT_TRUE(swatch);
  const int inner0 = 3, inner1 = (int)ClientSize(swatch).cx - 3;
  auto solid = [&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return std::all_of(row.begin() + inner0, row.begin() + inner1, [&](COLORREF c) { return c == row[inner0]; });
  };
  ASSERT_TRUE(WaitUntil(solid));
  ChooseFill(program, 2);
  ChooseFill(program, 3);
  // Once the program has handled both choices and painted what they changed, the swatch is still solid.
  EXPECT_TRUE(program.Settle() && Painted(swatch));
  EXPECT_TRUE(solid()) << "a texture or tile was taken on a grey document";
  ChooseFill(program, 1);
  EXPECT_TRUE(WaitUntil([&] {
    std::vector<COLORREF> row = SwatchRow(swatch);
    return Red(row.front()) > 200 && Red(row.back()) < 60;
  })) << "the gradient is offered on grey documents";
  Exit();
}

namespace {

const int FillColourCommand = 502, ShadowsCommand = 53, SelectAllCommand = 205, AddTileCommand = 112;

std::string DataFolder() { return ConfigFolder() + "Tintara\\"; }

// The 1082-byte header of a writeable tile group that counts `count` tiles.
std::string WriteableGroupHeader(int count)
{
  std::string header(1082, '\0');
  header.replace(0, 8, "KORVMTXf");
  const uint32_t counted = (uint32_t)count;
  memcpy(&header[818], &counted, 4);
  header[822] = 1;
  return header;
}

// One element of a tile group: its 72-byte header with the magic and the size of the block, then the block:
// the 40-byte header of a tile one row high of that width, depth and colour count, then rest (the colour
// table and the row).
std::string GroupElement(const char *magic, int width, int bits, int colours, const std::string &rest)
{
  const BITMAPINFOHEADER bi = {40, width, 1, 1, (WORD)bits, BI_RGB, 0, 0, 0, (DWORD)colours, 0};
  const uint32_t block = (uint32_t)(sizeof bi + rest.size());
  std::string head(72, '\0');
  head.replace(0, 4, magic);
  memcpy(&head[4], &block, 4);
  return head + std::string((const char *)&bi, sizeof bi) + rest;
}

long FileSize(const std::string &path)
{
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (long)data.nFileSizeLow;
}

// The configuration of a start whose current group file is file (key "MatrixLibrary" or
// "DefaultTextureFileName"), where the fill-type menu alone does not open the fill dialogs.
std::vector<std::string> GroupIni(const std::string &key, const std::string &file)
{
  std::vector<std::string> ini = QuietStart();
  ini.push_back(key + " = " + file);
  ini.push_back("FillTypeRightClick = 0");
  return ini;
}

// Whether a dialog of the program is one of its message boxes: a text and OK, no list.
bool IsMessageBox(HWND d) { return GetDlgItem(d, 101) && GetDlgItem(d, IDOK) && !GetDlgItem(d, 102); }

// Chooses a fill style, asks for its dialog through the fill swatch and waits for the first dialog the
// program then shows that passes test (the fill dialog, or a message it gives first); null when none came.
HWND AskForFillDialog(const Program &program, int style, const std::function<bool(HWND)> &test)
{
  ChooseFill(program, style);
  program.Command(FillColourCommand);
  return program.WaitDialog(test);
}

// Opens a dialog through a command and waits for it by its caption.
HWND OpenDialog(const Program &program, int command, const std::string &caption)
{
  program.Command(command);
  return program.WaitDialog([&](HWND d) { return WindowText(d) == caption; });
}

// Types a value into a dialog's box (the box tells the dialog, as typing does).
bool TypeInto(HWND dialog, int id, const char *text)
{
  HWND box = GetDlgItem(dialog, id);
  Ask(box, WM_SETTEXT, 0, (LPARAM)text);
  return WindowText(box) == text;
}

bool CloseWith(HWND dialog, int button)
{
  return Click(dialog, button) && WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// One fill dialog: a value typed and cancelled is gone when the dialog opens again; typed and taken with
// OK, the document's record holds it (shown when the dialog opens again) and its fill image changes.
void CancelThenOk(Program &program, HWND swatch, int command, const std::string &caption, int field,
                  const char *value, const std::function<bool(HWND)> &change = {})
{
  SCOPED_TRACE(caption);
  HWND dialog = OpenDialog(program, command, caption);
  ASSERT_TRUE(dialog);
  const std::string original = ControlText(dialog, field);
  ASSERT_NE(original, value);
  const std::vector<COLORREF> before = SwatchRow(swatch);
  ASSERT_TRUE(change ? change(dialog) : TypeInto(dialog, field, value));
  ASSERT_TRUE(CloseWith(dialog, IDCANCEL));
  dialog = OpenDialog(program, command, caption);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, field), original) << "Cancel changed the record";
  ASSERT_TRUE(change ? change(dialog) : TypeInto(dialog, field, value));
  const std::string taken = ControlText(dialog, field);
  ASSERT_TRUE(CloseWith(dialog, IDOK));
  if (command == FillColourCommand) {
    EXPECT_TRUE(WaitUntil([&] { return SwatchRow(swatch) != before; })) << "the fill does not use the new record";
  }
  dialog = OpenDialog(program, command, caption);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ControlText(dialog, field), taken) << "OK did not keep the record";
  ASSERT_TRUE(CloseWith(dialog, IDCANCEL));
}

} // namespace

// On a new account the program gives the data folder its texture group, matrix group and colour table; the
// gradient, texture, matrix and shadow dialogs drop their changes on Cancel and keep them on OK, and the
// fill swatch (the fill image the tools use) follows.
TEST_F(ProgramTest, FillDialogsCancelOrTakeTheirChanges)
{
  FreshAccount fresh;
  ASSERT_TRUE(fresh.Ready());
  std::vector<std::string> ini = QuietStart();
  ini.push_back("FillTypeRightClick = 0"); // the fill-type menu alone does not open the dialogs here
  WriteIni(ini);
  ASSERT_TRUE(StartWithImage(SamplePng("filldialogs.png", 64, 48)));
  for (const char *name : {"Tintara.FFT", "Tintara.MTX", "TINTRA.CCL"})
    EXPECT_TRUE(WaitUntil([&] { return FileSize(DataFolder() + name) > 0; })) << name << " was not given";
  HWND swatch = Descendant(program.StatusBar(), FillSwatch);
  ASSERT_TRUE(swatch);

  ChooseFill(program, 1);
  CancelThenOk(program, swatch, FillColourCommand, "Gradient", 109, "45");
  ChooseFill(program, 2);
  CancelThenOk(program, swatch, FillColourCommand, "Texture", 512, "1234");
  ChooseFill(program, 3);
  // The shipped tiles are listed; choosing the second shows its size.
  CancelThenOk(program, swatch, FillColourCommand, "Matrix", 105, "", [](HWND d) {
    HWND list = GetDlgItem(d, 102);
    if (Ask(list, LB_GETCOUNT) < 4 || Ask(list, LB_SETCURSEL, 1) == LB_ERR) return false;
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(102, LBN_SELCHANGE), (LPARAM)list);
    return WaitUntil([&] { return ControlText(d, 105) != "120 x 120"; });
  });
  CancelThenOk(program, swatch, ShadowsCommand, "Soft shadows", 117, "20");
  Exit();
}

// Add matrix tile (the selection's context menu) makes the selection the document's tile and appends it to
// the current group, when that group may be written: its file grows by the tile's element. A group file
// holding bytes after the elements its header counts (a piece of an element) is left byte for byte, with the
// message of a damaged group: the new element would go in their place.
TEST_F(ProgramTest, AddMatrixTileGrowsTheWriteableGroup)
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA(DataFolder().c_str(), nullptr);
  const std::string group = DataFolder() + "Driven.MTX";
  const std::string header = WriteableGroupHeader(0);
  FILE *f = fopen(group.c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(header.data(), 1, header.size(), f);
  fclose(f);
  std::vector<std::string> ini = QuietStart();
  ini.push_back("MatrixLibrary = Driven.MTX");
  WriteIni(ini);
  HWND document = StartWithImage(SamplePng("addtile.png", 30, 20));
  ASSERT_TRUE(document);
  program.Command(SelectAllCommand);
  // The selection floats in a tool window over the whole image.
  ASSERT_TRUE(WaitUntil([&] {
    for (HWND child : ChildWindows(document, nullptr)) {
      const RECT at = RectInParent(child);
      if (at.right - at.left == 30 && at.bottom - at.top == 20 && IsWindowVisible(child)) return true;
    }
    return false;
  })) << "Select All made no selection";
  PostMessageA(document, WM_COMMAND, AddTileCommand, 0);
  const long element = 72 + 40 + 20 * ((30 * 3 + 3) & ~3);
  EXPECT_TRUE(WaitUntil([&] { return FileSize(group) == 1082 + element; })) << FileSize(group);

  const std::string damaged = ReadWholeFile(group) + std::string("MTXi\x70", 5);
  WriteWholeFile(group, damaged);
  PostMessageA(document, WM_COMMAND, AddTileCommand, 0);
  HWND box = program.WaitDialog(IsMessageBox);
  ASSERT_TRUE(box) << "the tile was added over the bytes after the counted elements";
  EXPECT_EQ(ControlText(box, 101), "There has been an error loading the matrix element file.");
  ASSERT_TRUE(CloseWith(box, IDOK));
  EXPECT_TRUE(ReadWholeFile(group) == damaged) << "the group was written over";
  Exit();
  DeleteFileA(group.c_str());
  DeleteFileA((group + ".bak").c_str());
}

namespace {

// Writes a writeable matrix group of `count` black 24-bit tiles of width x height; the tiles' zero rows
// are left as holes of the file, so that a large group costs no disk space.
bool WriteBlackGroup(const std::string &path, int count, int width, int height)
{
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string header = WriteableGroupHeader(count);
  const uint32_t rows = (uint32_t)(((width * 3 + 3) & ~3) * height), block = 40 + rows;
  DWORD written = 0;
  bool ok = WriteFile(file, header.data(), (DWORD)header.size(), &written, nullptr) != FALSE;
  LARGE_INTEGER at = {};
  at.QuadPart = (LONGLONG)header.size();
  for (int k = 0; ok && k < count; k++) {
    char element[72 + 40] = "MTXi";
    memcpy(element + 4, &block, 4);
    const BITMAPINFOHEADER bi = {40, width, height, 1, 24, BI_RGB, rows, 0, 0, 0, 0};
    memcpy(element + 72, &bi, sizeof bi);
    ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && WriteFile(file, element, sizeof element, &written, nullptr);
    at.QuadPart += sizeof element + rows;
  }
  ok = ok && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

// Presses "+" of the matrix dialog and picks the image file in the open dialog.
std::string AddTileFile(const Program &program, HWND dialog, const std::string &path)
{
  if (!Click(dialog, 103)) return "no + button";
  return EnterFileName(program, path);
}

const int SoftnessBar = 116, SoftnessText = 118;

// Waits until the softness bar's thumb and the value under it show a softness.
testing::AssertionResult ShowsSoftness(HWND dialog, int softness)
{
  char text[16];
  snprintf(text, sizeof text, "%d.%02d", softness / 100, softness % 100);
  HWND bar = GetDlgItem(dialog, SoftnessBar);
  LRESULT position = -1;
  std::string shown;
  if (WaitUntil([&] {
        position = Ask(bar, SBM_GETPOS);
        shown = ControlText(dialog, SoftnessText);
        return position == softness && shown == text;
      }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the bar stands at " << position << " and shows " << shown << ", not "
                                     << softness;
}

// Presses and releases a key on the keyboard; the dialog comes to the front and its bar takes the focus first.
void PressKey(const Program &program, HWND dialog, HWND bar, WORD key)
{
  SetForegroundWindow(dialog);
  WaitUntil([&] { return GetForegroundWindow() == dialog; }, 2000);
  Ask(dialog, WM_NEXTDLGCTL, (WPARAM)bar, TRUE);
  GUITHREADINFO info = {sizeof info};
  WaitUntil([&] { return GetGUIThreadInfo(program.ThreadId(), &info) && info.hwndFocus == bar; }, 2000);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
}

// A press of the left mouse button at client point from of a control, a move to to and the release there
// (the pointer is put on each point as well, for what the system reads of it itself).
void DragIn(HWND control, POINT from, POINT to)
{
  PointAt(control, from.x, from.y);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  PointAt(control, to.x, to.y);
  PostMessageA(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

} // namespace

// "+" refuses, as too large, an image the group file could not give back: here one that would take the
// group past the size its reader reads (five tiles of 256 x 65535 pixels leave room for 16 MB more), which
// would make every tile of the group unreadable. A small image still joins the group.
TEST_F(ProgramTest, MatrixDialogRefusesATileItsGroupCouldNotGiveBack)
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA(DataFolder().c_str(), nullptr);
  const std::string group = DataFolder() + "Large.MTX";
  ASSERT_TRUE(WriteBlackGroup(group, 5, 256, 65535));
  WriteIni(GroupIni("MatrixLibrary", "Large.MTX"));
  const std::string small = SamplePng("smalltile.png", 30, 20), tall = SamplePng("talltile.png", 256, 22000);
  ASSERT_TRUE(StartWithImage(SamplePng("largegroup.png", 64, 48)));
  ChooseFill(program, 3);
  HWND dialog = OpenDialog(program, FillColourCommand, "Matrix");
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog, 102);
  ASSERT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == 5; })) << "the large group was not loaded";

  ASSERT_EQ(AddTileFile(program, dialog, small), "");
  EXPECT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == 6; })) << "the small image did not join the group";

  ASSERT_EQ(AddTileFile(program, dialog, tall), "");
  HWND box = program.WaitDialog(IsMessageBox, ActionWait, dialog);
  ASSERT_TRUE(box) << "the image that would make the group unreadable was taken";
  EXPECT_EQ(ControlText(box, 101), "The selected image is too large to be a matrix tile.");
  ASSERT_TRUE(CloseWith(box, IDOK));
  EXPECT_EQ(Ask(list, LB_GETCOUNT), 6);
  ASSERT_TRUE(CloseWith(dialog, IDCANCEL));
  Exit();
  DeleteFileA(group.c_str());
}

// A group whose 8-bit tile counts one colour and holds its table of one entry, not the 256 entries before
// the rows where the program reads them, is a damaged file: the matrix dialog says so, shows no tile (none
// is drawn from beyond its block) and writes nothing over the file.
TEST_F(ProgramTest, MatrixDialogRefusesAGroupWhoseTileIsShorterThanItsTable)
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA(DataFolder().c_str(), nullptr);
  const std::string group = DataFolder() + "Short.MTX";
  std::string file = WriteableGroupHeader(2);
  // A sound 2 x 1 true-colour tile, then the short one: 40 bytes of header, 4 of table, 4 of row.
  file += GroupElement("MTXi", 2, 24, 0, std::string("\x10\x20\x30\x40\x50\x60\0\0", 8));
  file += GroupElement("MTXi", 4, 8, 1, std::string("\xff\xff\xff\0\0\0\0\0", 8));
  FILE *f = fopen(group.c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(file.data(), 1, file.size(), f);
  fclose(f);
  WriteIni(GroupIni("MatrixLibrary", "Short.MTX"));
  ASSERT_TRUE(StartWithImage(SamplePng("shorttile.png", 64, 48)));
  HWND box = AskForFillDialog(program, 3, IsMessageBox);
  ASSERT_TRUE(box) << "the group with the short tile was taken";
  EXPECT_EQ(ControlText(box, 101), "There has been an error loading the matrix element file.");
  ASSERT_TRUE(CloseWith(box, IDOK));
  HWND dialog = program.WaitDialog([&](HWND d) { return WindowText(d) == "Matrix"; });
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Ask(GetDlgItem(dialog, 102), LB_GETCOUNT), 0);
  ASSERT_TRUE(CloseWith(dialog, IDOK));
  Exit();
  EXPECT_EQ(ReadWholeFile(group), file) << "the damaged group was written over";
  DeleteFileA(group.c_str());
}

namespace {

// A sound 2 x 1 true-colour tile of a group, its two pixels of the shade given.
std::string ShadedTile(char shade)
{
  return GroupElement("MTXi", 2, 24, 0, std::string(6, shade) + std::string(2, '\0'));
}

// A writeable texture group of the items named, the last cut off by the end of the file.
std::string CutOffTextureGroup(const std::vector<std::string> &names)
{
  std::string text = "KORVINT BRESNOLIX TINTARA TEXTURE FILE\r\nItemcount=" + std::to_string(names.size()) +
                     "\r\nWriteable=1\r\n;Items begin\r\n";
  for (const std::string &name : names) text += ":BEGINITEM\r\nTextureName=" + name + "\r\nPower1=0.5\r\n:ENDITEM\r\n";
  return text.substr(0, text.size() - strlen(":ENDITEM\r\n"));
}

} // namespace

// A group file that holds more than the dialog reads (tiles past the count its header gives, a tile of
// another kind, a texture cut off by the end of the file) opens with the message of a damaged group and
// shows what was read, read-only: removing an item is refused, and OK leaves the file byte for byte.
TEST_F(ProgramTest, GroupsNotReadWholeOpenReadOnlyAndKeepTheirFiles)
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA(DataFolder().c_str(), nullptr);
  const char *const matrixLoad = "There has been an error loading the matrix element file.";
  const char *const textureLoad =
      "There has been an error importing the selected texture file. The file may be damaged.";
  const struct {
    const char *what, *file, *key;
    int fill;
    const char *caption;
    std::string bytes;
    LRESULT shown;
    int remove;
    const char *told;
  } cases[] = {
      {"a tile group counting 2 of its 4 tiles", "Counted.MTX", "MatrixLibrary", 3, "Matrix",
       WriteableGroupHeader(2) + ShadedTile('\x11') + ShadedTile('\x22') + ShadedTile('\x33') + ShadedTile('\x44'), 2,
       104, matrixLoad},
      {"a tile group holding a tile of another kind", "Foreign.MTX", "MatrixLibrary", 3, "Matrix",
       WriteableGroupHeader(3) + ShadedTile('\x11') + GroupElement("MTXj", 2, 24, 0, std::string(8, '\x55')) +
           ShadedTile('\x33'), 2, 104, matrixLoad},
      {"a texture group whose last item is cut off", "CutOff.FFT", "DefaultTextureFileName", 2, "Texture",
       CutOffTextureGroup({"Aurora", "Dune", "Northern Lights"}), 2, 105, textureLoad},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = DataFolder() + c.file;
    WriteWholeFile(path, c.bytes);
    DeleteFileA((path + ".bak").c_str());
    WriteIni(GroupIni(c.key, c.file));
    ASSERT_TRUE(StartWithImage(SamplePng("unreadgroup.png", 64, 48)));
    HWND first =
        AskForFillDialog(program, c.fill, [&](HWND d) { return IsMessageBox(d) || WindowText(d) == c.caption; });
    ASSERT_TRUE(first) << "neither the dialog nor a message came";
    ASSERT_TRUE(IsMessageBox(first)) << "the group not read whole opened without a word";
    EXPECT_EQ(ControlText(first, 101), c.told);
    ASSERT_TRUE(CloseWith(first, IDOK));
    HWND dialog = program.WaitDialog([&](HWND d) { return WindowText(d) == c.caption; });
    ASSERT_TRUE(dialog);
    HWND list = GetDlgItem(dialog, 102);
    EXPECT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == c.shown; })) << Ask(list, LB_GETCOUNT);
    // The user selects the first item and removes it.
    Ask(list, LB_SETCURSEL, 0);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(102, LBN_SELCHANGE), (LPARAM)list);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, c.remove)); }));
    ASSERT_TRUE(Click(dialog, c.remove));
    HWND box = program.WaitDialog(IsMessageBox, ActionWait, dialog);
    ASSERT_TRUE(box) << "an item of the group not read whole was removed";
    EXPECT_EQ(ControlText(box, 101).rfind("This file cannot be edited or overwritten.", 0), 0u)
        << ControlText(box, 101);
    ASSERT_TRUE(CloseWith(box, IDOK));
    EXPECT_EQ(Ask(list, LB_GETCOUNT), c.shown);
    ASSERT_TRUE(CloseWith(dialog, IDOK));
    Exit();
    EXPECT_TRUE(ReadWholeFile(path) == c.bytes) << "the group not read whole was written over";
    EXPECT_EQ(FileSize(path + ".bak"), -1) << "the group not read whole was saved";
    DeleteFileA(path.c_str());
  }
}

// A tile group of more tiles than the dialog's list can hold (each tile a memory block of its own, of which a
// program has some 65,000) is not a damaged file: the dialog says how many of its tiles it shows, in a box
// that shows its whole text, and the group is read-only; OK leaves the file byte for byte.
TEST_F(ProgramTest, MatrixDialogSaysHowManyTilesOfAHugeGroupItShows)
{
  CreateDirectoryA(ConfigFolder().c_str(), nullptr);
  CreateDirectoryA(DataFolder().c_str(), nullptr);
  const int count = 70000;
  const std::string path = DataFolder() + "Huge.MTX";
  std::string file = WriteableGroupHeader(count);
  for (int k = 0; k < count; k++) file += GroupElement("MTXi", 1, 24, 0, std::string(3, (char)k) + '\0');
  WriteWholeFile(path, file);
  DeleteFileA((path + ".bak").c_str());
  WriteIni(GroupIni("MatrixLibrary", "Huge.MTX"));
  ASSERT_TRUE(StartWithImage(SamplePng("hugegroup.png", 64, 48)));
  HWND box = AskForFillDialog(program, 3, IsMessageBox);
  ASSERT_TRUE(box) << "the huge group opened without a word";
  const std::string told = ControlText(box, 101);
  unsigned shown = 0, items = 0;
  char name[64] = "";
  ASSERT_EQ(sscanf(told.c_str(), "Only %u of the %u items of the %63s group can be shown.", &shown, &items, name), 3)
      << told;
  EXPECT_EQ(items, (unsigned)count);
  EXPECT_EQ(std::string(name), "Huge");
  EXPECT_GT(shown, 60000u);
  EXPECT_LT(shown, (unsigned)count);
  EXPECT_EQ(LayoutFaults(box), "");
  ASSERT_TRUE(CloseWith(box, IDOK));
  HWND dialog = program.WaitDialog([&](HWND d) { return WindowText(d) == "Matrix"; });
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog, 102);
  EXPECT_EQ(Ask(list, LB_GETCOUNT), (LRESULT)shown);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, 104)); }));
  ASSERT_TRUE(Click(dialog, 104));
  box = program.WaitDialog(IsMessageBox, ActionWait, dialog);
  ASSERT_TRUE(box) << "a tile of the huge group was removed";
  EXPECT_EQ(ControlText(box, 101).rfind("This file cannot be edited or overwritten.", 0), 0u) << ControlText(box, 101);
  ASSERT_TRUE(CloseWith(box, IDOK));
  ASSERT_TRUE(CloseWith(dialog, IDOK));
  Exit();
  EXPECT_TRUE(ReadWholeFile(path) == file) << "the huge group was written over";
  EXPECT_EQ(FileSize(path + ".bak"), -1) << "the huge group was saved";
  DeleteFileA(path.c_str());
}

// The shadow dialog's softness bar covers its whole range, 0.05 to 1.00, with the keys and the mouse; a
// stored softness of 1.00 opens there and stays after OK.
TEST_F(ProgramTest, ShadowSoftnessReachesEveryValueFrom5To100)
{
  std::vector<std::string> ini = QuietStart();
  ini.push_back("ShadowSoft = 100");
  WriteIni(ini);
  ASSERT_TRUE(StartWithImage(SamplePng("softness.png", 64, 48)));
  HWND dialog = OpenDialog(program, ShadowsCommand, "Soft shadows");
  ASSERT_TRUE(dialog);
  HWND bar = GetDlgItem(dialog, SoftnessBar);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(ShowsSoftness(dialog, 100)) << "on opening";

  // The keyboard: the ends, lines and pages (an eighth of the range's maximum).
  const struct {
    WORD key;
    int softness;
  } keys[] = {{VK_HOME, 5}, {VK_END, 100}, {VK_LEFT, 99}, {VK_RIGHT, 100}, {VK_RIGHT, 100},
              {VK_PRIOR, 88}, {VK_NEXT, 100}, {VK_HOME, 5}, {VK_LEFT, 5}};
  for (const auto &k : keys) {
    PressKey(program, dialog, bar, k.key);
    EXPECT_TRUE(ShowsSoftness(dialog, k.softness)) << "after key " << k.key;
  }

  // The mouse: the trough right of the thumb, the thumb from the left end dragged past the right end, the
  // arrows, and the trough left of the thumb. The arrows are as wide as a scroll bar's arrow button, and the
  // thumb at an end of the range lies next to its arrow.
  const SIZE size = ClientSize(bar);
  const int middle = size.cy / 2, arrow = GetSystemMetrics(SM_CXHSCROLL);
  ASSERT_GT(size.cx, 4 * arrow) << "a bar too narrow for its thumb";
  const struct {
    const char *what;
    WORD key; // a key that first puts the thumb at an end of the range, or 0
    int from, to, softness;
  } mouse[] = {{"the trough right of the thumb", 0, size.cx - arrow - 3, size.cx - arrow - 3, 17},
               {"the thumb dragged from the left end past the right end", VK_HOME, arrow + 3, size.cx - 1, 100},
               {"the left arrow", 0, arrow / 2, arrow / 2, 99},
               {"the right arrow", 0, size.cx - arrow / 2, size.cx - arrow / 2, 100},
               {"the trough left of the thumb", 0, arrow + 3, arrow + 3, 88},
               {"the thumb dragged from the right end past the left end", VK_END, size.cx - arrow - 3, 0, 5},
               {"the thumb dragged back to the right end", 0, arrow + 3, size.cx - 1, 100}};
  for (const auto &m : mouse) {
    if (m.key) {
      // Keys come as input, behind the messages posted to the bar: the key's step is awaited first.
      PressKey(program, dialog, bar, m.key);
      ASSERT_TRUE(ShowsSoftness(dialog, m.key == VK_HOME ? 5 : 100)) << m.what;
    }
    DragIn(bar, {m.from, middle}, {m.to, middle});
    EXPECT_TRUE(ShowsSoftness(dialog, m.softness)) << m.what;
  }

  // Kept with OK: the dialog opens again at 1.00.
  ASSERT_TRUE(CloseWith(dialog, IDOK));
  dialog = OpenDialog(program, ShadowsCommand, "Soft shadows");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(ShowsSoftness(dialog, 100)) << "after OK";
  ASSERT_TRUE(CloseWith(dialog, IDCANCEL));
  Exit();
}

namespace {

const int GradientPreview = 105, GradientCentreX = 111, GradientCentreY = 113;

// The client point of the preview around which its brightest pixels lie (the centre of a white to black
// gradient), read from the screen inside the preview's edge.
POINT BrightestInPreview(HWND preview)
{
  const SIZE size = ClientSize(preview);
  POINT origin = {0, 0};
  ClientToScreen(preview, &origin);
  const std::vector<uint32_t> pixels = ScreenPixels({origin.x, origin.y, origin.x + size.cx, origin.y + size.cy});
  int brightest = -1;
  long sumX = 0, sumY = 0, count = 0;
  for (int y = 2; y < size.cy - 2 && !pixels.empty(); y++)
    for (int x = 2; x < size.cx - 2; x++) {
      const int level = (int)(pixels[(size_t)y * size.cx + x] >> 16 & 0xFF);
      if (level > brightest) brightest = level, sumX = sumY = count = 0;
      if (level == brightest) sumX += x, sumY += y, count++;
    }
  if (!count) return {-1000, -1000};
  return {(LONG)lround((double)sumX / count), (LONG)lround((double)sumY / count)};
}

} // namespace

// A drag in the preview of an elliptical or rectangular gradient puts the centre under the mouse; past the
// reach of the centre's range, at its end.
TEST_F(ProgramTest, GradientDragPutsTheCentreUnderTheMouse)
{
  std::vector<std::string> ini = QuietStart();
  ini.push_back("FillTypeRightClick = 0");
  WriteIni(ini);
  ASSERT_TRUE(StartWithImage(SamplePng("gradientdrag.png", 64, 48)));
  ChooseFill(program, 1);
  HWND dialog = OpenDialog(program, FillColourCommand, "Gradient");
  ASSERT_TRUE(dialog);
  HWND preview = GetDlgItem(dialog, GradientPreview);
  ASSERT_TRUE(preview);
  const SIZE size = ClientSize(preview);
  for (int typeButton : {102, 103}) {
    SCOPED_TRACE(typeButton == 102 ? "elliptical" : "rectangular");
    ASSERT_TRUE(Click(dialog, typeButton));
    ASSERT_TRUE(program.Settle());
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(dialog, GradientCentreX)));
    for (POINT to : {POINT{size.cx * 7 / 10, size.cy * 3 / 8}, POINT{size.cx * 2 / 5, size.cy * 2 / 3}}) {
      DragIn(preview, {size.cx / 2, size.cy / 2}, to);
      POINT seen = {};
      EXPECT_TRUE(WaitUntil([&] {
        seen = BrightestInPreview(preview);
        return Painted(preview) && abs(seen.x - to.x) <= 1 && abs(seen.y - to.y) <= 1;
      })) << "the mouse at " << to.x << "," << to.y << ", the centre at " << seen.x << "," << seen.y << " (Center X "
          << ControlText(dialog, GradientCentreX) << ", Center Y " << ControlText(dialog, GradientCentreY) << ")";
    }
    // Dragged past the top left corner: the centre goes as far as its range reaches.
    DragIn(preview, {size.cx / 2, size.cy / 2}, {-20, -20});
    EXPECT_TRUE(WaitUntil([&] {
      return ControlText(dialog, GradientCentreX) == "-50" && ControlText(dialog, GradientCentreY) == "-50";
    })) << ControlText(dialog, GradientCentreX) << ", " << ControlText(dialog, GradientCentreY);
  }
  ASSERT_TRUE(CloseWith(dialog, IDCANCEL));
  Exit();
}
