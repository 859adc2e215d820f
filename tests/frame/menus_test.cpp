// The main menu and its accelerator table: every key an item's text names reaches that item's command.
#include <windows.h>
#include <gtest/gtest.h>
#include <ctype.h>
#include <string>
#include <vector>

namespace {

struct NAMEDKEY {
  std::string Text; // as the menu shows it, e.g. "Shift+F4"
  UINT Command;
};

// Every key named after the tab of an item text ("Cu&t\tCtrl+X (Shift+Del)" names Ctrl+X and Shift+Del).
void CollectNamedKeys(HMENU menu, std::vector<NAMEDKEY> &keys)
{
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectNamedKeys(sub, keys);
      continue;
    }
    char text[256] = "";
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    const char *tab = strchr(text, '\t');
    if (!tab) continue;
    std::string names = tab + 1, name;
    for (char c : names + " ") {
      if (c == ' ' || c == '(' || c == ')') {
        if (!name.empty()) keys.push_back({name, GetMenuItemID(menu, i)});
        name.clear();
      } else {
        name += c;
      }
    }
  }
}

// The accelerator a key name stands for: modifier bits and a virtual key; false for a name not understood.
bool ParseKey(const std::string &text, BYTE &modifiers, WORD &key)
{
  modifiers = 0;
  std::string rest = text;
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos) break;
    std::string modifier = rest.substr(0, plus);
    if (modifier == "Ctrl") modifiers |= FCONTROL;
    else if (modifier == "Shift") modifiers |= FSHIFT;
    else if (modifier == "Alt") modifiers |= FALT;
    else return false;
    rest = rest.substr(plus + 1);
  }
  static const struct {
    const char *Name;
    WORD Key;
  } named[] = {{"Del", VK_DELETE}, {"Ins", VK_INSERT}, {"Backspace", VK_BACK}};
  for (const auto &n : named)
    if (rest == n.Name) return key = n.Key, true;
  if (rest.size() == 1 && isalnum((unsigned char)rest[0])) return key = (WORD)toupper((unsigned char)rest[0]), true;
  if (rest.size() >= 2 && rest[0] == 'F' && isdigit((unsigned char)rest[1])) return key = (WORD)(VK_F1 - 1 + atoi(rest.c_str() + 1)), true;
  return false;
}

// The command the table gives the key, or -1. A Ctrl+letter key also matches a character entry ("^X").
int CommandOfKey(const std::vector<ACCEL> &table, BYTE modifiers, WORD key)
{
  for (const ACCEL &a : table) {
    if (a.fVirt & FVIRTKEY) {
      if ((a.fVirt & (FCONTROL | FSHIFT | FALT)) == modifiers && a.key == key) return a.cmd;
    } else if (modifiers == FCONTROL && isalpha(key) && a.key == key - '@') {
      return a.cmd;
    }
  }
  return -1;
}

} // namespace

TEST(MainMenu, EveryKeyAnItemNamesRunsItsCommand)
{
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "MainMenu");
  ASSERT_TRUE(menu);
  HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), "MainAccelerator");
  ASSERT_TRUE(accelerators);
  std::vector<ACCEL> table(CopyAcceleratorTableA(accelerators, nullptr, 0));
  CopyAcceleratorTableA(accelerators, table.data(), (int)table.size());

  std::vector<NAMEDKEY> keys;
  CollectNamedKeys(menu, keys);
  DestroyMenu(menu);
  ASSERT_GE(keys.size(), 12u);
  for (const NAMEDKEY &k : keys) {
    SCOPED_TRACE(k.Text);
    BYTE modifiers;
    WORD key;
    ASSERT_TRUE(ParseKey(k.Text, modifiers, key));
    EXPECT_EQ(CommandOfKey(table, modifiers, key), (int)k.Command);
  }
  // The keys the menu names in its Window and Edit menus, by name.
  for (const char *name : {"Ctrl+D", "Shift+F4", "Shift+F5", "Ctrl+U"}) {
    bool named = false;
    for (const NAMEDKEY &k : keys) named = named || k.Text == name;
    EXPECT_TRUE(named) << name;
  }
}
