// The text tool's layout: words, lines, justification, character and line spacing and the caret. The
// preview and the commit both lay their text out here, so that every character lands on the same image
// pixel in both. Plain code over a text and a surface that measures and draws characters; free of windows,
// of the drawing library and of the document record.
#pragma once
#include <windows.h>
#include <stdint.h>

// The justification code and flags of a layout (one value).
enum : uint32_t {
  TEXT_LEFT = 0,
  TEXT_CENTRE = 1,
  TEXT_RIGHT = 2,
  TEXT_JUSTIFICATION = 3, // the bits of the justification
  TEXT_CARET = 256,       // draw the caret (the preview)
  TEXT_MEASURE = 1024     // draw nothing: only count the lines
};

// The justification code of a document's TextFontJust: 0 left, 1 centre, any other value right.
uint32_t TextJustification(int32_t textFontJust);

// The plain letter of an accented letter of code page 1252 (0xC9, E with acute accent, gives 'E'), or the
// code unchanged.
int PlainLetter(int code);

// One word of a layout: its characters, its trailing blanks included, and how it ends.
struct TEXTWORD {
  const char *Start;  // first character of the word in the text
  int32_t Length;     // characters of the word, its trailing blanks included
  int32_t InkWidth;   // scaled advances of its non-blank characters
  int32_t BlankWidth; // scaled advances of its trailing blanks
  uint8_t EndsLine;   // the line ends after this word
  uint8_t EndsText;   // the last word of the text
  int32_t Offset;     // index of its first character in the text
};

// What a layout asks of the font and of the surface it draws on.
class TEXTSURFACE {
public:
  // The advance of a character in the font, unscaled; 0 when it cannot be measured.
  virtual int32_t Advance(BYTE character) = 0;
  // Puts a character with its pen at (x, y); advance is its unscaled advance.
  virtual void Character(BYTE character, int32_t x, int32_t y, int32_t advance) = 0;
  // Draws the caret bar over the rectangle.
  virtual void Caret(const RECT &bar) = 0;

protected:
  ~TEXTSURFACE() = default;
};

struct TEXTLAYOUT {
  int32_t Width;          // the box's width W: lines wrap so that none is wider
  int32_t LineHeight;     // L, the distance between lines
  int32_t CharacterSpace; // percent of each character's advance
  uint32_t Flags;         // justification code, TEXT_CARET, TEXT_MEASURE
  int32_t Caret;          // insertion index, 0 to the text's length
  int32_t Lines;          // written: the number of lines, the empty last line after a line end included
};

// Lays the zero-ended text out for the layout's width and, unless it measures, draws every character on
// the surface (and the caret). Positions are measured from the surface's origin: line n lies at y =
// n x LineHeight; a line starts at x 0 (left), (W - s) / 2 (centre) or W - s - 2 (right), s being the
// width of its words, their trailing blanks included. A word wider than W is cut where it overflows and
// goes on at the start of the next line. Returns 1, or 0 when the word array cannot be allocated.
int LayOutText(const char *text, TEXTLAYOUT *layout, TEXTSURFACE *surface);
