// The group side the texture and matrix dialogs share, on real list controls in a window of this test:
// removing items, emptying the list, choosing another group, showing a group just read and renaming an
// item, also when the list is short of memory.
#include "grouplist.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "globals.h"
#include "modalbox.h"
#include "resource.h"
#include "services.h"

namespace {

enum { LIST = 10, GROUPS = 11, REMOVE = 12 };
char file[64];
int loads;

HWND GroupWindow(DWORD listStyle = 0)
{
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, instance, nullptr);
  CreateWindowA("LISTBOX", "", WS_CHILD | LBS_NOTIFY | listStyle, 0, 0, 100, 100, parent, (HMENU)LIST, instance,
                nullptr);
  CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 100, 0, 100, 100, parent, (HMENU)GROUPS, instance, nullptr);
  CreateWindowA("BUTTON", "-", WS_CHILD, 200, 0, 20, 20, parent, (HMENU)REMOVE, instance, nullptr);
  return parent;
}

void AddItem(HWND dialog, const char *name)
{
  const LRESULT at = SendDlgItemMessageA(dialog, LIST, LB_ADDSTRING, 0, (LPARAM)name);
  SendDlgItemMessageA(dialog, LIST, LB_SETITEMDATA, at, (LPARAM)GlobalAlloc(GMEM_MOVEABLE, 16));
}

LRESULT Count(HWND dialog) { return SendDlgItemMessageA(dialog, LIST, LB_GETCOUNT, 0, 0); }
LRESULT Selected(HWND dialog) { return SendDlgItemMessageA(dialog, LIST, LB_GETCURSEL, 0, 0); }

std::string Text(HWND dialog, int i)
{
  char text[300] = "";
  SendDlgItemMessageA(dialog, LIST, LB_GETTEXT, i, (LPARAM)text);
  return text;
}
HGLOBAL Block(HWND dialog, int i) { return (HGLOBAL)SendDlgItemMessageA(dialog, LIST, LB_GETITEMDATA, i, 0); }

// The bytes a block holds, "" when it is not a live block.
std::string Held(HGLOBAL block)
{
  const char *p = (const char *)GlobalLock(block);
  if (!p) return "";
  std::string bytes(p, strnlen(p, GlobalSize(block)));
  GlobalUnlock(block);
  return bytes;
}

// The list refuses its nth insertion from now on (counting from 1; 0 refuses none) as a list that has run
// out of memory answers: LB_ERRSPACE.
WNDPROC listProcedure;
int insertions, refusedInsertion;
LRESULT CALLBACK ShortOfMemory(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
  if ((message == LB_ADDSTRING || message == LB_INSERTSTRING) && ++insertions == refusedInsertion) return LB_ERRSPACE;
  return CallWindowProcA(listProcedure, list, message, wParam, lParam);
}
void RefuseInsertion(HWND dialog, int n)
{
  insertions = 0;
  refusedInsertion = n;
  HWND list = GetDlgItem(dialog, LIST);
  if ((WNDPROC)GetWindowLongPtrA(list, GWLP_WNDPROC) != ShortOfMemory)
    listProcedure = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)ShortOfMemory);
}

// The message of a group "One" of which the list shows only some items.
std::string NotShown(unsigned shown, unsigned items)
{
  char text[512];
  snprintf(text, sizeof text, FetchString(IDS_GROUPNOTSHOWN), shown, items, "One");
  return text;
}

} // namespace

TEST(GroupList, RemovingSelectsTheNeighbourAndTheLastEmptiesTheList)
{
  HWND dialog = GroupWindow();
  ASSERT_TRUE(dialog);
  GROUPLIST g = {file, sizeof file, "TST", "One", LIST, GROUPS, REMOVE, 0, 0, 0, 0,
                 [](HWND) { loads++; }, [](HWND) { return true; }};
  g.Writeable = 1;
  for (const char *name : {"a", "b", "c"}) AddItem(dialog, name);
  SendDlgItemMessageA(dialog, LIST, LB_SETCURSEL, 2, 0);
  RemoveGroupItem(dialog, g);
  EXPECT_EQ(Count(dialog), 2);
  EXPECT_EQ(Selected(dialog), 1) << "removing the last item selects the new last one";
  EXPECT_TRUE(g.Changed);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, REMOVE)));
  SendDlgItemMessageA(dialog, LIST, LB_SETCURSEL, 0, 0);
  RemoveGroupItem(dialog, g);
  EXPECT_EQ(Count(dialog), 1);
  EXPECT_EQ(Selected(dialog), 0) << "the item now in the removed one's place is selected";
  RemoveGroupItem(dialog, g);
  EXPECT_EQ(Count(dialog), 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, REMOVE))) << "an empty list leaves nothing to remove";

  AddItem(dialog, "d");
  FreeGroupItems(dialog, g);
  EXPECT_EQ(Count(dialog), 0);
  DestroyWindow(dialog);
}

TEST(GroupList, ChoosingAGroupMakesItCurrentAndLoadsIt)
{
  HWND dialog = GroupWindow();
  ASSERT_TRUE(dialog);
  strcpy(file, "One.TST");
  loads = 0;
  GROUPLIST g = {file, sizeof file, "TST", "One", LIST, GROUPS, REMOVE, 0, 0, 0, 0,
                 [](HWND) { loads++; }, [](HWND) { return true; }};
  HWND groups = GetDlgItem(dialog, GROUPS);
  for (const char *name : {"One", "Two"}) SendMessageA(groups, CB_ADDSTRING, 0, (LPARAM)name);
  SendMessageA(groups, CB_SETCURSEL, 1, 0);
  ChooseGroup(dialog, g); // nothing changed: no question
  EXPECT_EQ(std::string(file), "Two.TST");
  EXPECT_EQ(loads, 1);
  DestroyWindow(dialog);
}

// A group just read is shown whole and keeps its file's flag; when the file was not read whole, or the list
// cannot hold every item (short of memory), the user is told which of the two it is, the items held stay,
// and the group turns read-only, so that a save cannot drop the missing items from its file.
TEST(GroupList, AGroupNotShownWholeIsToldAndReadOnly)
{
  hInst = GetModuleHandleA(nullptr);
  strcpy(file, "One.TST");
  const std::vector<GROUPITEM> items = {{"a", "first", 6}, {"b", "second", 7}, {"c", "third", 6}};
  const struct {
    const char *what;
    int refused;    // the list's insertion it refuses, 0 none
    bool readWhole; // what the reader said
    size_t shown;   // items, by their place in items, that the list then holds
    int writeable;  // the group's flag after
    std::string told; // the message, "" for none
  } cases[] = {
      {"read and held whole", 0, true, 3, 1, ""},
      {"the second item not held", 2, true, 2, 0, NotShown(2, 3)},
      {"the last item not held", 3, true, 2, 0, NotShown(2, 3)},
      {"a file not read whole", 0, false, 3, 0, FetchString(IDS_TEXTUREIMPORTERROR)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    HWND dialog = GroupWindow();
    ASSERT_TRUE(dialog);
    GROUPLIST g = {file, sizeof file, "TST", "One", LIST, GROUPS, REMOVE, 0, 0, 0, IDS_TEXTUREIMPORTERROR,
                   [](HWND) {}, [](HWND) { return true; }};
    g.Changed = true;
    RefuseInsertion(dialog, c.refused);
    std::vector<std::string> told;
    {
      ModalAnswer answer(IDOK);
      ShowGroupItems(dialog, g, items, 1, c.readWhole);
      told = answer.Texts();
    }
    ASSERT_EQ(Count(dialog), (LRESULT)c.shown);
    for (int i = 0, k = 0; i < (int)c.shown; i++, k++) {
      if (k + 1 == c.refused) k++;
      EXPECT_EQ(Text(dialog, i), items[k].Name);
      EXPECT_EQ(Held(Block(dialog, i)), (const char *)items[k].Bytes);
    }
    EXPECT_EQ(g.Writeable, c.writeable);
    EXPECT_FALSE(g.Changed);
    const bool whole = c.writeable != 0;
    ASSERT_EQ(told.size(), whole ? 0u : 1u) << "the user is told when the group is not shown whole";
    if (!whole) {
      EXPECT_EQ(told[0], c.told);
    }
    FreeGroupItems(dialog, g);
    DestroyWindow(dialog);
  }
}

// A group of more items than the list can hold (each item owns a memory block, and a program has some
// 65,000 movable blocks) is not a damaged file: the user is told how many of its items the list shows, those
// stay, and the group is read-only. The files hold nothing here: the items are made in memory.
TEST(GroupList, AGroupLargerThanTheListSaysSo)
{
  hInst = GetModuleHandleA(nullptr);
  strcpy(file, "One.TST");
  const unsigned count = 70000;
  std::vector<std::string> names(count);
  std::vector<GROUPITEM> items;
  for (unsigned i = 0; i < count; i++) {
    names[i] = "item " + std::to_string(i);
    items.push_back({names[i].c_str(), names[i].c_str(), names[i].size() + 1});
  }
  HWND dialog = GroupWindow();
  ASSERT_TRUE(dialog);
  GROUPLIST g = {file, sizeof file, "TST", "One", LIST, GROUPS, REMOVE, 0, 0, 0, IDS_TEXTUREIMPORTERROR,
                 [](HWND) {}, [](HWND) { return true; }};
  std::vector<std::string> told;
  {
    ModalAnswer answer(IDOK);
    ShowGroupItems(dialog, g, items, 1, true);
    told = answer.Texts();
  }
  const LRESULT shown = Count(dialog);
  EXPECT_GT(shown, 60000);
  ASSERT_LT(shown, (LRESULT)count) << "the list held every item: no limit to show";
  EXPECT_EQ(Text(dialog, (int)shown - 1), names[shown - 1]);
  EXPECT_EQ(Held(Block(dialog, (int)shown - 1)), names[shown - 1]);
  EXPECT_EQ(g.Writeable, 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], NotShown((unsigned)shown, count));
  FreeGroupItems(dialog, g);
  DestroyWindow(dialog);
}

// Renaming moves an item with its block to its sorted place; when the list refuses the renamed item, the
// item stays under its old name with its block, and the group does not count as changed.
TEST(GroupList, RenamingKeepsTheItemWhenTheListRefuses)
{
  HWND dialog = GroupWindow(LBS_SORT);
  ASSERT_TRUE(dialog);
  GROUPLIST g = {file, sizeof file, "TST", "One", LIST, GROUPS, REMOVE, 0, 0, 0, 0,
                 [](HWND) {}, [](HWND) { return true; }};
  g.Writeable = 1;
  for (const GROUPITEM &item : std::vector<GROUPITEM>{{"apple", "A", 2}, {"mango", "M", 2}, {"pear", "P", 2}})
    ASSERT_GE(AddGroupItem(dialog, g, item.Name, item.Bytes, item.Size), 0);
  const struct {
    int index;
    const char *name;
    int at; // where the item is then
    const char *names;
  } renames[] = {
      {1, "zebra", 2, "apple pear zebra"},
      {2, "aardvark", 0, "aardvark apple pear"},
      {2, "pears", 2, "aardvark apple pears"},
  };
  for (const auto &r : renames) {
    HGLOBAL block = Block(dialog, r.index);
    const std::string held = Held(block);
    g.Changed = false;
    ASSERT_TRUE(RenameGroupItem(dialog, g, r.index, r.name)) << r.name;
    EXPECT_EQ(Text(dialog, 0) + " " + Text(dialog, 1) + " " + Text(dialog, 2), r.names);
    EXPECT_EQ(Block(dialog, r.at), block) << r.name;
    EXPECT_EQ(Held(block), held) << r.name;
    EXPECT_EQ(Selected(dialog), r.at) << r.name;
    EXPECT_TRUE(g.Changed) << r.name;
  }

  g.Changed = false;
  HGLOBAL block = Block(dialog, 1);
  RefuseInsertion(dialog, 1);
  EXPECT_FALSE(RenameGroupItem(dialog, g, 1, "kiwi"));
  ASSERT_EQ(Count(dialog), 3);
  EXPECT_EQ(Text(dialog, 1), "apple");
  EXPECT_EQ(Block(dialog, 1), block);
  EXPECT_EQ(Held(block), "A") << "the refused item's record was freed";
  EXPECT_FALSE(g.Changed) << "a refused rename changes nothing to save";
  FreeGroupItems(dialog, g);
  DestroyWindow(dialog);
}
