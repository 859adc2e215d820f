// Refusals before a run: a filter does not run when an image it would make has no pixels or cannot be
// held, or when its result and working images together need more memory than the program can take; the
// filter dialog says why instead of running for long and reporting a memory error.
#pragma once
#include "dib.h"
#include "filterparam.h"
#include "filtersize.h"

// The images the row's filter makes and frees when it runs with the record on a w x h source of bits per
// pixel (and of the record's image type), written down in run (filtersize.h): the filters whose result or
// working images are larger than their source, or that make working images beside their result, have
// their own account; every other filter makes one image like its source.
void FilterRunImages(int row, int w, int h, unsigned bits, const FILTERPARAM *param, FILTERIMAGES *run);

// FILTERSIZE_OK when the row's filter may run on the source with the record holding at most available
// bytes at once, else why not (FILTERSIZE_EMPTY also for a source that cannot be read).
int FilterRunRefusal(int row, HDIB source, const FILTERPARAM *param, uint64_t available);

// The string-table id of what the user is told when the row's filter refuses to run on the source with the
// record and the memory the program can take now, or 0 when it may run.
int FilterRefusalMessage(int row, HDIB source, const FILTERPARAM *param);
