// Resource ids of the paint program: controls of the shared dialogs, bitmaps and string-table entries.
// Included by the resource script and by the code.
#ifndef TINTRA_RESOURCE_H
#define TINTRA_RESOURCE_H

// Message, question and warning boxes.
#define IDC_HELPBUTTON 9
#define IDC_MESSAGETEXT 101
#define IDC_SHOWAGAIN 102

// The open dialog's child template "CommonOpenFileNameEx": the placeholder of the system's controls, the
// preview pane, its check box and the file information.
#define IDC_OPENPLACEHOLDER 1119   // the system's stc32
#define IDC_OPENPREVIEW 1500
#define IDC_OPENPREVIEWSHOW 1501
#define IDC_OPENPREVIEWINFO 1502

// Cursors of the painting tools, 32 x 32 in two colours (drawn by mkcursors.py).
#define IDC_CURSOR_EYEDROPPER 6002
#define IDC_CURSOR_MOVE 6003       // over a floating selection
#define IDC_CURSOR_SELECT 6008
#define IDC_CURSOR_BUCKET 6009
#define IDC_CURSOR_TEXT 6010
#define IDC_CURSOR_ELLIPSE 6011
#define IDC_CURSOR_RECTANGLE 6012
#define IDC_CURSOR_LINE 6013
#define IDC_CURSOR_ZOOM 6014
#define IDC_CURSOR_AIRBRUSH 6015
#define IDC_CURSOR_BRUSH 6016
#define IDC_CURSOR_ERASER 6017
#define IDC_CURSOR_PEN 6018
#define IDC_CURSOR_REPLACER 6019
#define IDC_CURSOR_REPLACING 6020  // the colour replacer while pressed
#define IDC_CURSOR_SPRAYCAN 6021
#define IDC_CURSOR_LASSO 6022
#define IDC_CURSOR_WAND 6023
#define IDC_CURSOR_POLYGON 6024
#define IDC_CURSOR_LOCALUNDO 6025

// Bitmaps.
#define IDB_DEFAULTTILE 6402       // default matrix tile, 120 x 120, 24 bits
#define IDB_ANCHORS 7101           // glyph strip: the five anchors of the attributes dialog
#define IDB_TEXTSTYLE 7102         // glyph strip: bold, italic, underline, left, centre, right
#define IDB_SHADOWDIRECTIONS 7104  // glyph strip: the eight shadow directions
#define IDB_ROTATEDIRECTIONS 8601  // glyph strip: the two rotation directions of the filter dialog
#define IDB_BARBUTTONS 9981        // strip of the built-in bar buttons, 22-pixel cells
#define IDB_TOOLBUTTONS 9982       // strip of the built-in tool-box buttons, 20-pixel cells, in tool order

// The About box, the credits and the hidden screen, and the system information picture.
#define IDD_ABOUT 9990
#define IDD_CREDITS 5003
#define IDD_SECRETSCREEN 5002
#define IDB_ABOUT 9001             // About box background, 680 x 510, 24 bits
#define IDB_ABOUT8 9002            // the same in 8 bits, for displays of 256 colours
#define IDB_SECRETPICTURE 5002     // the hidden screen's picture, 254 x 260, 24 bits
#define IDR_SECRETSOUND 12         // the hidden screen's sound, RCDATA: a RIFF WAVE
#define IDB_SYSINFO 1092           // system information picture over its mask

// Theme chooser.
#define IDD_CHOOSETHEME 10096
#define IDC_THEMELIST 101
#define IDC_THEMECONFIGURE 102

// Strings.
#define IDS_READERROR 3
#define IDS_MEMORYERROR 6
#define IDS_WRITEERROR 11
#define IDS_RESOURCEERROR 14
#define IDS_UNTITLED 103
#define IDS_BLOCKERROR 120
#define IDS_UNTITLEDNAME 122
#define IDS_NOTSAVED 148
#define IDS_CLASSERROR 223
#define IDS_TITLE 224
#define IDS_TASKERROR 226
#define IDS_LOGONOTICE 227
#define IDS_TIPERROR 228
#define IDS_PERCENT 230
#define IDS_DRIVERCOLOURS 243
#define IDS_NODRIVERSPAGE 247
#define IDS_UNDOERROR 255
#define IDS_MANUALERROR 306
#define IDS_MANUALWARNING 307
#define IDS_TYPEERROR 318
#define IDS_CLIPBOARDERROR 319
#define IDS_BACKUPERROR 320
#define IDS_NOUNDOIMAGE 322
#define IDS_MAGNIFICATION 323
#define IDS_TEXTUREADDERROR 324
#define IDS_TEXTUREREADONLY 325
#define IDS_TEXTUREIMPORTERROR 326
#define IDS_TEXTUREDELETE 327
#define IDS_TEXTUREPRIMARY 328
#define IDS_TILETOOLARGE 329
#define IDS_TILEADDERROR 330
#define IDS_MATRIXLOADERROR 331
#define IDS_MATRIXELEMENTERROR 332
#define IDS_MATRIXDELETE 333
#define IDS_MATRIXPRIMARY 334
#define IDS_MATRIXREADONLY 335
#define IDS_GROUPCHANGED 336
#define IDS_GROUPNOTSHOWN 337
#define IDS_BUTTONTIPS 1651         // + the bar button's command id
#define IDS_CREDITS 3000            // 3000 to 3003, joined
#define IDS_IMAGETYPES 3500         // + image type 0 to 3
#define IDS_TOOLNAMES 3900          // + tool number 0 to 17

#endif
