// Plain value types and constants of the drawing canvas: rectangles, colour references, pens,
// brushes, fonts and the classic constant names (raster operations, text and frame-control flags)
// that drawing code written for the classic Windows drawing interface expects. No Qt here, so the
// layout code of controls can use these types and be tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace folvane {

// 0x00BBGGRR, red in the low byte. Top byte 0x02: the nearest colour of the canvas palette;
// top byte 0x01: the palette entry numbered by the low 16 bits; 0x80000000 + n: system colour n.
using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t r, uint8_t g, uint8_t b) {
  return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr ColorRef SysColorRef(int index) {
  return 0x80000000u | ColorRef(index);
}
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0;
constexpr ColorRef kInvalidColor = 0xFFFFFFFF;  // GetPixel outside the surface

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int cx = 0, cy = 0;
  bool operator==(const Size&) const = default;
};

// A rectangle in the classic convention: left and top inside, right and bottom just outside.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr Rect Offset(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr Rect Inflate(int dx, int dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  // Empty results are returned as the all-zero rectangle, as the classic functions do.
  static Rect Intersect(const Rect& a, const Rect& b);
  static Rect Union(const Rect& a, const Rect& b);  // an empty operand is ignored
  bool operator==(const Rect&) const = default;
};

// Pen styles with the classic numbers (a publication's LineStyle 0..4 is one of the first five).
enum class PenStyle : uint8_t {
  kSolid = 0,
  kDash = 1,        // cosmetic pattern 18 on, 6 off
  kDot = 2,         // 3 on, 3 off
  kDashDot = 3,     // 9 on, 6 off, 3 on, 6 off
  kDashDotDot = 4,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
  kNull = 5,
  kInsideFrame = 6,  // solid; a wide pen stays inside the bounding rectangle of a closed figure
};

// width 0 and 1 draw one-pixel (cosmetic) lines; only they are dashed: wider pens draw solid.
struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  ColorRef color = kBlack;
};

// An 8 x 8 monochrome pattern: rows top to bottom, most significant bit = leftmost pixel.
// 0 bits are drawn in the text colour, 1 bits in the background colour.
using Pattern8x8 = std::array<uint8_t, 8>;
// An 8 x 8 colour pattern, row by row.
using ColorPattern8x8 = std::array<ColorRef, 64>;

enum class BrushStyle : uint8_t { kSolid, kHollow, kMonoPattern, kColorPattern };

struct Brush {
  BrushStyle style = BrushStyle::kSolid;
  ColorRef color = kWhite;   // solid brushes
  Pattern8x8 pattern{};      // monochrome patterns
  ColorPattern8x8 colors{};  // colour patterns
  // Monochrome patterns only: when true, the 1 bits are left untouched while the background mode
  // is transparent (as hatched brushes behave); when false they are always drawn in the
  // background colour (as brushes made from a monochrome bitmap behave).
  bool gapsFollowBackgroundMode = true;

  static Brush Solid(ColorRef c) { return Brush{.color = c}; }
  static Brush Hollow() { return Brush{.style = BrushStyle::kHollow}; }
  static Brush MonoPattern(const Pattern8x8& rows, bool gapsFollowBackgroundMode = true) {
    return Brush{.style = BrushStyle::kMonoPattern,
                 .pattern = rows,
                 .gapsFollowBackgroundMode = gapsFollowBackgroundMode};
  }
  static Brush ColorPattern(const ColorPattern8x8& pixels) {
    return Brush{.style = BrushStyle::kColorPattern, .colors = pixels};
  }
};

// A logical font. height < 0: character (em) height in pixels; height > 0: cell height
// (ascent + descent) in pixels; 0: a default height. face is Windows-1252 text.
// Screens are laid out at a fixed 96 pixels per inch, whatever the display's own setting: the
// unit of points and twips on the page and in formatted text.
constexpr int kScreenPixelsPerInch = 96;

struct FontSpec {
  std::string face = "Arial";
  int height = -13;
  bool bold = false, italic = false, underline = false, strikeOut = false;

  // A point size at 96 pixels per inch and the style bits of publications (1 bold, 2 italic,
  // 4 underline, 8 strike-out; the model's kFont* constants).
  static FontSpec FromPointSize(const std::string& face, int points, int styleBits = 0);
  bool operator==(const FontSpec&) const = default;
};

struct TextMetrics {
  int height = 0;  // ascent + descent: the line height of DrawText
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

enum class BackgroundMode : uint8_t { kTransparent = 1, kOpaque = 2 };

// Mix modes of pens and brushes with their classic numbers. Every one of the 16 is evaluated.
enum Rop2 : uint8_t {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// Ternary raster operations of bit-block transfers: bits 16..23 hold the truth table (bit
// P<<2 | S<<1 | D gives the result for pattern P, source S and destination D); any value works.
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t SRCERASE = 0x00440328;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t NOTSRCERASE = 0x001100A6;
constexpr uint32_t MERGECOPY = 0x00C000CA;
constexpr uint32_t MERGEPAINT = 0x00BB0226;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATPAINT = 0x00FB0A09;
constexpr uint32_t PATINVERT = 0x005A0049;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Text alignment of TextOut (SetTextAlign).
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;

// DrawText flags.
constexpr uint32_t DT_TOP = 0;
constexpr uint32_t DT_LEFT = 0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;  // with DT_SINGLELINE
constexpr uint32_t DT_BOTTOM = 0x8;   // with DT_SINGLELINE
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;  // accepted, tabs are drawn as spaces of the font
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_EXTERNALLEADING = 0x200;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// DrawFrameControl types and states.
constexpr uint32_t DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4;
constexpr uint32_t DFCS_SCROLLUP = 0x0;
constexpr uint32_t DFCS_SCROLLDOWN = 0x1;
constexpr uint32_t DFCS_SCROLLLEFT = 0x2;
constexpr uint32_t DFCS_SCROLLRIGHT = 0x3;
constexpr uint32_t DFCS_BUTTONCHECK = 0x0;
constexpr uint32_t DFCS_BUTTONRADIO = 0x4;
constexpr uint32_t DFCS_BUTTONPUSH = 0x10;
constexpr uint32_t DFCS_INACTIVE = 0x100;
constexpr uint32_t DFCS_PUSHED = 0x200;
constexpr uint32_t DFCS_CHECKED = 0x400;
constexpr uint32_t DFCS_FLAT = 0x4000;

// DrawEdge edges and border flags.
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = 0xF;
constexpr uint32_t BF_MIDDLE = 0x800;
constexpr uint32_t BF_SOFT = 0x1000;
constexpr uint32_t BF_ADJUST = 0x2000;

}  // namespace folvane
