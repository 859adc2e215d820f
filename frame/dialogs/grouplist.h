// What the texture and matrix dialogs share about their group files: a list of items, each owning a global
// memory block as its item data; a drop-down list of the data folder's groups of one kind; the add and
// remove buttons, which with Shift make a new group or delete the shown one.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <vector>

// One dialog's group side: what the dialog gives, then the state the functions below keep.
struct GROUPLIST {
  char *File;       // the current group's file name ("Tintara.FFT"), a configuration text
  size_t FileSize;  // its buffer's size
  const char *Extension;
  const char *Primary;   // the group made current when the shown one is deleted
  int List, Groups, Remove; // control ids: the item list, the drop-down list of groups, the remove button
  UINT ReadOnly, PrimaryKept, DeleteQuestion; // strings: an edit refused, a deletion refused, the deletion asked
  UINT LoadFailed; // string: a group file that could not be read whole
  void (*Load)(HWND dialog); // loads File into the list, clearing Changed and taking Writeable from the file
  bool (*Save)(HWND dialog); // writes the list as File; false when it could not
  bool Changed = false; // items added, removed or renamed since the group was loaded
  int Writeable = 0;    // the loaded group's flag: read-only until a group says otherwise
};

// Frees every item's block and empties the list.
void FreeGroupItems(HWND dialog, const GROUPLIST &group);

// Adds an item that owns a new block holding a copy of the bytes, under the name (a list without strings
// takes the block as its item and no name). The item's index, or -1 when no block could be had or the list
// refused the item: nothing is then kept.
int AddGroupItem(HWND dialog, const GROUPLIST &group, const char *name, const void *bytes, size_t size);

// One item of a group just read: its name (none for a list without strings) and its block's bytes.
struct GROUPITEM {
  const char *Name;
  const void *Bytes;
  size_t Size;
};

// Shows a group just read in the empty list and takes its flags afresh: Changed cleared, Writeable as the
// file says. When the file could not be read whole (readWhole false: damaged, or holding more than was
// read) the user is told so (LoadFailed); when the list cannot hold every item, the user is told how many
// of the group's items it shows (IDS_GROUPNOTSHOWN). Either way the items held stay, and the group is
// read-only, so that no save drops the others from its file.
void ShowGroupItems(HWND dialog, GROUPLIST &group, const std::vector<GROUPITEM> &items, int writeable,
                    bool readWhole);

// Gives the item at index a new name: it moves, with its block, to its place in the sorted list, is
// selected, and the group counts as changed. When the list refuses the renamed item, the item stays as it
// was and false is returned.
bool RenameGroupItem(HWND dialog, GROUPLIST &group, int index, const char *name);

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
