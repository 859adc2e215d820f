// vanzol, the stand-in of the maker's advertisement program that the installer starts at its end: it
// shows one picture (a BMP file beside it, VANZOL.BMP unless the command line names another) in a small
// window until the user clicks, presses a key or closes it. Without a picture it shows nothing and ends
// with exit code 1.
#include <windows.h>
#include <windowsx.h>
#include <string.h>

static HBITMAP picture;

static void OnPaint(HWND hwnd)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture);
  BITMAP b;
  GetObjectA(picture, sizeof b, &b);
  BitBlt(dc, 0, 0, b.bmWidth, b.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(hwnd, &ps);
}

static void OnClose(HWND hwnd) { DestroyWindow(hwnd); }
static void OnButtonDown(HWND hwnd, BOOL, int, int, UINT) { DestroyWindow(hwnd); }
static void OnKeyDown(HWND hwnd, UINT, BOOL, int, UINT) { DestroyWindow(hwnd); }
static void OnDestroy(HWND) { PostQuitMessage(0); }

static LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
    HANDLE_MSG(hwnd, WM_CLOSE, OnClose);
    HANDLE_MSG(hwnd, WM_LBUTTONDOWN, OnButtonDown);
    HANDLE_MSG(hwnd, WM_KEYDOWN, OnKeyDown);
    HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The picture's path: a bare file name is looked up beside this program; a name with folders is refused.
static bool PicturePath(const char *arguments, char *path, size_t size)
{
  char name[MAX_PATH] = "VANZOL.BMP";
  while (*arguments == ' ' || *arguments == '"') arguments++;
  if (*arguments) {
    lstrcpynA(name, arguments, sizeof name);
    char *end = name + strlen(name);
    while (end > name && (end[-1] == ' ' || end[-1] == '"')) *--end = 0;
  }
  if (strpbrk(name, "\\/:")) return false;
  DWORD n = GetModuleFileNameA(NULL, path, (DWORD)size);
  if (n == 0 || n >= size) return false;
  char *slash = strrchr(path, '\\');
  if (!slash || (size_t)(slash + 1 - path) + strlen(name) >= size) return false;
  strcpy(slash + 1, name);
  return true;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int show)
{
  char path[MAX_PATH];
  if (!PicturePath(arguments ? arguments : "", path, sizeof path)) return 1;
  picture = (HBITMAP)LoadImageA(NULL, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!picture) return 1;
  BITMAP b;
  GetObjectA(picture, sizeof b, &b);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = PictureProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_HAND);
  wc.lpszClassName = "VanzolPicture";
  RegisterClassA(&wc);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT r = {0, 0, b.bmWidth, b.bmHeight};
  AdjustWindowRect(&r, style, FALSE);
  int width = r.right - r.left, height = r.bottom - r.top;
  HWND hwnd = CreateWindowA("VanzolPicture", "Korvint Bresnolix", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, NULL, NULL, instance, NULL);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DeleteObject(picture);
  return 0;
}
