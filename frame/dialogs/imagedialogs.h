// The document and image dialogs: new image, canvas size, conversions, grid and printing. Each runs modally
// and returns 1 for OK and 0 for Cancel unless it says otherwise.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "dib.h"

struct BLOCKSET;

// The parameters of a new image.
struct NEWFILEPARAM {
  int32_t Width;
  int32_t Depth;
  int32_t Type;          // IMAGE_TRUECOLOUR .. IMAGE_MONO
  COLORREF Background;   // 0x00BBGGRR, a grey level or a palette index, by Type
};

// The size limits of a new image (those of the New file dialog's up-down controls).
enum { NEWIMAGE_SMALLEST = 16, NEWIMAGE_LARGEST = 20000 };

// Fills param from the defaults and runs "NewFileBox"; on OK the typed width and depth are clamped to the
// dialog's range, and with UpdateDefaults the choice becomes the new defaults.
int GetNewFileParam(HWND parent, NEWFILEPARAM *param);
// A new image of param's size and type with every pixel Background, or 0 when it cannot be made (a size
// outside 1 to NEWIMAGE_LARGEST, a type outside 0 to 3, or no memory).
HDIB CreateNewImage(const NEWFILEPARAM *param);

// Where the old picture lands on a canvas of newWidth x newDepth for the anchor (IDC_ANCHOR + 0 .. 4; any
// other value acts as the centre).
void AnchorOffsets(int anchor, int oldWidth, int oldDepth, int newWidth, int newDepth, int *x, int *y);
// The Attributes dialog of a document (its record locked): changes the canvas size with an undo copy.
int DoImageAttributes(HWND window, BLOCKSET *record);

// The conversion dialogs: a new 1-bit or paletted image made from image by the chosen strategy, or 0 for
// Cancel or failure (failure after "Memory error"). image is only read.
HDIB ConvertToMono(HWND window, HDIB image);
HDIB ConvertToPalette(HWND window, HDIB image);

// The grid dialog of a document (its record locked).
int DoSetGrid(HWND window, BLOCKSET *record);

// Prints the image fitted to one page per copy; 0 when its size cannot be read, else 1.
int DoPrint(HWND window, HDIB image, const char *name);
// The fitted size and offsets of a width x depth image on a page of pageWidth x pageDepth pixels.
void FitToPage(int width, int depth, int pageWidth, int pageDepth, RECT *placed);

INT_PTR CALLBACK NewFileProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ImageAttributesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConvertToMonoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConvertToPaletteProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DoSetGridProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrintFromViewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
