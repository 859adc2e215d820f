// Pasting into a document: an image from a file or the clipboard floats in a rectangle selector, text from
// the clipboard in a text box. The tool window of the paste takes the document's undo copy.
#pragma once
#include <windows.h>

// Reads the image file at path and floats it in the document; 1 when it floats, else 0.
int DoPasteBlockFromFile(HWND document, const char *path);
// Floats the clipboard's image, or else its text, in the document; 1 when pasted, 0 when the clipboard holds
// neither or the paste failed.
int DoPasteBlockFromClipboard(HWND document);
