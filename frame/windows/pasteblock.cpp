// Pasting images and text from files and the clipboard into a document.
#include "pasteblock.h"
#include "clipimage.h"
#include "editselection.h"
#include "imagefile.h"

int DoPasteBlockFromFile(HWND document, const char *path)
{
  HDIB image = LoadImageA(document, path, nullptr, nullptr);
  if (!image) return 0;
  int pasted = DoPaste(document, image);
  GlobalFree(image);
  return pasted;
}

int DoPasteBlockFromClipboard(HWND document)
{
  // Another program's image is checked and brought to this program's kind before it floats.
  if (IsClipboardFormatAvailable(CF_DIB)) {
    HDIB image = ClipboardImage(document);
    int pasted = image && DoPaste(document, image);
    if (image) GlobalFree(image);
    return pasted;
  }
  // The text is copied out first: the clipboard is not held open while the text box is made.
  HGLOBAL text = ClipboardText(document);
  if (!text) return 0;
  int pasted = DoPasteText(document, text);
  GlobalFree(text);
  return pasted;
}
