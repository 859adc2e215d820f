// Refusals before a run: a filter whose result's size comes from its parameters (Resize, Tile, Jigsaw's
// pattern) does not run when that size has no pixels or cannot be held, and the filter dialog says why
// instead of reporting a memory error.
#pragma once
#include "dib.h"
#include "filterparam.h"

// The string-table id of what the user is told when the row's filter refuses to run on the source with the
// record, or 0 when it may run.
int FilterRefusalMessage(int row, HDIB source, const FILTERPARAM *param);
