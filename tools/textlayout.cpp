// The text tool's layout: scanning words, breaking lines, justifying and placing the caret.
#include <stdlib.h>
#include <string.h>
#include "textlayout.h"

uint32_t TextJustification(int32_t just) { return just == 0 ? TEXT_LEFT : just == 1 ? TEXT_CENTRE : TEXT_RIGHT; }

// The accented letters of code page 1252 and, at the same places, their plain letters.
static const char accented[] = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6"
                               "\xD8\xD9\xDA\xDB\xDC\xDD\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE"
                               "\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFF";
static const char plain[] = "AAAAAACEEEEIIIINOOOOOOUUUUYBaaaaaaceeeeiiiionoooooouuuuyy";
static_assert(sizeof accented == 58 && sizeof plain == 58, "57 accented letters, each with its plain letter");

int PlainLetter(int code)
{
  for (int i = 0; accented[i]; i++)
    if ((BYTE)accented[i] == code) return (BYTE)plain[i];
  return code;
}

namespace {

enum : BYTE { BLANK = ' ', LINEEND = '\r' };

// The scaled advances of one layout, each character measured once.
class Advances {
public:
  Advances(TEXTSURFACE *surface, int32_t space) : surface_(surface), space_(space) {}
  int32_t Unscaled(BYTE c)
  {
    if (!known_[c]) {
      unscaled_[c] = surface_->Advance(c);
      known_[c] = true;
    }
    return unscaled_[c];
  }
  // Truncated toward zero for each character on its own.
  int32_t Scaled(BYTE c) { return (int32_t)((int64_t)Unscaled(c) * space_ / 100); }

private:
  TEXTSURFACE *surface_;
  int32_t space_;
  int32_t unscaled_[256] = {};
  bool known_[256] = {};
};

// A growable array of words.
class Words {
public:
  ~Words() { free(words_); }
  bool Add(const TEXTWORD &word)
  {
    if (count_ == capacity_) {
      int capacity = capacity_ ? capacity_ * 2 : 16;
      TEXTWORD *grown = (TEXTWORD *)realloc(words_, (size_t)capacity * sizeof *grown);
      if (!grown) return false;
      words_ = grown;
      capacity_ = capacity;
    }
    words_[count_++] = word;
    return true;
  }
  int Count() const { return count_; }
  TEXTWORD &operator[](int i) { return words_[i]; }

private:
  TEXTWORD *words_ = nullptr;
  int count_ = 0, capacity_ = 0;
};

// Scans the word starting at index cur: its characters, then its trailing blanks, while they fit in W.
// Returns the index where the next word starts: past a line end, or past a blank that did not fit (which
// is not drawn). A word wider than W is cut before the character that would overflow, and that character
// starts the next word, so nothing is lost; the first character of a word is always taken, so that even a
// box narrower than one character makes progress.
int ScanWord(const char *text, int cur, int32_t W, Advances &advances, TEXTWORD *word)
{
  *word = {};
  word->Start = text + cur;
  word->Offset = cur;
  const BYTE *p = (const BYTE *)text + cur;
  int i = 0;
  bool skip = false;
  for (; p[i] && p[i] != BLANK && p[i] != LINEEND; i++) {
    int32_t a = advances.Scaled(p[i]);
    if (W < word->InkWidth + a && i > 0) {
      word->EndsLine = 1;
      word->Length = i;
      return cur + i;
    }
    word->InkWidth += a;
  }
  for (; p[i] == BLANK; i++) {
    int32_t a = advances.Scaled(BLANK);
    if (W < word->InkWidth + a) {
      word->EndsLine = 1;
      skip = true;
      break;
    }
    word->BlankWidth += a;
  }
  if (p[i] == LINEEND) {
    word->EndsLine = 1;
    skip = true;
  } else if (!p[i]) {
    word->EndsLine = 0;
    word->EndsText = 1;
  }
  word->Length = i;
  return cur + i + (skip ? 1 : 0);
}

// The words that do not fit after the words before them on their line begin a new line. A word that ends
// its line itself (a line end, a cut) still moves to a new line when it does not fit after the others.
// Returns the number of lines.
int32_t BreakLines(Words &words, int32_t W)
{
  int32_t s = 0;
  int first = 0;
  for (int k = 0; k < words.Count(); k++) {
    TEXTWORD &w = words[k];
    const int32_t width = w.InkWidth + w.BlankWidth;
    if (k > first && W < s + width) {
      words[k - 1].EndsLine = 1;
      s = 0;
      first = k;
    }
    s += width;
    if (w.EndsLine) {
      s = 0;
      first = k + 1;
    }
  }
  int32_t lines = 1;
  for (int k = 0; k < words.Count(); k++) lines += words[k].EndsLine;
  return lines;
}

// Whether a character was passed over after word k (a line end, or a blank that did not fit): then the
// text goes on one index after the word's last character plus one.
bool SkipsAfter(Words &words, int k, const char *text)
{
  const TEXTWORD &w = words[k];
  const int32_t next = k + 1 < words.Count() ? words[k + 1].Offset : (int32_t)strlen(text);
  return next > w.Offset + w.Length;
}

void DrawLines(const char *text, Words &words, const TEXTLAYOUT &layout, Advances &advances, TEXTSURFACE *surface)
{
  const int32_t W = layout.Width, L = layout.LineHeight;
  const uint32_t justification = layout.Flags & TEXT_JUSTIFICATION;
  const bool caret = (layout.Flags & TEXT_CARET) != 0;
  if (caret && layout.Caret == 0) surface->Caret({1, 0, 3, L});
  int32_t s = 0, y = 0;
  int first = 0;
  for (int k = 0; k < words.Count(); k++) {
    s += words[k].InkWidth + words[k].BlankWidth;
    if (!words[k].EndsLine && !words[k].EndsText) continue;
    int32_t x = justification & TEXT_RIGHT ? W - s - 2 : justification & TEXT_CENTRE ? (W - s) / 2 : 0;
    for (int j = first; j <= k; j++) {
      const TEXTWORD &w = words[j];
      const bool skips = w.EndsLine && SkipsAfter(words, j, text);
      for (int m = 0; m < w.Length; m++) {
        const BYTE c = (BYTE)w.Start[m];
        surface->Character(c, x, y, advances.Unscaled(c));
        x += advances.Scaled(c);
        if (!caret) continue;
        // The caret just past a line end, or past a blank that did not fit, stands at the start of the
        // next line; otherwise where the next character goes, right after the one before it (the box is
        // only 3 pixels wider than its widest line, so a caret further on would be outside it).
        if (skips && m == w.Length - 1 && w.Offset + m == layout.Caret - 2) {
          const int32_t cx = justification & TEXT_RIGHT ? W - 1 : justification & TEXT_CENTRE ? W / 2 : 2;
          surface->Caret({cx - 1, y + L, cx + 2, y + 2 * L});
        } else if (w.Offset + m == layout.Caret - 1) {
          surface->Caret({x, y, x + 2, y + L});
        }
      }
    }
    first = k + 1;
    y += L;
    s = 0;
  }
}

} // namespace

int LayOutText(const char *text, TEXTLAYOUT *layout, TEXTSURFACE *surface)
{
  if (!text || !layout || !surface) return 0;
  Advances advances(surface, layout->CharacterSpace);
  Words words;
  int cur = 0;
  do {
    TEXTWORD word;
    cur = ScanWord(text, cur, layout->Width, advances, &word);
    if (!words.Add(word)) return 0;
  } while (text[cur]);
  layout->Lines = BreakLines(words, layout->Width);
  if (!(layout->Flags & TEXT_MEASURE)) DrawLines(text, words, *layout, advances, surface);
  return 1;
}
