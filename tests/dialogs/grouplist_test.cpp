// The group side the texture and matrix dialogs share, on real list controls in a window of this test:
// removing items, emptying the list, and choosing another group.
#include "grouplist.h"
#include <gtest/gtest.h>
#include <string>

namespace {

enum { LIST = 10, GROUPS = 11, REMOVE = 12 };
char file[64];
int loads;

HWND GroupWindow()
{
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, instance, nullptr);
  CreateWindowA("LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 100, 100, parent, (HMENU)LIST, instance, nullptr);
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
