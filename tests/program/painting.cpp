// Painting on the running program from outside.
#include <string.h>
#include "painting.h"

std::string PlainPng(const std::string &name, int width, int height, COLORREF colour, int bits)
{
  std::string path = ScratchPath(name);
  BYTE grey[PALETTE_BYTES];
  for (int i = 0; i < 256; i++) grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = (BYTE)i;
  HDIB image = CreateDib(width, height, bits == 8 ? grey : nullptr, bits);
  EXPECT_TRUE(image);
  if (!image) return path;
  BITMAPINFOHEADER *bi = LockDib(image);
  int32_t value = bits == 8 ? (int32_t)(colour & 0xFF) : (int32_t)colour;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) PutDibPixel(bi, x, y, value);
  UnlockDib(image);
  EXPECT_TRUE(WritePng(path, image)) << "could not write " << path;
  GlobalFree(image);
  return path;
}

HWND ToolWindowOf(HWND document, const char *cls)
{
  std::vector<HWND> tools = ChildWindows(document, cls);
  return tools.empty() ? nullptr : tools.front();
}

void ChooseTool(HWND document, int tool, const char *standingClass)
{
  HWND toolbox = FindWindowA("KorvintBresnolixPaintToolbox", nullptr);
  ASSERT_TRUE(toolbox) << "no tool box";
  // What the program still has queued (an opened document posts the tool box its own tool, and its
  // activation may post it again) is handled first; the choice is sent, so that the tool is current before
  // the next press reaches the document. The choice is made once more behind whatever a late activation
  // posted meanwhile (choosing the current tool again changes nothing).
  for (int i = 0; i < 2; i++) {
    EXPECT_TRUE(Settle(document)) << "the program did not handle what it had queued";
    Ask(toolbox, WM_COMMAND, tool);
  }
  if (standingClass) {
    ASSERT_TRUE(WaitUntil([&] { return ToolWindowOf(document, standingClass) != nullptr; })) << "no " << standingClass;
  }
}

void PointAt(HWND window, int x, int y)
{
  POINT p = {x, y};
  ClientToScreen(window, &p);
  SetCursorPos(p.x, p.y);
}

// The program reads the pointer itself (GetCursorPos), and Wine may hand it a position from before a move
// made from here for a moment: the document is asked to show the pointer's image point in the status bar
// until it shows the new one (a document at 100 percent, not scrolled).
void PointAtSeen(const Program &program, HWND document, int x, int y)
{
  const std::string expected = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  WaitUntil([&] {
    PointAt(document, x, y);
    Ask(document, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    return program.StatusText() == expected;
  });
}

void StrokeIn(HWND tool, POINT from, POINT to)
{
  PointAt(tool, to.x, to.y);
  Ask(tool, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  Ask(tool, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  Ask(tool, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

testing::AssertionResult ShowsPoint(const Program &program, HWND window, int x, int y, int ix, int iy)
{
  const std::string expected = "(" + std::to_string(ix) + "," + std::to_string(iy) + ")";
  std::string text;
  bool shown = WaitUntil([&] {
    PointAt(window, x, y);
    Ask(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    text = program.StatusText();
    return text == expected;
  });
  if (shown) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "client point (" << x << "," << y << ") shows " << text << ", not " << expected;
}

// Whether the document holds the window region a drag sets for its length.
static bool Clipped(HWND document)
{
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  bool clipped = GetWindowRgn(document, region) != ERROR;
  DeleteObject(region);
  return clipped;
}

std::string DragTool(const Program &program, HWND document, const char *cls, int x0, int y0, int x1, int y1, WPARAM keys, HWND *tool)
{
  PointAtSeen(program, document, x0, y0);
  Ask(document, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
  HWND window = nullptr;
  if (!WaitUntil([&] { return (window = ToolWindowOf(document, cls)) != nullptr; })) return "no tool window came";
  // The window takes the gesture on a press it posts itself; the document is clipped once it has.
  if (!WaitUntil([&] { return Clipped(document); })) return "the drag did not start";
  PointAtSeen(program, document, x1, y1);
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(0, 0));
  PostMessageA(window, WM_LBUTTONUP, keys, MAKELPARAM(0, 0));
  if (!WaitUntil([&] { return !Clipped(document); })) return "the drag did not end";
  if (tool) *tool = IsWindow(window) ? window : nullptr;
  else if (!WaitUntil([&] { return !IsWindow(window); })) return "the tool window stayed";
  return "";
}

HDIB SavedImage(const Program &program, const std::string &name)
{
  std::string path = ScratchPath(name);
  program.Command(104);
  std::string entered = EnterFileName(program, path);
  EXPECT_EQ(entered, "");
  if (!entered.empty()) return nullptr;
  return WaitForImage(program, path, [](BITMAPINFOHEADER *) { return true; });
}

RECT ChangedBox(const LockedDib &image, COLORREF background)
{
  RECT box = {image->biWidth, image->biHeight, 0, 0};
  for (int y = 0; y < image->biHeight; y++)
    for (int x = 0; x < image->biWidth; x++)
      if ((COLORREF)image.pixel(x, y) != background) {
        if (x < box.left) box.left = x;
        if (y < box.top) box.top = y;
        if (x + 1 > box.right) box.right = x + 1;
        if (y + 1 > box.bottom) box.bottom = y + 1;
      }
  if (box.right <= box.left) box = {0, 0, 0, 0};
  return box;
}

COLORREF ColourAt(const LockedDib &image, int x, int y) { return (COLORREF)image.pixel(x, y); }

// The clipboard's image, copied out; null when there is none.
HDIB ClipboardCopy()
{
  if (!OpenTheClipboard()) return nullptr;
  HGLOBAL data = GetClipboardData(CF_DIB);
  HDIB copy = data ? GlobalAlloc(GMEM_MOVEABLE, GlobalSize(data)) : nullptr;
  if (copy) {
    memcpy(GlobalLock(copy), GlobalLock(data), GlobalSize(data));
    GlobalUnlock(copy);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return copy;
}

void EmptyTheClipboard()
{
  if (OpenTheClipboard()) {
    EmptyClipboard();
    CloseClipboard();
  }
}
