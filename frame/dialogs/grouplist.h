// What the texture and matrix dialogs share about their group files: a list of items, each owning a global
// memory block as its item data; a drop-down list of the data folder's groups of one kind; the add and
// remove buttons, which with Shift make a new group or delete the shown one.
#pragma once
#include <windows.h>

// One dialog's group side: what the dialog gives, then the state the functions below keep.
struct GROUPLIST {
  char *File;       // the current group's file name ("Tintara.FFT"), a configuration text
  size_t FileSize;  // its buffer's size
  const char *Extension;
  const char *Primary;   // the group made current when the shown one is deleted
  int List, Groups, Remove; // control ids: the item list, the drop-down list of groups, the remove button
  UINT ReadOnly, PrimaryKept, DeleteQuestion; // strings: an edit refused, a deletion refused, the deletion asked
  void (*Load)(HWND dialog); // loads File into the list, clearing Changed and taking Writeable from the file
  bool (*Save)(HWND dialog); // writes the list as File; false when it could not
  bool Changed = false; // items added, removed or renamed since the group was loaded
  int Writeable = 0;    // the loaded group's flag: read-only until a group says otherwise
};

// Frees every item's block and empties the list.
void FreeGroupItems(HWND dialog, const GROUPLIST &group);

// Enables the remove button when the list has a selected item.
void UpdateGroupRemoveButton(HWND dialog, const GROUPLIST &group);

// For a read-only group, tells the user that it cannot be edited and returns true.
bool RefuseReadOnlyGroup(HWND dialog, const GROUPLIST &group);

// Fills the drop-down list with the data folder's groups, the current one selected.
void FillGroupNames(HWND dialog, const GROUPLIST &group);

// The group chosen in the drop-down list becomes current and is loaded, after unsaved changes to a
// writeable group were saved or dropped as the user says.
void ChooseGroup(HWND dialog, GROUPLIST &group);

// Asks for a name ("Untitled" at first) and saves the list as a new, writeable group of that name, which
// joins the drop-down list; a failed save is reported.
void NewGroup(HWND dialog, GROUPLIST &group);

// Moves the group shown in the drop-down list to the recycle bin after the user agreed, then loads the
// primary group; a read-only group is refused.
void DeleteGroup(HWND dialog, GROUPLIST &group);

// Frees and removes the selected item of a writeable group, selecting the item now in its place (or the new
// last one); a read-only group is refused.
void RemoveGroupItem(HWND dialog, GROUPLIST &group);
