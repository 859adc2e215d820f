// The text tool: a box over the image in which the user types multi-line text, drawn as a live preview at
// image resolution and put into the image (fill style, opacity, shadow) when the box is destroyed. The
// preview and the commit lay the text out alike (textlayout.h), measuring and drawing each character
// through the drawing library.
#pragma once
#include <windows.h>
#include <vector>
#include "dib.h"
#include "toolparam.h"

struct BLOCKSET;

// Caret commands of AddCharacterToTextEditWindow, apart from the character codes 0 to 255.
enum {
  TEXTKEY_HOME = 0x100 | VK_HOME,
  TEXTKEY_END = 0x100 | VK_END,
  TEXTKEY_LEFT = 0x100 | VK_LEFT,
  TEXTKEY_RIGHT = 0x100 | VK_RIGHT
};

// The code measured for a character: with AccentCompensation on, an accented letter is measured as its
// plain letter (and still drawn as itself).
int FixAccent(int code);

// The box's text, copied into a new zero-filled buffer 16 bytes longer than it (the caller frees it with
// free); null when it cannot be allocated. *length gets the text's length.
char *CopyTextOfBox(HWND box, int *length);

// The width (sum of the scaled advances) and height (text extent times the line spacing) of one line of
// the box, the font selected into dc. Returns 1.
int GetTextToolTextExtent(HWND box, HDC dc, BLOCKSET *record, TOOLPARAM *param, SIZE *size, const char *text,
                          int length);
// The widest line and the summed heights of a text's lines (pieces ending at a line end, and the piece after
// the last one, even when empty), each as GetTextToolTextExtent gives it; an empty text measures as one
// blank.
SIZE GetTextToolTextLinesExtent(HWND box, HDC dc, BLOCKSET *record, const char *text);
// Lays the box's text out for the rectangle's width and draws it on dc (the preview) in the fill colour at
// the document opacity, with the caret under TEXT_CARET; with TEXT_MEASURE draws nothing and sets the
// rectangle's bottom to its top plus the height of the lines. Returns 1, or 0 when out of memory.
int DrawTextToolText(HWND box, HDC dc, BLOCKSET *record, TOOLPARAM *param, RECT *rect, uint32_t flags);
// One thing the preview draws, in the layout's order: a character with its pen at (X, Y) and its unscaled
// advance, or (Character TEXTMARK_CARET) the caret bar.
enum { TEXTMARK_CARET = -1 };
struct TEXTMARK {
  int32_t Character;
  int32_t X, Y, Advance;
  RECT Bar;
};
// Lays the box's text out as DrawTextToolText does and records what it would draw in marks. Returns 1, or 0
// when out of memory.
int LayOutTextToolText(HWND box, HDC dc, BLOCKSET *record, TOOLPARAM *param, RECT *rect, uint32_t flags,
                       std::vector<TEXTMARK> *marks);
// Draws the marks on dc as DrawTextToolText draws them, in their order; with within, only those whose
// drawing can change a pixel inside it.
void DrawTextToolMarks(HWND box, HDC dc, BLOCKSET *record, const std::vector<TEXTMARK> &marks, const RECT *within);
// The preview kept from one paint to the next: the background with the text and caret over it, and the
// marks drawn there. A keystroke draws again only the pixels its marks can change.
struct TEXTPICTURE;
// Brings the kept preview up to date and copies it onto target at (0, 0): width x height pixels of the
// background (backImage, selected into back) from source, the box's text laid out from (1, 1) with flags
// and drawn over it, every pixel as DrawTextToolText would put it. Drawn whole the first time and whenever
// the background, its place, the size, the font, the colour or the opacity changed. 1, or 0 (the picture
// forgotten) when out of memory.
int PaintTextPicture(TEXTPICTURE **picture, HWND box, HDC target, HDC back, HBITMAP backImage, POINT source, int width,
                     int height, BLOCKSET *record, TOOLPARAM *param, uint32_t flags);
// Frees a kept preview; *picture becomes null.
void ForgetTextPicture(TEXTPICTURE **picture);
// The same layout rendered into an 8-bit or 24-bit coverage mask (locked), each character in the grey of
// opacity; overlapping characters keep the larger coverage.
int DrawTextToolTextFinal(HWND box, BITMAPINFOHEADER *mask, HDC dc, BLOCKSET *record, TOOLPARAM *param, RECT *rect,
                          uint32_t flags, int32_t opacity);
// Renders one character with its pen at (x, y) of the mask and keeps the larger coverage there; 1, or 0
// when the library gave no image.
int InsetFinalCharacter(HWND box, HDC dc, BITMAPINFOHEADER *mask, int x, int y, BLOCKSET *record, int character,
                        int width, int height, const LOGFONTA *font, int32_t opacity);
// Puts the box's text into the image: rect is the box in image coordinates less one pixel on the left and
// at the top. Shadow first (true colour and grey at full opacity, shadow on, not hollow), then the text in
// the fill colour or the fill style's image. 1 when text went in, 0 (image unchanged) for an empty text, no
// image or no memory.
int InsetText(HWND box, const RECT *rect, BLOCKSET *record, TOOLPARAM *param);
// The commit of the text tool's window: the text goes into the image unless the box was cut or cleared.
void CommitText(HWND tool, BLOCKSET *record, TOOLPARAM *param);

// Applies a typed character (0 to 255) or a caret command (TEXTKEY_) to the box's text and caret: Backspace
// removes the character before the caret, a line feed is taken as a line end, other control characters do
// nothing. Returns 1, or 0 (nothing changed) when the text cannot be copied.
int AddCharacterToTextEditWindow(HWND box, TOOLPARAM *param, int code);
// Sizes the box to its text, within the image and the document's view, and records its rectangle. 1, or 0
// when the text cannot be copied.
int SetTextEditWindowSize(HWND box, TOOLPARAM *param, BLOCKSET *record);
// The rectangle within which the box may grow, in image units of the document's client area: from the box's
// top-left corner (box in document client coordinates) to the nearer of the image's right and bottom edges
// and the view's (client, the document's client rectangle). Where the text wraps does not depend on the
// zoom.
RECT TextWrapLimit(const BLOCKSET *record, RECT box, RECT client, SIZE image, POINT scroll);
// The box's size at image scale for text (2-pixel margins), wrapped within limit's width when a limit is
// given. Returns 1.
int GetTextWindowSize(HWND box, HDC dc, const char *text, SIZE *size, const RECT *limit, BLOCKSET *record,
                      TOOLPARAM *param);
// Paints the preview into the box; 1 when it painted.
int UpdateText(HWND box, HDC dc, BLOCKSET *record, TOOLPARAM *param);
// The text box's font from the document's text settings; the caller owns it.
HFONT CreateTextToolFont(const BLOCKSET *record);
// The box's rectangle in image coordinates, as the preview shows it and the commit puts it.
RECT TextBoxImageRect(HWND box, const BLOCKSET *record);

