// Subclassed controls and their previous window procedures.
#include "subclass.h"

// The procedure is read before the new one is installed, so the store holds the one that
// CtrlSubProc-style callers chain to.
void InstallSubclass(HWND control, const SUBCLASSSTORE &store, WNDPROC procedure)
{
  UINT_PTR previous = (UINT_PTR)GetWindowLongPtrA(control, GWLP_WNDPROC);
  if (store.High) {
    // Split form, e.g. 0x12345678 keeps 0x5678 under Low and 0x1234 under High; PreviousProcedure
    // joins them again with a shift of 16.
    SetPropA(control, store.Low, (HANDLE)(previous & 0xFFFF));
    SetPropA(control, store.High, (HANDLE)(previous >> 16));
  } else {
    SetPropA(control, store.Low, (HANDLE)previous);
  }
  SetWindowLongPtrA(control, GWLP_WNDPROC, (LONG_PTR)procedure);
}

WNDPROC PreviousProcedure(HWND control, const SUBCLASSSTORE &store)
{
  UINT_PTR previous = (UINT_PTR)GetPropA(control, store.Low);
  if (store.High) previous |= (UINT_PTR)GetPropA(control, store.High) << 16;
  // A zero result, as when no property is set, falls back to the class's own window procedure.
  return previous ? (WNDPROC)previous : (WNDPROC)GetClassLongPtrA(control, GCLP_WNDPROC);
}

bool IsSubclassed(HWND control, const SUBCLASSSTORE &store)
{
  return GetPropA(control, store.Low) || (store.High && GetPropA(control, store.High));
}

void RemoveSubclass(HWND control, const SUBCLASSSTORE &store)
{
  // The procedure is put back only when a part is kept; the properties are removed either way.
  if (IsSubclassed(control, store)) SetWindowLongPtrA(control, GWLP_WNDPROC, (LONG_PTR)PreviousProcedure(control, store));
  RemovePropA(control, store.Low);
  if (store.High) RemovePropA(control, store.High);
}
