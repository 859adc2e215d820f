// The tool settings window as data: its controls, the controls of each tool and what each one edits.
#include "settingsrows.h"
#include <iterator>
#include "blockset.h"

// clang-format off
const int32_t settingstable[TOOL_COUNT][SETTINGS_ROW_LENGTH] = {
    /* rectangle selector */ {10, 11, 12, 13, 15, 19, 10015, 16, 20, 10016, 17, 21, 10017, 18, 22, 10018, 23, 25, 26, 27, 24, 28},
    /* irregular selector */ {10, 11, 12, 13, 15, 19, 10015, 16, 20, 10016, 17, 21, 10017, 18, 22, 10018, 23, 25, 26, 27, 24, 28},
    /* magic wand */         {10, 11, 12, 13, 15, 19, 10015, 16, 20, 10016, 17, 21, 10017, 18, 22, 10018, 23, 24},
    /* colour replacer */    {10, 11, 12, 13, 15, 19, 10015, 16, 20, 10016, 17, 21, 10017, 18, 22, 10018, 23, 24,
                              113, 10113, 114, 115, 116, 117, 118, 119},
    /* eraser */             {10, 11, 12, 13, 89, 90, 91, 93, 94, 95, 96, 10096, 97, 92, 98, 99, 100},
    /* eyedropper */         {9, 40},
    /* zoom */               {9, 63},
    /* pen */                {10, 11, 12, 13, 101, 102, 103, 104, 105, 10105, 106, 107, 108, 109, 110, 111, 112},
    /* soft brush */         {10, 11, 12, 13, 64, 65, 66, 67, 68, 69, 70, 10070, 72, 73, 74, 75, 76},
    /* spray can */          {10, 11, 12, 13, 120, 10120, 121, 122, 123, 124, 125},
    /* airbrush */           {10, 11, 12, 13, 80, 81, 82, 84, 10084, 85, 83, 86, 87, 88, 77, 78, 79},
    /* line */               {10, 11, 12, 13, 39, 45, 10045, 46, 53, 54, 55, 56, 62},
    /* rectangle */          {10, 11, 12, 13, 39, 41, 42, 43, 44, 45, 10045, 46, 48, 60, 139},
    /* ellipse */            {10, 11, 12, 13, 39, 41, 42, 43, 44, 45, 10045, 46, 47, 61, 139},
    /* polygon */            {10, 11, 12, 13, 39, 45, 10045, 46, 138, 41, 42, 43, 44, 62, 139},
    /* flood fill */         {10, 11, 12, 13, 39, 15, 19, 10015, 16, 20, 10016, 17, 21, 10017, 18, 22, 10018, 23, 24},
    /* text */               {10, 11, 12, 13, 29, 30, 31, 10031, 32, 33, 34, 35, 36, 37, 38, 39, 49, 10049, 50, 51, 10051,
                              52, 139},
    /* selective undo */     {10, 11, 12, 13, 126, 127, 128, 129, 130, 131, 132, 10132, 133, 137, 134, 135, 136},
};

// Each kind pairs a window class name with the style and extended style its controls are made
// with; only the group box carries WS_EX_TRANSPARENT.
const SETTINGSKINDROW settingskinds[SETTINGSKIND_COUNT] = {
    {KIND_LABEL, "static", 0x50000000, 0},
    {KIND_RIGHTLABEL, "static", 0x50000002, 0},
    {KIND_CENTREDLABEL, "static", 0x50000001, 0},
    {KIND_VALUELABEL, "static", 0x50801001, 0},        // centred, sunken, bordered
    {KIND_NUMBER, "edit", 0x50800000, 0},              // bordered
    {KIND_SPIN, "msctls_updown32", 0x50000012, 0},     // automatic buddy, writes its position there
    {KIND_SLIDER, "msctls_trackbar32", 0x50000047, 0}, // vertical, ticks on the left, automatic ticks, fixed thumb
    {KIND_GROUP, "button", 0x50000007, WS_EX_TRANSPARENT},
    {KIND_FIRSTRADIO, "button", 0x50020009, 0},        // automatic radio button starting a group
    {KIND_RADIO, "button", 0x50000009, 0},
    {KIND_CHECK, "button", 0x50000003, 0},
    {KIND_DRAWN, "button", 0x5000030b, 0},             // owner-drawn
    {KIND_FONTLIST, "combobox", 0x50200B03, 0},        // sorted drop-down list with strings and a scroll bar
};

// The eyedropper's help text, shown by label 40 in the eyedropper's row of settingstable beside
// label 9; the doubled line break leaves an empty line between the two paragraphs.
static const char EyedropperHelp[] =
    "Left click to choose the paint color. Right click to choose the fill color. Click on your middle mouse "
    "button or mouse wheel to choose the paper color.\r\n\r\nIf your mouse lacks a middle button or a wheel, "
    "hold down the Shift key and left-click to choose the paper color.";
// The zoom tool's help text, shown by label 63 in the zoom row the same way.
static const char ZoomHelp[] =
    "Left click to zoom in. Right click to zoom out. Click on your middle mouse button or mouse wheel to zoom "
    "to 100 percent.\r\n\r\nIf your mouse lacks a middle button or a wheel, hold down the Shift key and "
    "left-click to zoom to 100 percent.";

// Every control the settings window can hold: id, kind, text, then left, top, width and height.
// Controls of different tools may share a place, as 47, 48, 53 and 138 do, because no row of
// settingstable lists two of them. A spin's id is its number box's id plus 10000, and its text
// holds three comma-separated numbers. A value label such as 11 is the one a slider row names, 11
// for slider 10.
const SETTINGSCONTROL settingscontrols[] = {
    {9, KIND_LABEL, "There are no settings for this tool", 8, 8, 244, 12},
    {10, KIND_SLIDER, "", 8, 20, 36, 104},
    {11, KIND_VALUELABEL, "0", 8, 140, 36, 16},
    {12, KIND_CENTREDLABEL, "Trans.", 8, 8, 36, 12},
    {13, KIND_CENTREDLABEL, "Opaque", 8, 124, 36, 12},
    {24, KIND_GROUP, "Color tolerance", 52, 32, 106, 124},
    {19, KIND_RIGHTLABEL, "Red:", 68, 50, 32, 12},
    {15, KIND_NUMBER, "0", 104, 48, 30, 18},
    {10015, KIND_SPIN, "0,255,16", 134, 48, 8, 18},
    {20, KIND_RIGHTLABEL, "Green:", 68, 70, 32, 12},
    {16, KIND_NUMBER, "0", 104, 68, 30, 18},
    {10016, KIND_SPIN, "0,255,16", 134, 68, 8, 18},
    {21, KIND_RIGHTLABEL, "Blue:", 68, 90, 32, 12},
    {17, KIND_NUMBER, "0", 104, 88, 30, 18},
    {10017, KIND_SPIN, "0,255,16", 134, 88, 8, 18},
    {22, KIND_RIGHTLABEL, "Value:", 68, 110, 32, 12},
    {18, KIND_NUMBER, "0", 104, 108, 30, 18},
    {10018, KIND_SPIN, "0,255,16", 134, 108, 8, 18},
    {23, KIND_CHECK, "Identical", 68, 130, 72, 12},
    {28, KIND_GROUP, "Transparency", 162, 8, 88, 66},
    {25, KIND_FIRSTRADIO, "None", 170, 24, 68, 12},
    {26, KIND_RADIO, "Exact", 170, 38, 68, 12},
    {27, KIND_RADIO, "Tolerance", 170, 52, 68, 12},
    {29, KIND_DRAWN, "", 60, 28, 184, 80},
    {30, KIND_FONTLIST, "", 60, 112, 184, 120}, // its height is FontListSize, at least 120
    {32, KIND_RIGHTLABEL, "Size:", 60, 140, 24, 12},
    {31, KIND_NUMBER, "0", 86, 138, 30, 18},
    {10031, KIND_SPIN, "4,288,24", 116, 138, 8, 18},
    {33, KIND_DRAWN, "", 132, 138, 18, 18},
    {34, KIND_DRAWN, "", 150, 138, 18, 18},
    {35, KIND_DRAWN, "", 168, 138, 18, 18},
    {36, KIND_DRAWN, "", 190, 138, 18, 18},
    {37, KIND_DRAWN, "", 208, 138, 18, 18},
    {38, KIND_DRAWN, "", 226, 138, 18, 18},
    {39, KIND_CHECK, "Antialias", 60, 10, 64, 12},
    {50, KIND_RIGHTLABEL, "Char %:", 82, 164, 38, 12},
    {49, KIND_NUMBER, "0", 122, 162, 27, 18},
    {10049, KIND_SPIN, "50,200,100", 149, 162, 8, 18},
    {52, KIND_RIGHTLABEL, "Line %:", 175, 164, 38, 12},
    {51, KIND_NUMBER, "0", 215, 162, 27, 18},
    {10051, KIND_SPIN, "50,200,100", 242, 162, 8, 18},
    {40, KIND_LABEL, EyedropperHelp, 8, 32, 244, 100},
    {63, KIND_LABEL, ZoomHelp, 8, 32, 244, 100},
    {41, KIND_GROUP, "Fill", 52, 26, 96, 66},
    {42, KIND_FIRSTRADIO, "Hollow", 56, 40, 88, 12},
    {43, KIND_RADIO, "Fill color", 56, 54, 88, 12},
    {44, KIND_RADIO, "Paper color", 56, 68, 88, 12},
    {46, KIND_RIGHTLABEL, "Thickness:", 56, 102, 50, 12},
    {45, KIND_NUMBER, "0", 110, 100, 24, 18},
    {10045, KIND_SPIN, "0,64,1", 134, 100, 8, 18},
    {47, KIND_DRAWN, "", 156, 8, 96, 96},
    {48, KIND_DRAWN, "", 156, 8, 96, 96},
    {53, KIND_DRAWN, "", 156, 8, 96, 96},
    {138, KIND_DRAWN, "", 156, 8, 96, 96},
    {54, KIND_GROUP, "Line caps", 52, 26, 96, 52},
    {55, KIND_FIRSTRADIO, "Round", 56, 44, 88, 12},
    {56, KIND_RADIO, "Flat", 56, 58, 88, 12},
    {60, KIND_LABEL, "Hold down the Ctrl key to draw a perfect square.", 56, 122, 188, 40},
    {61, KIND_LABEL, "Hold down the Ctrl key to draw a perfect circle.", 56, 122, 188, 40},
    {62, KIND_LABEL, "Hold down the Ctrl key to constrain the tool to horizontal, vertical and diagonal lines.", 56, 122, 188, 40},
    {67, KIND_GROUP, "Type", 176, 130, 76, 48},
    {68, KIND_FIRSTRADIO, "Hard", 188, 146, 60, 12},
    {69, KIND_RADIO, "Soft", 188, 160, 60, 12},
    {64, KIND_GROUP, "Shape", 92, 130, 76, 48},
    {65, KIND_FIRSTRADIO, "Round", 104, 146, 60, 12},
    {66, KIND_RADIO, "Square", 104, 160, 60, 12},
    {73, KIND_DRAWN, "", 156, 8, 96, 96},
    {72, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {70, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10070, KIND_SPIN, "4,64,16", 238, 110, 8, 18},
    {74, KIND_SLIDER, "", 52, 20, 36, 90},
    {76, KIND_VALUELABEL, "0", 52, 110, 36, 16},
    {75, KIND_CENTREDLABEL, "Soft", 52, 8, 36, 12},
    {77, KIND_SLIDER, "", 96, 20, 36, 90},
    {79, KIND_VALUELABEL, "0", 96, 110, 36, 16},
    {78, KIND_CENTREDLABEL, "Flow", 96, 8, 36, 12},
    {80, KIND_GROUP, "Shape", 92, 130, 76, 48},
    {81, KIND_FIRSTRADIO, "Round", 104, 146, 60, 12},
    {82, KIND_RADIO, "Square", 104, 160, 60, 12},
    {83, KIND_DRAWN, "", 156, 8, 96, 96},
    {85, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {84, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10084, KIND_SPIN, "4,64,16", 238, 110, 8, 18},
    {86, KIND_SLIDER, "", 52, 20, 36, 90},
    {88, KIND_VALUELABEL, "0", 52, 110, 36, 16},
    {87, KIND_CENTREDLABEL, "Soft", 52, 8, 36, 12},
    {89, KIND_GROUP, "Shape", 92, 130, 76, 48},
    {90, KIND_FIRSTRADIO, "Round", 104, 146, 60, 12},
    {91, KIND_RADIO, "Square", 104, 160, 60, 12},
    {93, KIND_GROUP, "Type", 176, 130, 76, 48},
    {94, KIND_FIRSTRADIO, "Hard", 188, 146, 60, 12},
    {95, KIND_RADIO, "Soft", 188, 160, 60, 12},
    {92, KIND_DRAWN, "", 156, 8, 96, 96},
    {97, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {96, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10096, KIND_SPIN, "4,64,16", 238, 110, 8, 18},
    {98, KIND_SLIDER, "", 52, 20, 36, 90},
    {100, KIND_VALUELABEL, "0", 52, 110, 36, 16},
    {99, KIND_CENTREDLABEL, "Soft", 52, 8, 36, 12},
    {101, KIND_DRAWN, "", 156, 8, 96, 96},
    {102, KIND_GROUP, "Shape", 92, 130, 76, 48},
    {103, KIND_FIRSTRADIO, "Round", 104, 146, 60, 12},
    {104, KIND_RADIO, "Square", 104, 160, 60, 12},
    {106, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {105, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10105, KIND_SPIN, "1,64,16", 238, 110, 8, 18},
    {107, KIND_SLIDER, "", 52, 20, 36, 90},
    {109, KIND_VALUELABEL, "0", 52, 110, 36, 16},
    {108, KIND_CENTREDLABEL, "Angle", 52, 8, 36, 12},
    {110, KIND_SLIDER, "", 96, 20, 36, 90},
    {112, KIND_VALUELABEL, "0", 96, 110, 36, 16},
    {111, KIND_CENTREDLABEL, "Flat", 96, 8, 36, 12},
    {114, KIND_RIGHTLABEL, "Size:", 182, 164, 24, 12},
    {113, KIND_NUMBER, "0", 208, 162, 30, 18},
    {10113, KIND_SPIN, "16,64,32", 238, 162, 8, 18},
    {117, KIND_GROUP, "Match", 162, 8, 84, 52},
    {115, KIND_FIRSTRADIO, "Exact", 170, 24, 68, 12},
    {116, KIND_RADIO, "Tolerance", 170, 38, 68, 12},
    {118, KIND_DRAWN, "", 162, 64, 84, 92},
    {119, KIND_LABEL, "Replace pixels of the paper color with the paint color.", 8, 158, 146, 26},
    {121, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {120, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10120, KIND_SPIN, "16,64,32", 238, 110, 8, 18},
    {122, KIND_DRAWN, "", 156, 8, 96, 96},
    {123, KIND_SLIDER, "", 96, 20, 36, 90},
    {125, KIND_VALUELABEL, "0", 96, 110, 36, 16},
    {124, KIND_CENTREDLABEL, "Flow", 96, 8, 36, 12},
    {129, KIND_GROUP, "Type", 176, 130, 76, 48},
    {130, KIND_FIRSTRADIO, "Hard", 188, 146, 60, 12},
    {131, KIND_RADIO, "Soft", 188, 160, 60, 12},
    {126, KIND_GROUP, "Shape", 92, 130, 76, 48},
    {127, KIND_FIRSTRADIO, "Round", 104, 146, 60, 12},
    {128, KIND_RADIO, "Square", 104, 160, 60, 12},
    {137, KIND_DRAWN, "", 156, 8, 96, 96},
    {133, KIND_RIGHTLABEL, "Size:", 182, 112, 24, 12},
    {132, KIND_NUMBER, "0", 208, 110, 30, 18},
    {10132, KIND_SPIN, "4,64,16", 238, 110, 8, 18},
    {134, KIND_SLIDER, "", 52, 20, 36, 90},
    {136, KIND_VALUELABEL, "0", 52, 110, 36, 16},
    {135, KIND_CENTREDLABEL, "Soft", 52, 8, 36, 12},
    {139, KIND_CHECK, "Shadow", 8, 165, 56, 12},
};
// Taken from the array itself, so adding a control needs no other edit.
const int SETTINGSCONTROL_COUNT = (int)std::size(settingscontrols);

// Row makers: F is the field, then the control's range or value, label, redraws and notice.
#define F(field) offsetof(BLOCKSET, field)
// Number box row: the field's byte offset, its range lo..hi, zero tick, label and bias, no
// fallback, then the controls to redraw, the erase flag and the notice.
#define NUMBER(control, field, lo, hi, redraw, erase, notice) \
  {control, EDIT_NUMBER, F(field), lo, hi, 0, 0, 0, false, redraw, erase, notice, false}
// Slider row: tick spacing, the id of the label showing its value and a bias come after the range;
// erase is always false.
#define SLIDER(control, field, lo, hi, tick, label, bias, redraw, notice) \
  {control, EDIT_SLIDER, F(field), lo, hi, tick, label, bias, false, redraw, false, notice, false}
// Check box row: range 0..1, nothing redrawn and no notice.
#define CHECK(control, field) {control, EDIT_CHECK, F(field), 0, 1, 0, 0, 0, false, {}, false, NOTICE_NONE, false}
// Choice row: Minimum and Maximum both hold the choice's value, so ClampSetting turns any value
// into it and ChoiceShown compares the field with Minimum. Fallback marks the one choice shown
// when the field matches no choice of its group.
#define CHOICE(control, field, value, fallback, redraw, erase, notice) \
  {control, EDIT_CHOICE, F(field), value, value, 0, 0, 0, fallback, redraw, erase, notice, false}
// The controls to repaint, as a brace list: REDRAW(33, 29) gives {33, 29}.
#define REDRAW(...) {__VA_ARGS__}
// No controls to repaint.
#define NONE {}

// Rows of one control must sit next to each other, since FindSettingRows counts only the run that
// starts at the first match. Control 18 has three rows, so the Value box writes all three
// tolerances at once. Rows 33 to 38 are written out because their last field is true, which no
// macro sets.
const SETTINGROW settingrows[] = {
    SLIDER(10, Opacity, 0, 255, 16, 11, 1, NONE, NOTICE_BRUSH),
    NUMBER(15, RedTolerance, 0, 255, NONE, false, NOTICE_NONE),
    NUMBER(16, GreenTolerance, 0, 255, NONE, false, NOTICE_NONE),
    NUMBER(17, BlueTolerance, 0, 255, NONE, false, NOTICE_NONE),
    NUMBER(18, RedTolerance, 0, 255, NONE, false, NOTICE_NONE),
    NUMBER(18, GreenTolerance, 0, 255, NONE, false, NOTICE_NONE),
    NUMBER(18, BlueTolerance, 0, 255, NONE, false, NOTICE_NONE),
    CHOICE(25, FragmentPasteMode, 0, true, NONE, false, NOTICE_NONE),
    CHOICE(26, FragmentPasteMode, 1, false, NONE, false, NOTICE_NONE),
    CHOICE(27, FragmentPasteMode, 2, false, NONE, false, NOTICE_NONE),
    NUMBER(31, TextFontSize, 4, 288, REDRAW(29), true, NOTICE_FONT),
    {33, EDIT_FLIP, F(TextFontBold), 0, 1, 0, 0, 0, false, REDRAW(33, 29), true, NOTICE_FONT, true},
    {34, EDIT_FLIP, F(TextFontItal), 0, 1, 0, 0, 0, false, REDRAW(34, 29), true, NOTICE_FONT, true},
    {35, EDIT_FLIP, F(TextFontUnder), 0, 1, 0, 0, 0, false, REDRAW(35, 29), true, NOTICE_FONT, true},
    {36, EDIT_CHOICE, F(TextFontJust), 0, 0, 0, 0, 0, false, REDRAW(36, 37, 38, 29), true, NOTICE_FONT, true},
    {37, EDIT_CHOICE, F(TextFontJust), 1, 1, 0, 0, 0, false, REDRAW(36, 37, 38, 29), true, NOTICE_FONT, true},
    {38, EDIT_CHOICE, F(TextFontJust), 2, 2, 0, 0, 0, false, REDRAW(36, 37, 38, 29), true, NOTICE_FONT, true},
    CHECK(39, Antialias),
    CHOICE(42, SolidFillMode, 1, false, REDRAW(47, 48, 138), true, NOTICE_NONE),
    CHOICE(43, SolidFillMode, 0, true, REDRAW(47, 48, 138), true, NOTICE_NONE),
    CHOICE(44, SolidFillMode, 2, false, REDRAW(47, 48, 138), true, NOTICE_NONE),
    NUMBER(45, LineThickness, 0, 64, REDRAW(47, 48, 53, 138), true, NOTICE_NONE),
    NUMBER(49, TextFontCharacterSpace, 50, 200, NONE, false, NOTICE_FONT),
    NUMBER(51, TextFontLineSpace, 50, 200, NONE, false, NOTICE_FONT),
    CHOICE(55, LineCap, 0, false, REDRAW(53), true, NOTICE_NONE),
    CHOICE(56, LineCap, 0x2200, true, REDRAW(53), true, NOTICE_NONE), // flat ends, mitred joins
    CHOICE(65, BrushShape, 0, true, REDRAW(73), false, NOTICE_BRUSH),
    CHOICE(66, BrushShape, 1, false, REDRAW(73), false, NOTICE_BRUSH),
    CHOICE(68, BrushType, 1, false, REDRAW(73), false, NOTICE_BRUSH),
    CHOICE(69, BrushType, 0, true, REDRAW(73), false, NOTICE_BRUSH),
    NUMBER(70, BrushThickness, 4, 64, REDRAW(73), false, NOTICE_BRUSH),
    SLIDER(74, BrushSoftness, 1, 100, 9, 76, 0, REDRAW(73), NOTICE_BRUSH),
    SLIDER(77, AirBrushFlow, 1, 100, 9, 79, 0, REDRAW(83), NOTICE_BRUSH),
    CHOICE(81, AirBrushShape, 0, true, REDRAW(83), false, NOTICE_BRUSH),
    CHOICE(82, AirBrushShape, 1, false, REDRAW(83), false, NOTICE_BRUSH),
    NUMBER(84, AirBrushThickness, 4, 64, REDRAW(83), false, NOTICE_BRUSH),
    SLIDER(86, AirBrushSoftness, 1, 100, 9, 88, 0, REDRAW(83), NOTICE_BRUSH),
    CHOICE(90, EraserBrushShape, 0, true, REDRAW(92), false, NOTICE_BRUSH),
    CHOICE(91, EraserBrushShape, 1, false, REDRAW(92), false, NOTICE_BRUSH),
    CHOICE(94, EraserBrushType, 1, false, REDRAW(92), false, NOTICE_BRUSH),
    CHOICE(95, EraserBrushType, 0, true, REDRAW(92), false, NOTICE_BRUSH),
    NUMBER(96, EraserBrushThickness, 4, 64, REDRAW(92), false, NOTICE_BRUSH),
    SLIDER(98, EraserBrushSoftness, 1, 100, 9, 100, 0, REDRAW(92), NOTICE_BRUSH),
    CHOICE(103, HardBrushShape, 0, true, REDRAW(101), false, NOTICE_BRUSH),
    CHOICE(104, HardBrushShape, 1, false, REDRAW(101), false, NOTICE_BRUSH),
    NUMBER(105, HardBrushThickness, 1, 64, REDRAW(101), false, NOTICE_BRUSH),
    SLIDER(107, HardBrushAngle, 0, 360, 36, 109, 0, REDRAW(101), NOTICE_BRUSH),
    SLIDER(110, HardBrushFlat, 0, 60, 6, 112, 0, REDRAW(101), NOTICE_BRUSH),
    NUMBER(113, ReplacerSize, 4, 64, REDRAW(118), false, NOTICE_BRUSH),
    CHOICE(115, MatchType, 0, true, NONE, false, NOTICE_NONE),
    CHOICE(116, MatchType, 1, false, NONE, false, NOTICE_NONE),
    NUMBER(120, SpraycanThickness, 16, 64, REDRAW(122), false, NOTICE_BRUSH),
    SLIDER(123, SpraycanFlow, 1, 15, 1, 125, 0, REDRAW(122), NOTICE_BRUSH),
    CHOICE(127, UndoShape, 0, true, REDRAW(137), false, NOTICE_BRUSH),
    CHOICE(128, UndoShape, 1, false, REDRAW(137), false, NOTICE_BRUSH),
    CHOICE(130, UndoType, 1, false, REDRAW(137), false, NOTICE_BRUSH),
    CHOICE(131, UndoType, 0, true, REDRAW(137), false, NOTICE_BRUSH),
    NUMBER(132, UndoThickness, 4, 64, REDRAW(137), false, NOTICE_BRUSH),
    SLIDER(134, UndoSoftness, 1, 100, 9, 136, 0, REDRAW(137), NOTICE_BRUSH),
    CHECK(139, Shadow.On),
};
// Taken from the array, as for the controls.
const int SETTINGROW_COUNT = (int)std::size(settingrows);
#undef F
#undef NUMBER
#undef SLIDER
#undef CHECK
#undef CHOICE
#undef REDRAW
#undef NONE
// clang-format on

const SETTINGSCONTROL *FindSettingsControl(int id)
{
  // Linear search; the first control with this id wins.
  for (const SETTINGSCONTROL &c : settingscontrols)
    if (c.Id == id) return &c;
  // Unknown ids give null, so callers must check.
  return nullptr;
}

// A tool's row lists the ids it shows. Slots after its last id are zero, because an aggregate with
// fewer initializers than elements fills the rest with zero.
bool ToolShowsControl(int tool, int id)
{
  // Id 0 is refused so the zero padding never counts as a match; a tool outside 0..TOOL_COUNT-1
  // gives false instead of reading past the table.
  if (tool < 0 || tool >= TOOL_COUNT || id == 0) return false;
  // Walks at most SETTINGS_ROW_LENGTH slots, so a full row with no zero ends here too.
  for (int32_t shown : settingstable[tool]) {
    // The first zero ends the list; no id after it is looked at.
    if (shown == 0) return false;
    // The order of ids in the row does not matter here.
    if (shown == id) return true;
  }
  // Reached when a full row holds no match.
  return false;
}

// Gives the first row of the control and, through count, the length of its run; null with count 0
// when the control has no row. For control 18 it gives the RedTolerance row with count 3.
const SETTINGROW *FindSettingRows(int control, int *count)
{
  *count = 0;
  // Scans from the start, so the first match found is the run's first row.
  for (int i = 0; i < SETTINGROW_COUNT; i++) {
    // Rows of other controls are skipped.
    if (settingrows[i].Control != control) continue;
    // Counts this row and every next row with the same control, stopping at the table's end.
    int n = 1;
    while (i + n < SETTINGROW_COUNT && settingrows[i + n].Control == control) n++;
    *count = n;
    // Only the first run is returned; a later row of the same control, apart from it, would be
    // unseen.
    return &settingrows[i];
  }
  // No row names this control.
  return nullptr;
}

// Keeps a value inside the row's range: with 4..64, 2 gives 4, 70 gives 64 and 30 stays 30.
int32_t ClampSetting(const SETTINGROW &row, int32_t value)
{
  // Checked first, so a value below Minimum gives Minimum.
  if (value < row.Minimum) return row.Minimum;
  // A value above the range gives Maximum.
  if (value > row.Maximum) return row.Maximum;
  // Inside the range, the value is kept.
  return value;
}

// Reads a box's text as a number within the row's range.
int32_t ReadSettingNumber(const char *text, const SETTINGROW &row)
{
  // Leading spaces and tabs are skipped.
  const char *p = text;
  while (*p == ' ' || *p == '\t') p++;
  // Kept unsigned so a long run of digits cannot turn negative.
  uint32_t value = 0;
  // Reading stops at the first non-digit: "  300px" reads 300, and empty text, a minus sign or
  // letters read 0, which the clamp lifts to Minimum.
  for (; *p >= '0' && *p <= '9'; p++) {
    // The digit's value, 0 to 9.
    uint32_t digit = (uint32_t)(*p - '0');
    // Saturates: when value * 10 + digit would pass UINT32_MAX it becomes UINT32_MAX, and the same
    // test keeps it there for every further digit.
    value = value > (UINT32_MAX - digit) / 10 ? UINT32_MAX : value * 10 + digit;
  }
  // The upper bound is tested while still unsigned, since a value above INT32_MAX would turn
  // negative in the cast. For row 31 (4..288), "300" gives 288 and "2" gives 4.
  return value > (uint32_t)row.Maximum ? row.Maximum : ClampSetting(row, (int32_t)value);
}

// Field is an offsetof byte offset, so this points into the record itself; each field named in the
// table is read and written as an int32_t.
int32_t *SettingField(BLOCKSET *record, const SETTINGROW &row) { return (int32_t *)((BYTE *)record + row.Field); }

// The read-only form of SettingField, for const records.
static int32_t FieldOf(const BLOCKSET *record, const SETTINGROW &row)
{
  // Reads the int32_t at the row's byte offset.
  return *(const int32_t *)((const BYTE *)record + row.Field);
}

// Clamps, stores and returns the stored value, so the caller can show what was kept rather than
// what was typed.
int32_t StoreSetting(BLOCKSET *record, const SETTINGROW &row, int32_t value, bool updateDefaults)
{
  // A choice row turns any value into its own value here.
  value = ClampSetting(row, value);
  *SettingField(record, row) = value;
  // With updateDefaults, the default registered for this field offset is looked up; a field with
  // none changes only in the record.
  const RECORDDEFAULT *d = updateDefaults ? FindRecordDefault(row.Field) : nullptr;
  // The default takes the clamped value, the same one the record holds.
  if (d) *d->Default = value;
  // The value after clamping.
  return value;
}

// The value one control shows, as the mean of the fields its rows edit.
int32_t ShownSetting(const BLOCKSET *record, int control)
{
  // Set by FindSettingRows to the number of rows.
  int count;
  // All rows of the control, for a control that edits several fields.
  const SETTINGROW *rows = FindSettingRows(control, &count);
  // An unknown control shows 0; past this point count is at least 1, so the division cannot be by
  // zero.
  if (!rows) return 0;
  // Summed in 64 bits so several int32_t fields cannot overflow.
  int64_t sum = 0;
  // Adds every field the control edits.
  for (int i = 0; i < count; i++) sum += FieldOf(record, rows[i]);
  // Integer division drops the remainder: tolerances 10, 20 and 31 show as 61 / 3 = 20.
  return (int32_t)(sum / count);
}

// Whether a choice control appears checked. With SolidFillMode choices 42 (1), 43 (0, fallback)
// and 44 (2), a value of 2 checks only 44, while a value of 7 checks only 43.
bool ChoiceShown(const BLOCKSET *record, const SETTINGROW &row)
{
  // The field this choice's group shares.
  const int32_t value = FieldOf(record, row);
  // The field holds exactly this row's value.
  if (value == row.Minimum) return true;
  // A choice without fallback is shown only on an exact match.
  if (!row.Fallback) return false;
  // The fallback is shown when no choice of its group (the rows of its field) holds the value.
  for (const SETTINGROW &other : settingrows)
    if (other.Edit == EDIT_CHOICE && other.Field == row.Field && other.Minimum == value) return false;
  // No choice of the group holds the value, so the fallback row is the one shown.
  return true;
}
