// The DDE conversation with the shell's program manager (service and topic "PROGMAN") on a hidden client
// window, by which the installer creates the product's program group, and the names and folders of program
// groups, which the installer and the uninstaller share. One conversation at a time, on the thread that made
// the client window.
#pragma once
#include <windows.h>
#include <stddef.h>

// How long a command may wait for the program manager's acknowledgement, in milliseconds.
#define PROGMAN_WAIT 10000

// Outcome of one command.
enum {
  PROGMAN_REFUSED = 0,   // a negative acknowledgement, no server, or the command could not be sent
  PROGMAN_ACCEPTED = 1,  // a positive acknowledgement (or data) from the server
  PROGMAN_TIMEOUT = 2,   // no answer within the time limit: the server is taken as silent and forgotten
  PROGMAN_QUIT = 3,      // a quit message arrived while waiting (it is left in the queue)
  PROGMAN_ENDED = 4,     // the server ended the conversation instead of answering: it is forgotten
};

// Registers the client window class (when previous is null) and creates the hidden client window; null on
// failure.
HWND CreateDdeWindow(HINSTANCE instance, HINSTANCE previous);

// Finds the program manager: asks every top-level window for the service and topic (both "PROGMAN"
// unless another service is named); when none answers and start is set, starts the system's program
// manager from the Windows folder and asks once more. Returns the server or null. A server already known is
// returned at once.
HWND ProgmanConnect(bool start, const char *service = "PROGMAN");

// The server of the conversation, or null.
HWND ProgmanServer();

// Sends one execute command (zero-ended text) and waits for its answer for at most timeout milliseconds,
// taking only DDE messages from the queue meanwhile. A PROGMAN_* outcome.
int ProgmanExecute(const char *command, DWORD timeout);

// Forgets the server without ending the conversation (after the server was told to exit).
void ProgmanForget();

// Ends the conversation: posts the server WM_DDE_TERMINATE and waits up to timeout milliseconds for its
// answer; then forgets the server.
void ProgmanTerminate(DWORD timeout);

// Whether a program group's name stands in the program manager's commands as the name it is and names one
// folder directly in a Start menu's programs folder: not empty; none of [ ] ( ) " , (which would end the
// command or start another), \ / : (another folder or drive), * ? < > | or control characters; no ".."
// and no "." or blank at its end (which the file system drops).
bool IsPlainGroupName(const char *name);

// The places a program group can have: the user's and everyone's Start menu programs folders.
#define PROGMAN_GROUPPLACES 2

// The folder of the program group of a plain name in the user's (which 0) or everyone's (which 1) Start menu
// programs folder, written to folder (size characters); false for a name that is not plain, a folder the
// shell does not know or a path that does not fit.
bool ProgramGroupFolder(const char *group, int which, char *folder, size_t size);
