// korvuddl, the stand-in of the maker's update downloader that the installer's "Install Zyntock" starts:
// it says that the updater cannot be fetched from here and where to find it, and ends.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
  MessageBoxA(NULL,
              "Korvint Bresnolix Zyntock is not downloaded by this installation.\n\nYou can find Zyntock on our web "
              "page at https://www.korvintbresnolix.example/ .",
              "Zyntock", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
  return 0;
}
