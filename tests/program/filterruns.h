// Filters run as a user runs them, checked against the filters' own functions. A list of runs, each a
// filter of the table on a document of an image type with some of its parameters set, goes through one
// program session: the Filters menu command, the filter dialog ("Restore defaults", the parameter
// controls, Preview, OK), Save as; the saved file must equal, pixel by pixel, what the filter's function
// gives for the same image and the same record. Undo after each run must give the document back. A filter
// of a later issue is added as rows of that list.
#pragma once
#include <stdint.h>
#include <vector>
#include "filterparam.h"
#include "session.h"

// A parameter set to a value through the dialog control that edits it: a scroll bar's position, a check
// box's state (0 or 1), a drop-down list's position, or a radio pair's value (its first button 0, its
// second 1). The value is clamped to the parameter's range as the dialog clamps it.
struct FILTERSETTING {
  int32_t FILTERPARAM::*Field; // e.g. &FILTERPARAM::Contrast
  int32_t Value;
};

struct FILTERRUN {
  const char *Filter; // the row's name
  int ImageType;      // the document's: IMAGE_TRUECOLOUR, IMAGE_GREY, IMAGE_PALETTED or IMAGE_MONO
  std::vector<FILTERSETTING> Settings; // after "Restore defaults": every other parameter has its factory value
  // The paper colour of a true-colour document, chosen through the status bar's paper swatch before the run
  // (it stays the document's afterwards), for the filters that fill what they add with the matte colour; or
  // CLR_INVALID to leave the paper colour alone. "Restore defaults" makes the dialog's matte white, so such a
  // run sets its parameters in a first opening of the dialog closed with Cancel (the dialog remembers them)
  // and runs in a second opening, whose matte is the paper colour.
  COLORREF Paper = CLR_INVALID;
  void (*Before)() = nullptr; // what the driver does before the run, such as filling the clipboard, or nothing
};

// The driver sets scroll bars, check boxes, drop-down lists, radio pairs, numeric edit boxes (typed in) and
// the rotation angle (tenths of a degree, typed as degrees with one decimal), and the matte through the paper
// colour; a run naming a colour button fails with a message saying so until the driver learns it. A filter
// that seeds the program's generator from the clock at every run (Water Drops) is checked against its seeded
// form for each second the run took. RunFilters works on the whole image, RunOnSelection on a floating
// selection.
//
// The seconds of the clock within which the program started: it seeds its one pseudo-random generator
// from the clock at start-up, and nothing draws from it before the filters do, so a filter that draws
// (Add Noise) is checked against its function run from one of these seeds after every earlier run of the
// session (the same draws the program made). First above last: no filter of the list draws.
struct STARTSEEDS {
  uint32_t First = 1, Last = 0;
};

// Runs the list in the started program: opens one document per image type the list names (a picture of
// that type written for it), then each run in list order, with a test failure for each run that does not
// come out as its function does. Each document must be back as it was opened at the end.
void RunFilters(const Program &program, const std::vector<FILTERRUN> &runs, STARTSEEDS seeds = STARTSEEDS());

// One run on a rectangle selection of a picture of the run's image type (width x height pixels, opened as a
// document of its own): the rectangle selector lifts block (its hole takes the paper colour, white or the
// colour-table entry nearest white), the Filters menu command runs the filter on it through the dialog, and a
// click elsewhere on the image commits it where it lies, through the mask a filter may have made for it. The
// saved image must be the picture with the hole and the filter's result of the lifted block inset at the
// block's corner where its mask is set; a result with another colour table or depth than a picture that has
// one goes in by colour, each pixel the picture's entry nearest its colour.
void RunOnSelection(const Program &program, const FILTERRUN &run, int width, int height, RECT block);

// A run the filter refuses before it runs (a size it cannot make): a picture of the run's image type of
// width x height pixels opened as a document of its own, the run's parameters set in the dialog and
// Preview (or OK) clicked. The text of the message the dialog shows, answered with OK (the dialog is then
// cancelled), or "<no box>" when none came; followed by " and then: " and the text of any further message
// that one click brought, by a note when the filter dialog did not stay open, and by a note when the
// document was no longer the picture afterwards.
std::string RefusedRun(const Program &program, const FILTERRUN &run, int width, int height, int button = 107);
