// The platform's GDI records and constants as the system's code sees them:
// LOGFONT, TEXTMETRIC, LOGPEN, LOGBRUSH, stock objects, modes, raster
// operations, DrawText flags, device caps, system metrics and colour indexes.
#pragma once

#include "winsys/win16_types.h"

// This counts the terminating zero, so a face name has at most 31 usable characters. CreateFont
// copies no more than LF_FACESIZE - 1 bytes, and CreateFontIndirect forces the last byte to zero.
constexpr int LF_FACESIZE = 32;
// A colour call that failed, or a pixel outside the clip.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// FontObject holds this record by value and GetObject copies it out byte for byte, cut to the
// caller's buffer. Field order and widths are therefore the layout callers see, and reordering
// fields changes what a short read returns.
struct LOGFONT {
    INT lfHeight;      // < 0: character height; > 0: cell height; 0: default
    INT lfWidth;       // average character width; 0: the face's own aspect
    INT lfEscapement;
    INT lfOrientation;
    INT lfWeight;      // FW_*
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

// Ascent and descent add up to tmHeight. Internal leading is already inside that height, while
// external leading is extra space between lines and must be added separately.
struct TEXTMETRIC {
    INT tmHeight;
    INT tmAscent;
    INT tmDescent;
    INT tmInternalLeading;
    INT tmExternalLeading;
    INT tmAveCharWidth;
    INT tmMaxCharWidth;
    INT tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    INT tmOverhang;
    INT tmDigitizedAspectX;
    INT tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

// A pen's width travels in a POINT: CreatePenIndirect reads only x, and GetObject writes y as 0.
struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // x is the width; y unused
    COLORREF lopnColor;
};
using LPLOGPEN = LOGPEN*;

// lbHatch counts only with BS_HATCHED. CreateBrushIndirect ignores it for the other styles, and a
// solid brush reads back with 0 here.
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    INT lbHatch;
};
using LPLOGBRUSH = LOGBRUSH*;

// A COLORREF keeps red in the lowest byte, then green, then blue: 0x00804020 gives red 0x20, green
// 0x40 and blue 0x80. The top byte is never looked at.
#define GetRValue(rgb) ((BYTE)((rgb) & 0xFF))
#define GetGValue(rgb) ((BYTE)(((rgb) >> 8) & 0xFF))
#define GetBValue(rgb) ((BYTE)(((rgb) >> 16) & 0xFF))

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// This is the same index as NULL_BRUSH, so the two names cannot both be case labels in one switch.
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Index 9 has no name here, so the stock indexes are not contiguous and a loop over them must
// allow for the gap.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
// GdiObject has no palette alternative, so this index cannot lead to a pen, brush or font record
// of its own kind.
constexpr int DEFAULT_PALETTE = 15;
// As the highest stock index this sizes ObjectTable's stock array at 17 entries. A larger index
// added later needs that bound moved too.
constexpr int SYSTEM_FIXED_FONT = 16;

// Pen styles.
constexpr UINT PS_SOLID = 0;
constexpr UINT PS_DASH = 1;
constexpr UINT PS_DOT = 2;
constexpr UINT PS_DASHDOT = 3;
constexpr UINT PS_DASHDOTDOT = 4;
constexpr UINT PS_NULL = 5;
// CreatePen accepts styles from PS_SOLID up to this one, so the values must stay contiguous and
// this must stay the last.
constexpr UINT PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
// Equal to BS_NULL, so the single BS_NULL case in CreateBrushIndirect serves both names.
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
// This is the upper bound of CreateHatchBrush's range check; a hatch numbered above it would be
// refused.
constexpr int HS_DIAGCROSS = 5;

// GetObject sizes tell the kind apart.
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_FONT = 6;

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_EXTRALIGHT = 200;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_REGULAR = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_EXTRABOLD = 800;
constexpr int FW_HEAVY = 900;

// Character sets, precisions, quality, pitch and family.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
// The family sits in the high four bits and the pitch in the low ones, so one byte carries both:
// FF_SWISS | VARIABLE_PITCH is 0x22. Mask with 0xF0 before comparing families.
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
// In tmPitchAndFamily the bit is set for a variable-pitch font (sic).
constexpr BYTE TMPF_FIXED_PITCH = 0x01;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// The value contains the TA_RIGHT bit, so testing that bit alone also matches centred text. Mask
// with 6 and compare: 6 is centre, 2 is right, 0 is left.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
// This contains the TA_BOTTOM bit in the same way; mask with 24 and compare to tell baseline,
// bottom and top apart.
constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Binary raster operations (pen and destination).
constexpr int R2_BLACK = 1;
// The numbers are not arbitrary: apply_rop2 takes the value minus 1 as a four-bit truth table. Bit
// 3 stands for pen and destination both set, bit 2 for pen only, bit 1 for destination only and
// bit 0 for neither. Here 2 - 1 = 1 leaves just the last case.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
// 6 - 1 is binary 0101, whose upper and lower halves agree. The pen therefore makes no difference,
// and rop2_uses_pen returns false.
constexpr int R2_NOT = 6;
// 7 - 1 is binary 0110: a bit is set where exactly one of pen and destination is set, so drawing
// twice restores the pixel.
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
// 13 - 1 is binary 1100, both cases with the pen set, so the result is the pen whatever the
// destination holds.
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations PatBlt accepts (no source).
constexpr DWORD PATCOPY = 0x00F00021;
// Only bits 16 to 23 matter to rop2_from_rop3. For 0x5A it reads bits 0, 1, 4 and 5 as 0, 1, 1, 0,
// which builds table 6 and returns 7, R2_XORPEN.
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// DrawText.
constexpr UINT DT_TOP = 0x0000;
// Zero flags cannot be tested with a bitwise and; left and top are what remains when the other
// alignment bits are clear.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_INTERNAL = 0x1000;

// GetDeviceCaps.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
// Unlike its neighbours this is a value reported for TECHNOLOGY, not an index. Despite the prefix
// it is no DrawText flag either, though it equals DT_CENTER.
constexpr int DT_RASDISPLAY = 1;

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYKANJIWINDOW = 18;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_DEBUG = 22;
constexpr int SM_SWAPBUTTON = 23;
// Indexes 24 to 27 have no names here, so the numbering jumps from 23 to 28.
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXICONSPACING = 38;
constexpr int SM_CYICONSPACING = 39;
constexpr int SM_MENUDROPALIGNMENT = 40;
constexpr int SM_PENWINDOWS = 41;
constexpr int SM_DBCSENABLED = 42;
// One past the highest index, 42, so it serves as a bound and not as a metric.
constexpr int SM_CMETRICS = 43;

// GetSysColor indexes; (HBRUSH)(COLOR_x + 1) is a brush of that colour.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
// The last valid index, not a count: there are 21 colours. is_system_colour_brush accepts handles
// 1 to 21, the added 1 keeping COLOR_SCROLLBAR's brush apart from the failure value 0.
constexpr int COLOR_ENDCOLORS = COLOR_BTNHIGHLIGHT;
