// The request block of the anti-aliased drawing library TNTRWRPR, shared by the library and its callers.
//
// The caller zero-fills a whole WRAPPERPARAM (sizeof, 1000 bytes on 32-bit Windows), sets Command and the
// fields that command reads, and calls TNTRWRPR_proc. Rendering commands return a new 24-bit packed DIB in
// movable global memory that the caller frees with GlobalFree; the other commands return 1, or 0 on failure.
// On 64-bit Windows the handle and pointer fields are pointer-sized and the block is larger; the field order
// is the same.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// Commands (field Command).
enum {
  WRAPPER_INIT = 1,      // starts GDI+, writes Token; 1, or 0 when GDI+ cannot start
  WRAPPER_DEINIT = 2,    // stops GDI+ with Token; 1
  WRAPPER_LINE = 3,      // image, or 0
  WRAPPER_ELLIPSE = 4,   // image, or 0
  WRAPPER_RECTANGLE = 5, // image, or 0
  WRAPPER_POLYGON = 6,   // image, or 0
  WRAPPER_TEXT = 7,      // modes 0 and 1: 1; mode 2: image, or 0
  WRAPPER_GRADIENT = 8   // image, or 0
};

// Text modes (field TextMode).
enum { WRAPPER_TEXT_MEASURE = 0, WRAPPER_TEXT_DRAW = 1, WRAPPER_TEXT_RENDER = 2 };

// Gradient types (field GradientType); any other type renders black.
enum { GRADIENT_LINEAR = 0, GRADIENT_ELLIPTICAL = 1, GRADIENT_RECTANGULAR = 2 };

// The colour value meaning "none" in the shape commands.
#define WRAPPER_NOCOLOUR ((COLORREF)0xFFFFFFFF)

typedef struct WRAPPERPARAM {
  ULONG_PTR Token;             // GDI+ token: written by WRAPPER_INIT, read by WRAPPER_DEINIT
  HWND Window;                 // the caller's window; not read
  RECT Rect;                   // bounds of the figure (line, ellipse, rectangle, polygon)
  int32_t Command;             // WRAPPER_INIT ... WRAPPER_GRADIENT
  int32_t Reserved[2];         // zero
  int32_t MaskDepth;           // not read: results are always 24-bit
  int32_t Opacity;             // text mode 1: alpha of the text brush (low byte)
  BYTE Palette[768];           // 256 RGB triplets; not read
  int32_t Antialias;           // nonzero: smooth shapes, anti-aliased text in mode 2
  int32_t X1, Y1, X2, Y2;      // end points of a line, in any frame common to both
  int32_t LineWidth;           // pen width of a line
  int32_t LineCap;             // 0 round ends, any other value flat ends
  COLORREF LineColour;
  RECT ShapeRect;              // written by the shape commit; not read
  int32_t OutlineWidth;        // pen width of an ellipse or rectangle outline
  COLORREF FillColour;         // ellipse or rectangle fill, WRAPPER_NOCOLOUR for none
  COLORREF OutlineColour;      // ellipse or rectangle outline, WRAPPER_NOCOLOUR for none
  int32_t TextX, TextY;        // text origin in text mode 1
  int32_t TextWidth;           // measured text width, written by the library
  int32_t TextHeight;          // measured text height, written by the library
  int32_t FontSize;            // not read
  int32_t FontBold;            // not read
  int32_t FontItalic;          // not read
  int32_t FontUnderline;       // not read
  const char *FontName;        // not read
  const char *Text;            // zero-terminated ANSI text, at most 260 characters are used
  COLORREF TextColour;
  const LOGFONTA *LogFont;     // the text font, or null for the font selected into DC
  HDC DC;                      // device context the font is made for and mode 1 draws on
  int32_t TextMode;            // WRAPPER_TEXT_MEASURE, WRAPPER_TEXT_DRAW or WRAPPER_TEXT_RENDER
  int32_t PointCount;          // number of polygon points
  const POINT *Points;         // the polygon's points, in canvas coordinates
  RECT Reserved2;              // zero; the polygon commit keeps its rectangle here; not read
  int32_t PolygonOutlineWidth;
  COLORREF PolygonFillColour;    // WRAPPER_NOCOLOUR for none
  COLORREF PolygonOutlineColour; // WRAPPER_NOCOLOUR for none
  int32_t GradientWidth;
  int32_t GradientHeight;
  int32_t GradientType;        // GRADIENT_LINEAR, GRADIENT_ELLIPTICAL or GRADIENT_RECTANGULAR
  COLORREF GradientColour1;    // start colour (linear) or centre colour
  COLORREF GradientColour2;    // end colour (linear) or surround colour
  int32_t GradientAngle;       // degrees, linear gradients
  int32_t GradientDepth;       // not read: results are always 24-bit
  int32_t GradientCenterX;     // centre offset in percent of the half width
  int32_t GradientCenterY;     // centre offset in percent of the half height
} WRAPPERPARAM;

// The one export of TNTRWRPR.dll (ordinal 1, cdecl). The result is an HDIB for the rendering commands,
// so it is pointer-sized.
typedef INT_PTR(__cdecl *TNTRWRPRPROC)(WRAPPERPARAM *param);
#ifdef __cplusplus
extern "C"
#endif
    INT_PTR __cdecl TNTRWRPR_proc(WRAPPERPARAM *param);

// The block is an interface between two programs: every field keeps its place.
#define WRAPPER_AT(field, at) static_assert(offsetof(WRAPPERPARAM, field) == (at), "WRAPPERPARAM." #field)
#if defined(_WIN64)
WRAPPER_AT(Token, 0);
WRAPPER_AT(Window, 8);
WRAPPER_AT(Rect, 16);
WRAPPER_AT(Command, 32);
WRAPPER_AT(Reserved, 36);
WRAPPER_AT(MaskDepth, 44);
WRAPPER_AT(Opacity, 48);
WRAPPER_AT(Palette, 52);
WRAPPER_AT(Antialias, 820);
WRAPPER_AT(X1, 824);
WRAPPER_AT(Y1, 828);
WRAPPER_AT(X2, 832);
WRAPPER_AT(Y2, 836);
WRAPPER_AT(LineWidth, 840);
WRAPPER_AT(LineCap, 844);
WRAPPER_AT(LineColour, 848);
WRAPPER_AT(ShapeRect, 852);
WRAPPER_AT(OutlineWidth, 868);
WRAPPER_AT(FillColour, 872);
WRAPPER_AT(OutlineColour, 876);
WRAPPER_AT(TextX, 880);
WRAPPER_AT(TextY, 884);
WRAPPER_AT(TextWidth, 888);
WRAPPER_AT(TextHeight, 892);
WRAPPER_AT(FontSize, 896);
WRAPPER_AT(FontBold, 900);
WRAPPER_AT(FontItalic, 904);
WRAPPER_AT(FontUnderline, 908);
WRAPPER_AT(FontName, 912);
WRAPPER_AT(Text, 920);
WRAPPER_AT(TextColour, 928);
WRAPPER_AT(LogFont, 936);    // 4 bytes of alignment after TextColour
WRAPPER_AT(DC, 944);
WRAPPER_AT(TextMode, 952);
WRAPPER_AT(PointCount, 956);
WRAPPER_AT(Points, 960);
WRAPPER_AT(Reserved2, 968);
WRAPPER_AT(PolygonOutlineWidth, 984);
WRAPPER_AT(PolygonFillColour, 988);
WRAPPER_AT(PolygonOutlineColour, 992);
WRAPPER_AT(GradientWidth, 996);
WRAPPER_AT(GradientHeight, 1000);
WRAPPER_AT(GradientType, 1004);
WRAPPER_AT(GradientColour1, 1008);
WRAPPER_AT(GradientColour2, 1012);
WRAPPER_AT(GradientAngle, 1016);
WRAPPER_AT(GradientDepth, 1020);
WRAPPER_AT(GradientCenterX, 1024);
WRAPPER_AT(GradientCenterY, 1028);
static_assert(sizeof(WRAPPERPARAM) == 1032, "WRAPPERPARAM size");
#else
WRAPPER_AT(Token, 0);
WRAPPER_AT(Window, 4);
WRAPPER_AT(Rect, 8);
WRAPPER_AT(Command, 24);
WRAPPER_AT(Reserved, 28);
WRAPPER_AT(MaskDepth, 36);
WRAPPER_AT(Opacity, 40);
WRAPPER_AT(Palette, 44);
WRAPPER_AT(Antialias, 812);
WRAPPER_AT(X1, 816);
WRAPPER_AT(Y1, 820);
WRAPPER_AT(X2, 824);
WRAPPER_AT(Y2, 828);
WRAPPER_AT(LineWidth, 832);
WRAPPER_AT(LineCap, 836);
WRAPPER_AT(LineColour, 840);
WRAPPER_AT(ShapeRect, 844);
WRAPPER_AT(OutlineWidth, 860);
WRAPPER_AT(FillColour, 864);
WRAPPER_AT(OutlineColour, 868);
WRAPPER_AT(TextX, 872);
WRAPPER_AT(TextY, 876);
WRAPPER_AT(TextWidth, 880);
WRAPPER_AT(TextHeight, 884);
WRAPPER_AT(FontSize, 888);
WRAPPER_AT(FontBold, 892);
WRAPPER_AT(FontItalic, 896);
WRAPPER_AT(FontUnderline, 900);
WRAPPER_AT(FontName, 904);
WRAPPER_AT(Text, 908);
WRAPPER_AT(TextColour, 912);
WRAPPER_AT(LogFont, 916);
WRAPPER_AT(DC, 920);
WRAPPER_AT(TextMode, 924);
WRAPPER_AT(PointCount, 928);
WRAPPER_AT(Points, 932);
WRAPPER_AT(Reserved2, 936);
WRAPPER_AT(PolygonOutlineWidth, 952);
WRAPPER_AT(PolygonFillColour, 956);
WRAPPER_AT(PolygonOutlineColour, 960);
WRAPPER_AT(GradientWidth, 964);
WRAPPER_AT(GradientHeight, 968);
WRAPPER_AT(GradientType, 972);
WRAPPER_AT(GradientColour1, 976);
WRAPPER_AT(GradientColour2, 980);
WRAPPER_AT(GradientAngle, 984);
WRAPPER_AT(GradientDepth, 988);
WRAPPER_AT(GradientCenterX, 992);
WRAPPER_AT(GradientCenterY, 996);
static_assert(sizeof(WRAPPERPARAM) == 1000, "WRAPPERPARAM size");
#endif
#undef WRAPPER_AT
