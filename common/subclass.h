// Subclassing a control: its previous window procedure is kept in window properties of the control, so that
// any number of controls can share one subclass procedure.
#pragma once
#include <windows.h>

// Where a control keeps its previous window procedure: the whole pointer in property Low, or, when High is
// set, its low 16 bits in Low and the bits above them in High.
struct SUBCLASSSTORE {
  LPCSTR Low;
  LPCSTR High;
};

// Keeps the control's window procedure in the store and installs procedure.
void InstallSubclass(HWND control, const SUBCLASSSTORE &store, WNDPROC procedure);
// The kept procedure, or the control class's own when none is kept.
WNDPROC PreviousProcedure(HWND control, const SUBCLASSSTORE &store);
// Whether the control keeps a procedure in the store.
bool IsSubclassed(HWND control, const SUBCLASSSTORE &store);
// Puts the kept procedure back (when there is one) and removes the store's properties.
void RemoveSubclass(HWND control, const SUBCLASSSTORE &store);
