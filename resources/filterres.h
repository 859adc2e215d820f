// Resource ids of the filter dialog: its own controls, the parameter controls the code names, the bitmaps.
#ifndef TINTRA_FILTERRES_H
#define TINTRA_FILTERRES_H

// The dialog's own controls (below IDC_FIRSTPARAMETER, never hidden).
#define IDC_FILTERHELP 9
#define IDC_BEFOREPANE 101
#define IDC_AFTERPANE 102
#define IDC_BEFOREMODE 103
#define IDC_AFTERMODE 104
#define IDC_BEFOREZOOM 105
#define IDC_AFTERZOOM 106
#define IDC_PREVIEW 107
#define IDC_BEFOREZOOMIN 108  // commands the panes send
#define IDC_BEFOREZOOMOUT 109
#define IDC_AFTERZOOMIN 110
#define IDC_AFTERZOOMOUT 111
#define IDC_FILTERLIST 112
#define IDC_REMEMBER 113
#define IDC_RESTOREDEFAULTS 114
#define IDC_APPLYTODUPLICATE 115
#define IDC_TRACK 117

// Parameter controls have ids from here on; those the code handles by name:
#define IDC_FIRSTPARAMETER 200
#define IDC_RESIZEWIDTH 258
#define IDC_RESIZEDEPTH 259
#define IDC_RESIZECONSTANT 260
#define IDC_RESIZEDEPTHCAPTION 263
#define IDC_ROTATEANGLE 264
#define IDC_ROTATERIGHT 265
#define IDC_ROTATERIGHTPICTURE 266
#define IDC_ROTATELEFT 267
#define IDC_ROTATELEFTPICTURE 268
#define IDC_CURLCOLOUR 368
#define IDC_RESIZEPIXELSWIDE 434
#define IDC_RESIZEPIXELSDEEP 435

// Bitmaps: the mode buttons' strip (zoom, pan), and the Jigsaw filter's relief pattern (676 x 476, 8 bits of
// grey levels, made by mkjigsaw.py).
#define IDB_FILTERMODES 7103
#define IDB_JIGSAW 7105

// Messages of a filter that refuses the size of the image it would make.
#define IDS_FILTERSIZEEMPTY 361
#define IDS_FILTERSIZETOOLARGE 362

// Cursors of the panes: zoom and pan.
#define IDC_ZOOMCURSOR 6014
#define IDC_PANCURSOR 6003

#endif
