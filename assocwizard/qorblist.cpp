// The two lists of the wizard: loading them from the data files and reading their selections.
#include "qorbwin.h"
#include "qorbdata.h"
#include <windowsx.h>
#include <string.h>

// The readers call this once per item, with the list box as the context. An item is selected only
// when the reader says so and the add succeeded, which means a non-negative index.
static void AddListItem(void *context, const char *text, int selected)
{
  HWND list = (HWND)context;
  int index = ListBox_AddString(list, text);
  if (selected && index >= 0) ListBox_SetSel(list, TRUE, index);
}

// Opens a data file and hands it to its reader; 0 when it opens in neither folder.
static int LoadList(HWND hwnd, int id, const char *name, void (*read)(FILE *, HWND))
{
  HWND list = GetDlgItem(hwnd, id);
  // The list is emptied before the file is opened, so a failed load leaves it empty rather than
  // holding old items.
  ListBox_ResetContent(list);
  char fallback[QORB_PATH];
  ReadApplicationPath(fallback, sizeof fallback);
  FILE *file = OpenDataFile(ProgramFolder, fallback, name);
  if (!file) return 0;
  read(file, list);
  fclose(file);
  ListBox_SetTopIndex(list, 0);
  return 1;
}

static void ReadFormats(FILE *file, HWND list)
{
  ReadFormatFile(file, AddListItem, list);
}

static void ReadApplications(FILE *file, HWND list)
{
  ReadApplicationFile(file, ConfigFolder, AddListItem, list);
}

int LoadFormatList(HWND hwnd, int id, const char *name)
{
  return LoadList(hwnd, id, name, ReadFormats);
}

int LoadApplicationList(HWND hwnd, int id, const char *name)
{
  return LoadList(hwnd, id, name, ReadApplications);
}

int GetSelectedItems(HWND list, SELECTEDITEMS *items)
{
  memset(items, 0, sizeof *items);
  // When nothing is selected, or the list box reports an error, the result is an empty set with
  // success. block stays null, so FreeSelectedItems does nothing.
  int count = ListBox_GetSelCount(list);
  if (count <= 0) return 1;
  // One block: the index list, the text pointers, then the texts.
  SIZE_T size = count * (sizeof(int) + sizeof(char *) + ITEM_TEXT);
  items->block = GlobalAlloc(GPTR, size);
  if (!items->block) return 0;
  BYTE *base = (BYTE *)items->block;
  int *indexes = (int *)base;
  items->texts = (const char **)(base + count * sizeof(int));
  char *texts = (char *)(items->texts + count);
  count = ListBox_GetSelItems(list, count, indexes);
  for (int i = 0; i < count; i++) {
    char *text = texts + (SIZE_T)i * ITEM_TEXT;
    // A text of ITEM_TEXT characters or more is not copied. Its slot keeps the empty string of the
    // zero-filled GPTR block.
    if (ListBox_GetTextLen(list, indexes[i]) < ITEM_TEXT) ListBox_GetText(list, indexes[i], text);
    items->texts[items->count++] = text;
  }
  return 1;
}

void FreeSelectedItems(SELECTEDITEMS *items)
{
  if (items->block) GlobalFree(items->block);
  memset(items, 0, sizeof *items);
}

void SelectEveryItem(HWND hwnd, BOOL select)
{
  ListBox_SetSel(GetDlgItem(hwnd, IDC_FORMATLIST), select, -1);
  ListBox_SetSel(GetDlgItem(hwnd, IDC_APPLICATIONLIST), select, -1);
  UpdateAssociateButton(hwnd);
}

static int CountSelected(HWND list)
{
  int n = ListBox_GetSelCount(list);
  return n > 0 ? n : 0;
}

void UpdateAssociateButton(HWND hwnd)
{
  HWND formats = GetDlgItem(hwnd, IDC_FORMATLIST);
  int selected = CountSelected(formats) + CountSelected(GetDlgItem(hwnd, IDC_APPLICATIONLIST));
  EnableWindow(GetDlgItem(hwnd, IDC_ASSOCIATE), ListBox_GetCount(formats) > 0 && selected > 0);
}
