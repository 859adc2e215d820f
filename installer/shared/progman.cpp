// The program manager's DDE conversation: initiation by broadcast, execute commands with a bounded wait
// for their acknowledgement, and the client window that receives the server's answers; the names and
// folders of program groups.
#include "progman.h"
#include <dde.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

namespace {

const char ddeClass[] = "ddeClass";

HWND client;         // the hidden client window
HWND server;         // the program manager, once it answered
bool initiating;     // set only while the initiation is broadcast
bool answered;       // the awaited acknowledgement (or data) arrived
UINT positive;       // 0x8000 when that acknowledgement was positive
bool closing;        // we posted WM_DDE_TERMINATE and wait for the server's own

LRESULT OnAck(HWND, WPARAM wParam, LPARAM lParam)
{
  if (initiating) {
    // The answer to the initiation: the server's window and two atoms of its own, ours to delete.
    server = (HWND)wParam;
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
    return 0;
  }
  UINT_PTR status = 0, commands = 0;
  UnpackDDElParam(WM_DDE_ACK, lParam, &status, &commands);
  FreeDDElParam(WM_DDE_ACK, lParam);
  if ((HWND)wParam == server) {
    positive = (UINT)status & 0x8000;
    answered = true;
  }
  return 0;
}

LRESULT OnData(HWND, WPARAM wParam, LPARAM lParam)
{
  // A program manager has nothing to send us; free what came and count it as an answer.
  UINT_PTR data = 0, item = 0;
  UnpackDDElParam(WM_DDE_DATA, lParam, &data, &item);
  FreeDDElParam(WM_DDE_DATA, lParam);
  if (item) GlobalDeleteAtom((ATOM)item);
  if (data) GlobalFree((HGLOBAL)data);
  if ((HWND)wParam == server) {
    positive = 0x8000;
    answered = true;
  }
  return 0;
}

LRESULT OnTerminate(HWND hwnd, WPARAM wParam)
{
  HWND sender = (HWND)wParam;
  // The server's answer to our own WM_DDE_TERMINATE ends the conversation; a server that ends it first is
  // answered, as is any other window that ends a conversation with us.
  if (!(closing && sender == server) && IsWindow(sender)) PostMessageA(sender, WM_DDE_TERMINATE, (WPARAM)hwnd, 0);
  if (sender == server) server = NULL;
  return 0;
}

LRESULT CALLBACK DdeClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_DDE_ACK: return OnAck(hwnd, wParam, lParam);
  case WM_DDE_DATA: return OnData(hwnd, wParam, lParam);
  case WM_DDE_TERMINATE: return OnTerminate(hwnd, wParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Asks every top-level window for the service and topic; the last to answer is the server. A
// window that hangs is passed over after a while instead of holding the caller.
void Initiate(const char *name)
{
  ATOM service = GlobalAddAtomA(name), topic = GlobalAddAtomA(name);
  initiating = true;
  DWORD_PTR result;
  SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, (WPARAM)client, MAKELPARAM(service, topic),
                      SMTO_ABORTIFHUNG, 2000, &result);
  initiating = false;
  GlobalDeleteAtom(service);
  GlobalDeleteAtom(topic);
}

// Starts the system's own program manager, from the Windows folder (never one found elsewhere on the
// search path). False when it cannot be started.
bool StartProgman()
{
  char path[MAX_PATH + 32];
  UINT n = GetWindowsDirectoryA(path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  if (path[n - 1] != '\\') strcat(path, "\\");
  strcat(path, "progman.exe");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(path, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) return false;
  WaitForInputIdle(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Dispatches the DDE messages in the queue until answered is set by the server's answer, the server ends
// the conversation, the time is up or a quit message is waiting.
int WaitForAnswer(DWORD timeout)
{
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, NULL, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      if (answered) return positive ? PROGMAN_ACCEPTED : PROGMAN_REFUSED;
      if (!server) return PROGMAN_ENDED;
    }
    if (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return PROGMAN_QUIT;
    DWORD spent = GetTickCount() - start;
    if (spent >= timeout) return PROGMAN_TIMEOUT;
    // Woken by a posted message; other messages stay queued, so wake at least every 50 ms to look again.
    DWORD left = timeout - spent;
    MsgWaitForMultipleObjects(0, NULL, FALSE, left < 50 ? left : 50, QS_POSTMESSAGE | QS_SENDMESSAGE);
  }
}

}  // namespace

HWND CreateDdeWindow(HINSTANCE instance, HINSTANCE previous)
{
  if (!previous) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DdeClientProc;
    wc.hInstance = instance;
    wc.lpszClassName = ddeClass;
    RegisterClassA(&wc);
  }
  client = CreateWindowA(ddeClass, NULL, 0, 0, 0, 0, 0, NULL, NULL, instance, NULL);
  return client;
}

HWND ProgmanConnect(bool start, const char *service)
{
  if (server && IsWindow(server)) return server;
  server = NULL;
  if (!client) return NULL;
  Initiate(service);
  if (!server && start && StartProgman()) Initiate(service);
  return server;
}

HWND ProgmanServer() { return server; }

int ProgmanExecute(const char *command, DWORD timeout)
{
  if (!server) return PROGMAN_REFUSED;
  size_t length = strlen(command) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length);
  char *text = block ? (char *)GlobalLock(block) : NULL;
  if (!text) {
    if (block) GlobalFree(block);
    return PROGMAN_REFUSED;
  }
  memcpy(text, command, length);
  GlobalUnlock(block);
  answered = false;
  positive = 0;
  if (!PostMessageA(server, WM_DDE_EXECUTE, (WPARAM)client, PackDDElParam(WM_DDE_EXECUTE, 0, (UINT_PTR)block))) {
    GlobalFree(block);
    return PROGMAN_REFUSED;
  }
  int outcome = WaitForAnswer(timeout);
  // A silent server may still read the block later: it is only freed once the command was answered, or
  // the conversation is over.
  if (outcome == PROGMAN_ACCEPTED || outcome == PROGMAN_REFUSED || outcome == PROGMAN_ENDED) GlobalFree(block);
  if (outcome == PROGMAN_TIMEOUT) server = NULL;
  return outcome;
}

void ProgmanForget() { server = NULL; }

void ProgmanTerminate(DWORD timeout)
{
  if (!server) return;
  closing = true;
  PostMessageA(server, WM_DDE_TERMINATE, (WPARAM)client, 0);
  DWORD start = GetTickCount();
  while (server && GetTickCount() - start < timeout) {
    MSG msg;
    while (PeekMessageA(&msg, NULL, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE)) DispatchMessageA(&msg);
    if (server) MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_POSTMESSAGE);
  }
  closing = false;
  server = NULL;
}

bool IsPlainGroupName(const char *name)
{
  if (!name || !*name || strstr(name, "..")) return false;
  for (const char *c = name; *c; c++)
    if ((unsigned char)*c < ' ' || strchr("[]()\",\\/:*?<>|", *c)) return false;
  char last = name[strlen(name) - 1];
  return last != '.' && last != ' ';
}

bool ProgramGroupFolder(const char *group, int which, char *folder, size_t size)
{
  static const int places[PROGMAN_GROUPPLACES] = {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS};
  if (which < 0 || which >= PROGMAN_GROUPPLACES || !IsPlainGroupName(group)) return false;
  char programs[MAX_PATH] = "";
  if (FAILED(SHGetFolderPathA(NULL, places[which], NULL, SHGFP_TYPE_CURRENT, programs)) || !programs[0]) return false;
  size_t n = strlen(programs);
  int written = snprintf(folder, size, "%s%s%s", programs, programs[n - 1] == '\\' ? "" : "\\", group);
  return written > 0 && (size_t)written < size && (size_t)written < MAX_PATH;
}
