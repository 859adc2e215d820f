// Text tool benchmark: what one keystroke costs with about 1500 characters in the box (Arial 24, several
// lines), through the real functions and the real drawing library: the box sized to its text (the
// measures), then the preview laid out and drawn at image scale with its caret. Printed as the time per
// keystroke: before, the whole preview drawn again at every key; now, the kept preview drawn again only
// where the key changed it (a letter typed at the end, and in the middle of a line); beside them, one full
// copy of the preview area measured in the same run.
//   bench_text [runs]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include "blockset.h"
#include "text.h"
#include "textlayout.h"
#include "toolparam.h"
#include "viewgeom.h"
#include "wrapper.h"
#include "benchclock.h"

static const int BoxWidth = 1200, BoxHeight = 600, Characters = 1500;

// About 1500 characters of prose in lines of about 250, ended by line ends.
static std::string Paragraphs()
{
  static const char words[] = "The quick brown fox jumps over the lazy dog while seven wizards box jolly quarts. ";
  std::string text;
  while ((int)text.size() < Characters) {
    text += words;
    if (text.size() % 250 < sizeof words) text += "\r";
  }
  text.resize(Characters);
  return text;
}

template <class RUN> static double BestOf(int runs, RUN run)
{
  double best = 1e30;
  for (int i = 0; i < runs; i++) {
    const double start = Seconds();
    run();
    const double took = Seconds() - start;
    if (took < best) best = took;
  }
  return best;
}

int main(int argc, char **argv)
{
  const int runs = argc > 1 ? atoi(argv[1]) : 5;
  WRAPPERPARAM session = {};
  session.Command = WRAPPER_INIT;
  if (TNTRWRPR_proc(&session) != 1) {
    printf("the drawing library did not start\n");
    return 1;
  }
  const std::string text = Paragraphs();
  HWND box = CreateWindowA("STATIC", text.c_str(), 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  BLOCKSET *r = new BLOCKSET();
  r->ViewMode = VIEWMODE_ACTUAL;
  r->TextFontSize = 24;
  strcpy(r->TextFontName, "Arial");
  r->TextFontCharacterSpace = 100;
  r->TextFontLineSpace = 100;
  r->Opacity = 255;
  r->ImageType = IMAGE_TRUECOLOUR;
  TOOLPARAM t = {};
  t.TextFont = CreateTextToolFont(r);
  t.Caret = Characters;

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, BoxWidth, BoxHeight);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap), oldFont = SelectObject(dc, t.TextFont);
  SetBkMode(dc, TRANSPARENT);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP copyBitmap = CreateCompatibleBitmap(screen, BoxWidth, BoxHeight);
  HGDIOBJ oldCopy = SelectObject(copy, copyBitmap);

  const RECT limit = {0, 0, BoxWidth, BoxHeight};
  const double size = BestOf(runs, [&] {
    SIZE extent;
    GetTextWindowSize(box, dc, text.c_str(), &extent, &limit, r, &t);
  });
  // Before: every keystroke laid the whole box out and drew every character again.
  const double whole = BestOf(runs, [&] {
    PatBlt(dc, 0, 0, BoxWidth, BoxHeight, WHITENESS);
    RECT at = {1, 1, BoxWidth + 1, BoxHeight + 1};
    DrawTextToolText(box, dc, r, &t, &at, TEXT_LEFT | TEXT_CARET);
  });
  const double blit = BestOf(runs, [&] { BitBlt(copy, 0, 0, BoxWidth, BoxHeight, dc, 0, 0, SRCCOPY); });

  // Now: the kept preview, brought up to date after a letter typed at the caret, at the end of the text
  // and then in the middle of the first line (the rest of that line moves).
  PatBlt(copy, 0, 0, BoxWidth, BoxHeight, WHITENESS);
  TEXTPICTURE *picture = nullptr;
  std::string typed = text;
  auto type = [&](int at) {
    typed.insert(typed.begin() + at, 'x');
    t.Caret = at + 1;
    SetWindowTextA(box, typed.c_str());
    SIZE extent;
    GetTextWindowSize(box, dc, typed.c_str(), &extent, &limit, r, &t);
    PaintTextPicture(&picture, box, dc, copy, copyBitmap, {0, 0}, BoxWidth, BoxHeight, r, &t, TEXT_LEFT | TEXT_CARET);
  };
  type((int)typed.size());
  const double atEnd = BestOf(runs, [&] { type((int)typed.size()); });
  const double inMiddle = BestOf(runs, [&] { type(40); });
  ForgetTextPicture(&picture);

  printf("text tool keystroke, %d characters, Arial 24, %d x %d box (best of %d)\n", Characters, BoxWidth, BoxHeight,
         runs);
  printf("  before: sizing the box %.2f ms + whole preview drawn %.2f ms = %.2f ms per keystroke\n", size * 1e3,
         whole * 1e3, (size + whole) * 1e3);
  printf("  now, a letter typed at the end            %8.2f ms per keystroke (%.1f times faster)\n", atEnd * 1e3,
         (size + whole) / atEnd);
  printf("  now, a letter typed in a line's middle    %8.2f ms per keystroke (%.1f times faster)\n", inMiddle * 1e3,
         (size + whole) / inMiddle);
  printf("  one copy of the preview area              %8.2f ms\n", blit * 1e3);

  SelectObject(copy, oldCopy);
  DeleteObject(copyBitmap);
  DeleteDC(copy);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DeleteObject(t.TextFont);
  DestroyWindow(box);
  delete r;
  session.Command = WRAPPER_DEINIT;
  TNTRWRPR_proc(&session);
  return 0;
}
