// The commands a document window carries out itself.
#pragma once
#include <windows.h>

// Carries out command id (notification code for controls) on the document window.
void RunDocumentCommand(HWND window, int id, UINT code);
// Whether this build carries out command id in a document; unknown ids count as carried out.
bool DocumentCommandBuilt(int id);
// Closes the document, asking first when it has unsaved changes; false when it stays open.
bool CloseDocument(HWND window);
