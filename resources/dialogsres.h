// Resource ids of the document and image dialogs: new image, attributes, conversions, the palette and grey
// pickers, grid and printing. Numeric fields pair edit box N with up-down N + SPIN_ID_OFFSET.
#ifndef TINTRA_DIALOGSRES_H
#define TINTRA_DIALOGSRES_H

// The up-down of edit box N (as fills/numericfield.h says).
#define SPIN_ID_OFFSET 10000

// "NewFileBox".
#define IDC_NEWTYPE 101
#define IDC_NEWWIDTH 102
#define IDC_NEWDEPTH 103
#define IDC_NEWBACKGROUND 104

// "ImageAttributesBox"; the anchors are IDC_ANCHOR + 0 (upper left) to + 4 (centre).
#define IDC_ATTRWIDTH 101
#define IDC_ATTRDEPTH 102
#define IDC_ATTRCOLOURS 108
#define IDC_ANCHOR 200

// "ConvertToMonoBox" and "ConvertToPaletteBox": the strategies are radio buttons IDC_STRATEGY + 0 ...
#define IDC_STRATEGY 101
#define IDC_MONOPREVIEW 104
#define IDC_MONOBRIGHTNESS 105
#define IDC_MONOCONTRAST 106
#define IDC_PALETTEPREVIEW 110

// "PaletteColourSelectBox": the tiles are IDC_PALETTETILE + index.
#define IDC_PALETTEFRAME 101
#define IDC_PALETTETILE 102
#define IDC_PALETTEINFO 100 // below the tiles: a tile id never names it

// "GreySelectBox".
#define IDC_GREYSELECTOR 101
#define IDC_GREYLEVEL 102

// "GridBox".
#define IDC_GRIDHORIZONTAL 101
#define IDC_GRIDVERTICAL 102
#define IDC_GRIDACTIVE 103
#define IDC_GRIDVISIBLE 104

// Strings.
#define IDS_PALETTEINFO 3610
#define IDS_PRINTING 3611

#endif
