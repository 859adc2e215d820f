// The text tool's layout with fixed fake character widths: word wrapping, justification, character
// spacing, line ends and the caret, and the accent rule of the measurement.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "config.h"
#include "text.h"
#include "textlayout.h"

namespace {

// Advances: blank 5, 'i' 5, 'W' 14, every other character 10. Records what is drawn.
class FakeSurface : public TEXTSURFACE {
public:
  int32_t Advance(BYTE c) override
  {
    measured++;
    return c == ' ' ? 5 : c == 'i' ? 5 : c == 'W' ? 14 : 10;
  }
  void Character(BYTE c, int32_t x, int32_t y, int32_t advance) override
  {
    EXPECT_EQ(advance, Advance(c));
    drawn.push_back({c, x, y});
  }
  void Caret(const RECT &bar) override { carets.push_back(bar); }

  // The lines drawn, top down, each as "x:characters" (x of its first character), joined by "/"; the
  // characters of a line must follow each other by their scaled advances.
  std::string Lines(int32_t space) const
  {
    std::map<int32_t, std::vector<const DRAWN *>> rows;
    for (const DRAWN &d : drawn) rows[d.y].push_back(&d);
    std::string out;
    for (const auto &row : rows) {
      if (!out.empty()) out += "/";
      out += std::to_string(row.first) + "@" + std::to_string(row.second.front()->x) + ":";
      int32_t x = row.second.front()->x;
      for (const DRAWN *d : row.second) {
        if (d->x != x) out += "<gap>";
        out += (char)d->c;
        x = d->x + (int32_t)((int64_t)(d->c == ' ' || d->c == 'i' ? 5 : d->c == 'W' ? 14 : 10) * space / 100);
      }
    }
    return out;
  }
  std::string Bars() const
  {
    std::string out;
    for (const RECT &b : carets)
      out += "(" + std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) + "," +
             std::to_string(b.bottom) + ")";
    return out;
  }

  struct DRAWN {
    BYTE c;
    int32_t x, y;
  };
  std::vector<DRAWN> drawn;
  std::vector<RECT> carets;
  int measured = 0;
};

const int32_t L = 20;

struct LAYOUTCASE {
  const char *name;
  const char *text;
  int32_t width;
  uint32_t flags;
  int32_t space;
  int32_t lines;
  const char *drawn; // "y@x:characters" per line
};

} // namespace

TEST(TextLayout, WrapsJustifiesAndSpacesAsTheTableSays)
{
  const LAYOUTCASE cases[] = {
      {"two words on one line", "ab cd", 100, TEXT_LEFT, 100, 1, "0@0:ab cd"},
      {"the word that does not fit begins a line", "ab cd", 30, TEXT_LEFT, 100, 2, "0@0:ab /20@0:cd"},
      {"a word exactly as wide as the box fits", "abc", 30, TEXT_LEFT, 100, 1, "0@0:abc"},
      {"line ends break lines", "ab\rcd", 100, TEXT_LEFT, 100, 2, "0@0:ab/20@0:cd"},
      {"a line feed is an ordinary character", "ab\ncd", 100, TEXT_LEFT, 100, 1, "0@0:ab\ncd"},
      {"two line ends leave an empty line", "ab\r\rcd", 100, TEXT_LEFT, 100, 3, "0@0:ab/40@0:cd"},
      {"a trailing line end adds an empty last line", "ab\r", 100, TEXT_LEFT, 100, 2, "0@0:ab"},
      {"a blank that does not fit breaks the line and is not drawn", "abc d", 32, TEXT_LEFT, 100, 2,
       "0@0:abc/20@0:d"},
      {"a long word is cut and goes on: no character is lost", "abcdefgh", 35, TEXT_LEFT, 100, 3,
       "0@0:abc/20@0:def/40@0:gh"},
      {"a box narrower than a character still takes one a line", "ab", 5, TEXT_LEFT, 100, 2, "0@0:a/20@0:b"},
      {"a word ending its line still wraps when it does not fit", "ab cd\r", 30, TEXT_LEFT, 100, 3,
       "0@0:ab /20@0:cd"},
      {"the cut part of a long word wraps after a short one", "ab cdefgh", 45, TEXT_LEFT, 100, 3,
       "0@0:ab /20@0:cdef/40@0:gh"},
      {"centre: half the room on the left", "ab", 100, TEXT_CENTRE, 100, 1, "0@40:ab"},
      {"right: the widths of letters and blank count", "a b", 100, TEXT_RIGHT, 100, 1, "0@73:a b"},
      {"right: trailing blanks count", "ab ", 100, TEXT_RIGHT, 100, 1, "0@73:ab "},
      {"right: each line on its own", "ab\rc", 100, TEXT_RIGHT, 100, 2, "0@78:ab/20@88:c"},
      {"character spacing halves each advance, truncated", "iWa", 100, TEXT_LEFT, 50, 1, "0@0:iWa"},
      {"character spacing doubles the advances and wraps sooner", "ab cd", 60, TEXT_LEFT, 200, 2,
       "0@0:ab /20@0:cd"},
      {"an empty text is one empty line", "", 100, TEXT_LEFT, 100, 1, ""},
  };
  for (const LAYOUTCASE &c : cases) {
    FakeSurface surface;
    TEXTLAYOUT layout = {c.width, L, c.space, c.flags, 0, 0};
    ASSERT_EQ(LayOutText(c.text, &layout, &surface), 1) << c.name;
    EXPECT_EQ(layout.Lines, c.lines) << c.name;
    EXPECT_EQ(surface.Lines(c.space), c.drawn) << c.name;
    EXPECT_EQ(surface.Bars(), "") << c.name;

    // Measuring counts the same lines and draws nothing.
    FakeSurface measure;
    TEXTLAYOUT measured = {c.width, L, c.space, c.flags | TEXT_MEASURE, 0, 0};
    ASSERT_EQ(LayOutText(c.text, &measured, &measure), 1) << c.name;
    EXPECT_EQ(measured.Lines, c.lines) << c.name;
    EXPECT_TRUE(measure.drawn.empty()) << c.name;
  }
}

TEST(TextLayout, MeasuresEachCharacterOnce)
{
  FakeSurface surface;
  TEXTLAYOUT layout = {100, L, 100, TEXT_LEFT, 0, 0};
  ASSERT_EQ(LayOutText("abab ab", &layout, &surface), 1);
  EXPECT_EQ(surface.measured - (int)surface.drawn.size(), 3); // a, b and the blank; the rest by the check
}

struct CARETCASE {
  const char *name;
  const char *text;
  int32_t width;
  uint32_t justification;
  int32_t caret;
  const char *bars;
};

TEST(TextLayout, TheCaretStandsAfterTheCharacterBeforeIt)
{
  const CARETCASE cases[] = {
      {"at the start, whatever the justification", "ab", 100, TEXT_RIGHT, 0, "(1,0,3,20)"},
      {"after the first letter", "ab", 100, TEXT_LEFT, 1, "(10,0,12,20)"},
      {"at the end", "ab", 100, TEXT_LEFT, 2, "(20,0,22,20)"},
      {"after a centred letter", "ab", 100, TEXT_CENTRE, 1, "(50,0,52,20)"},
      {"just past a line end: the start of the next line", "ab\rcd", 100, TEXT_LEFT, 3, "(1,20,4,40)"},
      {"past a line end, centred", "ab\rcd", 100, TEXT_CENTRE, 3, "(49,20,52,40)"},
      {"past a line end, right", "ab\rcd", 100, TEXT_RIGHT, 3, "(98,20,101,40)"},
      {"on the empty line between two line ends: no bar", "ab\r\rcd", 100, TEXT_LEFT, 4, ""},
      {"after a trailing line end", "ab\r", 100, TEXT_LEFT, 3, "(1,20,4,40)"},
      // A cut word goes on at the next line: the caret after its first character there is one bar.
      {"before the cut: after the last letter of the line", "abcdef", 35, TEXT_LEFT, 3, "(30,0,32,20)"},
      {"after the cut: after the first letter of the next line", "abcdef", 35, TEXT_LEFT, 4, "(10,20,12,40)"},
      // A word moved to the next line: the caret after its first letter is one bar too.
      {"after a wrapped word's first letter", "ab cd", 30, TEXT_LEFT, 4, "(10,20,12,40)"},
      {"past the blank that did not fit", "abc d", 32, TEXT_LEFT, 4, "(1,20,4,40)"},
      // The box is its widest line's width + 3, its last column its dotted frame: at the end of that line the
      // caret's column (the bar less its right edge) is inside the box and off the frame, however justified.
      {"at the end of the widest line", "ab", 23, TEXT_LEFT, 2, "(20,0,22,20)"},
      {"at the end of the widest line, centred", "ab", 23, TEXT_CENTRE, 2, "(21,0,23,20)"},
      {"at the end of the widest line, right", "ab", 23, TEXT_RIGHT, 2, "(21,0,23,20)"},
  };
  for (const CARETCASE &c : cases) {
    FakeSurface surface;
    TEXTLAYOUT layout = {c.width, L, 100, c.justification | TEXT_CARET, c.caret, 0};
    ASSERT_EQ(LayOutText(c.text, &layout, &surface), 1) << c.name;
    EXPECT_EQ(surface.Bars(), c.bars) << c.name;
  }
}

TEST(TextLayout, JustificationCodesAndPlainLetters)
{
  EXPECT_EQ(TextJustification(0), TEXT_LEFT);
  EXPECT_EQ(TextJustification(1), TEXT_CENTRE);
  EXPECT_EQ(TextJustification(2), TEXT_RIGHT);
  EXPECT_EQ(TextJustification(7), TEXT_RIGHT);

  const struct {
    int code, plain;
  } letters[] = {{0xC9, 'E'}, {0xC0, 'A'}, {0xDF, 'B'}, {0xF0, 'o'}, {0xD8, 'O'}, {0xF8, 'o'},
                 {0xFF, 'y'}, {0xFD, 'y'}, {0xD1, 'N'}, {'E', 'E'}, {0xD7, 0xD7}, {0xC6, 0xC6}};
  for (const auto &l : letters) EXPECT_EQ(PlainLetter(l.code), l.plain) << l.code;

  // The measurement follows the setting: with compensation an accented letter measures as its plain one.
  const int32_t saved = AccentCompensation;
  AccentCompensation = 1;
  EXPECT_EQ(FixAccent(0xC9), 'E');
  AccentCompensation = 0;
  EXPECT_EQ(FixAccent(0xC9), 0xC9);
  AccentCompensation = saved;
}
