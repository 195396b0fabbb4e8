// The drawing canvas: the classic Windows drawing calls the player relies on, with their exact
// pixel rules, over any 32-bit QImage (the page back buffer, off-screen pictures, work bitmaps).
//
// A Canvas holds the drawing state of a device context (pen, brush, font, text and background
// colours, background mode, mix mode, brush origin, text alignment, clip region, palette and the
// current position) and draws into the image it wraps. It is cheap to create: make one where
// drawing starts and set the state that drawing needs.
//
// Pixel rules kept from the original platform:
// - Rectangles are (left, top, right, bottom) with right and bottom just outside. Rectangle,
//   RoundRect and Ellipse with a pen of width 1 draw the outline on the outermost pixels and fill
//   the inside with the brush; with a null pen the filled figure is one pixel smaller on the right
//   and bottom. An inside-frame pen of width w >= 2 draws a band w pixels thick inside the
//   rectangle; other wide pens are centred on the outline.
// - LineTo does not draw its end point. Width 1 lines are Bresenham lines, dashed by the pen
//   style (the dash pattern runs on across LineTo calls and restarts at MoveTo); wider lines have
//   round ends and are solid whatever the style.
// - Gaps of dashed pens and of hatch-like pattern brushes show the background colour when the
//   background mode is opaque and are left untouched when it is transparent.
// - Pens and brushes combine with the image through the mix mode (SetRop2); FillRect and text do
//   not. Bit-block transfers take any ternary raster operation.
// - Texts are Windows-1252 bytes. Glyphs are drawn without antialiasing so that every run gives
//   the same pixels and text looks as crisp as it did on the original platform.
// Coordinates are device pixels of the image; nothing is drawn outside the image or the clip.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_types.h"
#include "platform/colors.h"

namespace folvane {

class Canvas {
 public:
  // The image is converted to QImage::Format_RGB32 in place unless it is already a 32-bit
  // format (RGB32, ARGB32 or ARGB32 premultiplied); drawn pixels always get alpha 255.
  explicit Canvas(QImage& image);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // ---- Drawing state ------------------------------------------------------------------------
  // Widths are kept within 0 .. 2^22 pixels: a wider pen covers any figure the canvas draws.
  void SetPen(const Pen& pen) {
    state_.pen = pen;
    state_.pen.width = pen.width < 0 ? 0 : pen.width > (1 << 22) ? (1 << 22) : pen.width;
  }
  const Pen& GetPen() const { return state_.pen; }
  void SetBrush(const Brush& brush) { state_.brush = brush; }
  const Brush& GetBrush() const { return state_.brush; }
  void SetFont(const FontSpec& font);
  const FontSpec& GetFont() const { return state_.font; }
  void SetTextColor(ColorRef color) { state_.textColor = color; }
  ColorRef TextColor() const { return state_.textColor; }
  void SetBkColor(ColorRef color) { state_.bkColor = color; }
  ColorRef BkColor() const { return state_.bkColor; }
  void SetBkMode(BackgroundMode mode) { state_.bkMode = mode; }
  BackgroundMode BkMode() const { return state_.bkMode; }
  void SetRop2(Rop2 mode) { state_.rop2 = mode; }
  Rop2 GetRop2() const { return state_.rop2; }
  // Pattern brushes repeat every 8 pixels from this point of the image (default (0, 0)).
  void SetBrushOrigin(int x, int y) { state_.brushOrigin = {x, y}; }
  Point BrushOrigin() const { return state_.brushOrigin; }
  void SetTextAlign(uint32_t align) { state_.textAlign = align; }  // TA_* flags
  uint32_t GetTextAlign() const { return state_.textAlign; }

  // The palette that palette-relative colours (top byte 0x02 or 0x01) are mapped to; without one
  // they are drawn as their RGB (0x01 colours as black).
  void SetPalette(std::span<const Rgb> entries);
  void ClearPalette();
  bool HasPalette() const { return !state_.palette.empty(); }
  // The colour a colour reference draws with under the current palette.
  Rgb Resolve(ColorRef color) const;

  // Saves the whole drawing state (clip and palette included) on a stack; RestoreState brings
  // back the last saved one (does nothing when none is saved).
  void SaveState();
  void RestoreState();

  // ---- Clipping (device coordinates) ---------------------------------------------------------
  void ResetClip();  // the whole image
  void SetClipRect(const Rect& r);
  void SetClipRegion(const QRegion& region);
  void IntersectClipRect(const Rect& r);
  void ExcludeClipRect(const Rect& r);
  QRegion ClipRegion() const;  // always within the image
  Rect ClipBox() const;        // bounding box of the clip region (all zero when empty)
  bool RectVisible(const Rect& r) const;
  bool PtVisible(int x, int y) const;

  // ---- Lines and shapes (pen and brush, through the mix mode) ----------------------------------
  void MoveTo(int x, int y);
  Point CurrentPosition() const { return state_.position; }
  void LineTo(int x, int y);  // the end point is not drawn; it becomes the current position
  // Connected lines from points[0]; the last point is not drawn. Pixels are drawn once. The
  // current position is neither used nor changed.
  void Polyline(std::span<const Point> points);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  // Corners are quarters of an ellipse ellipseWidth x ellipseHeight pixels.
  void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const Rect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
  // A closed polygon filled by the alternate (even-odd) rule, outlined with the pen.
  void Polygon(std::span<const Point> points);

  // ---- Rectangles without pen or mix mode ----------------------------------------------------
  void FillRect(const Rect& r, const Brush& brush);  // copies the brush into (l, t, r, b)
  void FillRect(const Rect& r) { FillRect(r, state_.brush); }
  void FrameRect(const Rect& r, const Brush& brush);  // a one-pixel frame just inside r
  void InvertRect(const Rect& r);
  void SetPixel(int x, int y, ColorRef color);
  ColorRef GetPixel(int x, int y) const;  // kInvalidColor outside the image

  // ---- Text (Windows-1252) -------------------------------------------------------------------
  TextMetrics GetTextMetrics() const;
  Size GetTextExtent(std::string_view text) const;
  // Draws one line at x, y under the text alignment (TA_TOP: y is the top of the cell;
  // TA_BASELINE: y is the baseline; TA_BOTTOM: the bottom), in the text colour. An opaque
  // background mode first fills the text cell with the background colour. '&' is not special.
  void TextOut(int x, int y, std::string_view text);
  // Formats text into rect (DT_* flags). Returns the height of the text; with DT_CALCRECT
  // nothing is drawn and rect's right and bottom are set to fit the text. Drawn clipped (without
  // DT_NOCLIP), only the lines that reach into the clip are laid out and counted. Lines are the
  // font's cell height apart. Without DT_NOPREFIX a single '&' is hidden and underlines the next
  // character ("&&" shows one '&', a final '&' shows as itself). DT_WORDBREAK breaks lines
  // between words (a word wider than the rectangle stays whole); "\r\n", "\n" and "\r" end lines
  // unless DT_SINGLELINE. Drawing is clipped to rect unless DT_NOCLIP.
  int DrawText(std::string_view text, Rect& rect, uint32_t flags);

  // ---- Bit-block transfers -------------------------------------------------------------------
  // Source pixels come from src (nullptr for operations without a source). A monochrome source
  // (QImage::Format_Mono or Format_MonoLSB) gives the background colour for its white (1)
  // pixels and the text colour for its black (0) pixels; other sources are used as colours.
  // The pattern is the current brush at the brush origin. Source pixels outside src leave the
  // destination unchanged. src may be this canvas's own image.
  void BitBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
              uint32_t rop);
  // Nearest-neighbour stretch (the colour-on-colour mode): destination pixel i takes source
  // pixel srcX + floor(i * srcWidth / width). Negative widths or heights mirror.
  void StretchBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
                  int srcWidth, int srcHeight, uint32_t rop);
  // Scales image into target with Qt's own scaling and draws it over the pixels there, blended
  // by the image's alpha (source over), inside the clip region. Not a raster operation: pictures
  // with transparent parts (rendered vector pictures) are drawn so.
  void DrawImageBlended(const Rect& target, const QImage& image);
  void PatBlt(int x, int y, int width, int height, uint32_t rop) {
    BitBlt(x, y, width, height, nullptr, 0, 0, rop);
  }
  // Moves the pixels of scroll by (dx, dy). Only pixels inside clip (all of scroll when null)
  // and inside the clip region change. Returns the bounding rectangle of the part of
  // scroll ∩ clip that received no moved pixels and must be repainted (empty when none).
  Rect ScrollDC(int dx, int dy, const Rect& scroll, const Rect* clip = nullptr);

  // ---- Classic three-dimensional controls -----------------------------------------------------
  // DFC_SCROLL: arrow buttons (DFCS_SCROLLUP/DOWN/LEFT/RIGHT, DFCS_PUSHED: flat with the arrow
  // moved one pixel right and down). DFC_BUTTON: DFCS_BUTTONPUSH (raised, DFCS_PUSHED sunken),
  // DFCS_BUTTONCHECK and DFCS_BUTTONRADIO (13 x 13 centred in r; DFCS_CHECKED; DFCS_PUSHED and
  // DFCS_INACTIVE give a grey inside). Colours are system colours.
  void DrawFrameControl(const Rect& r, uint32_t type, uint32_t state);
  // Draws the edges of r (BDR_*/EDGE_* and BF_* flags; BF_MIDDLE fills the inside with the button
  // face). With BF_ADJUST rect shrinks to the inside.
  void DrawEdge(Rect& rect, uint32_t edge, uint32_t flags);

  // The Qt font a font description is drawn with (faces of the original platform mapped to
  // their metric twins, no antialiasing, no kerning).
  static QFont ToQFont(const FontSpec& font);

 private:
  struct State {
    Pen pen;
    Brush brush;
    FontSpec font;
    ColorRef textColor = kBlack;
    ColorRef bkColor = kWhite;
    BackgroundMode bkMode = BackgroundMode::kOpaque;
    Rop2 rop2 = R2_COPYPEN;
    Point brushOrigin;
    uint32_t textAlign = TA_TOP;
    std::optional<QRegion> clip;  // none: the whole image
    std::vector<Rgb> palette;
    Point position;
    int dashPhase = 0;  // position in the pen's dash pattern, restarted by MoveTo
  };
  friend class CanvasRaster;

  // qfont_ is the state's font as the font database had it when it was made (fontGeneration_).
  void MakeQFont();

  QImage& image_;
  State state_;
  QFont qfont_;
  uint64_t fontGeneration_ = 0;
  std::vector<State> saved_;
};

}  // namespace folvane
