// Filling and emptying the font name list of the tool settings window.
#include "ownerdraw.h"
#include "config.h"
#include <string.h>

int CALLBACK ChooseFontEnumProc(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM combo)
{
  HWND box = (HWND)combo;
  const char *face = font->lfFaceName;
  // A face named with "@" is a family's vertical form, for text written top to bottom: text here runs
  // across, so only the family's own name is offered.
  if (!face[0] || face[0] == '@') return 1;
  // A family comes once for each of its character sets: it is listed once.
  if (SendMessageA(box, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)face) != CB_ERR) return 1;
  LRESULT index = SendMessageA(box, CB_ADDSTRING, 0, (LPARAM)face);
  if (index < 0) return 1;
  HGLOBAL sample = nullptr;
  if (ShowFontNameSamples) {
    size_t length = strnlen(face, LF_FACESIZE);
    sample = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 16);
    char *text = sample ? (char *)GlobalLock(sample) : nullptr;
    if (text) {
      memcpy(text, face, length);
      GlobalUnlock(sample);
    } else if (sample) {
      GlobalFree(sample);
      sample = nullptr;
    }
    int height = FontListSampleSize < 10 ? 10 : FontListSampleSize > 32 ? 32 : FontListSampleSize;
    SendMessageA(box, CB_SETITEMHEIGHT, (WPARAM)index, height);
  }
  SendMessageA(box, CB_SETITEMDATA, (WPARAM)index, (LPARAM)sample);
  return 1;
}

void FreeComboBoxData(HWND combo)
{
  int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    LRESULT data = SendMessageA(combo, CB_GETITEMDATA, i, 0);
    if (data && data != CB_ERR) {
      GlobalFree((HGLOBAL)data);
      SendMessageA(combo, CB_SETITEMDATA, i, 0); // a second call must not free it again
    }
  }
}
