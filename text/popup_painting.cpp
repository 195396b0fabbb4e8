/*
 * Draws the balloon and sticky-note popups onto a canvas, builds whole window pictures of them,
 * and supplies the styles, font and client sizes the popup windows use. PaintBalloon and
 * PaintStickyNote each draw their shape, then hand a text rectangle inside it to DrawPopupText,
 * which measures the text at the client's width and centres it vertically in that rectangle.
 * PopupWindowImage makes an image of the client size, fills it with the button-face colour, sets
 * the popup font and black text, then runs a paint callback; BalloonImage and StickyNoteImage pass
 * it the matching painter. A window's size comes first, from MeasureLabel and the ClientSize
 * functions, and is then painted.
 */
#include "text/popup_painting.h"

#include <algorithm>
#include <array>

#include "platform/colors.h"

namespace folvane {

namespace {

// Measured over the whole client area (as the controls measure), drawn into textRect narrowed
// to the measured height and centred vertically when the text is shorter.
void DrawPopupText(Canvas& canvas, const Rect& client, Rect textRect, const std::string& text,
                   uint32_t alignment) {
  canvas.SetBkMode(BackgroundMode::kTransparent);
  Rect measured = client;
  // DT_CALCRECT only measures and returns the height. With DT_WORDBREAK it wraps at the width of
  // client, not of textRect, so this height can differ from what wrapping inside textRect would
  // give.
  const int height = canvas.DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  // Example: a textRect 100 high and text 40 high move the top down by 30, and the bottom goes to
  // top + 40. Text taller than textRect leaves the rectangle as it is.
  if (height < textRect.Height()) {
    textRect.top += (textRect.Height() - height) / 2;
    textRect.bottom = textRect.top + height;
  }
  canvas.DrawText(text, textRect, alignment | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
}

// The body is the client minus a stemSize strip on the stem's side, which the stem fills instead.
// Example: client left 0 with a Left stem of 16 gives a body starting at 16.
Rect BalloonBody(const Rect& client, const BalloonStyle& style) {
  Rect body = client;
  switch (style.stemSide) {
    case StemSide::Left:
      body.left += style.stemSize;
      break;
    case StemSide::Top:
      body.top += style.stemSize;
      break;
    case StemSide::Right:
      body.right -= style.stemSize;
      break;
    case StemSide::Bottom:
      body.bottom -= style.stemSize;
      break;
  }
  return body;
}

// The stem's tip and its two base points, the one before the other along the body's side.
std::array<Point, 3> Stem(const Rect& client, const BalloonStyle& style) {
  // The middle of the client along the stem's side, moved by stemOffset: a positive offset moves
  // the stem right or down. Example: a client 0..200 wide with offset 20 gives midX 120.
  const int midX = client.left + client.Width() / 2 + style.stemOffset;
  const int midY = client.top + client.Height() / 2 + style.stemOffset;
  // half is stemWidth, which is half the base, so the base spans 2 * stemWidth pixels.
  const int size = style.stemSize, half = style.stemWidth;
  switch (style.stemSide) {
    case StemSide::Left:
      return {{{client.left, midY},
               {client.left + size, midY - half},
               {client.left + size, midY + half}}};
    case StemSide::Top:
      return {
          {{midX, client.top}, {midX - half, client.top + size}, {midX + half, client.top + size}}};
    // Unlike the left side, the right side's base points sit one pixel further in, at right - size
    // - 1.
    case StemSide::Right:
      return {{{client.right, midY},
               {client.right - size - 1, midY - half},
               {client.right - size - 1, midY + half}}};
    case StemSide::Bottom:
      // Bottom falls through to the return after the switch, which also serves any value outside
      // the four cases. Its tip is on the last row inside the client (bottom - 1).
      break;
  }
  return {{{midX, client.bottom - 1},
           {midX - half, client.bottom - size - 1},
           {midX + half, client.bottom - size - 1}}};
}

// The window's background (the button face), then paint over the client area in the popups'
// font.
template <typename Paint>
QImage PopupWindowImage(Size client, Paint paint) {
  // std::max keeps the image at least 1 x 1 for zero or negative sizes, but the paint callback
  // still receives the unclamped client rectangle.
  QImage image(std::max(1, client.cx), std::max(1, client.cy), QImage::Format_RGB32);
  const Rgb face = SystemColorRgb(kColorBtnFace);
  // Filled before painting so that the balloon's rounded corners, the sides of the stem and the
  // ends of the note's shadow strip show the button face.
  image.fill(QColor(face.r, face.g, face.b));
  Canvas canvas(image);
  canvas.SetFont(PopupFont());
  canvas.SetTextColor(kBlack);
  paint(canvas, Rect{0, 0, client.cx, client.cy});
  return image;
}

}  // namespace

// Fields not set here keep the BalloonStyle defaults: corner 16, white background, stemWidth 4. A
// Bottom stem matches the default side that BalloonPlacement starts with.
BalloonStyle PopupBalloonStyle() {
  BalloonStyle style;
  style.alignment = DT_CENTER;
  style.xOffset = 8;
  style.yOffset = 8;
  style.stemSide = StemSide::Bottom;
  style.stemSize = 16;
  style.stemOffset = 0;
  return style;
}

NoteStyle PopupNoteStyle() {
  NoteStyle style;
  style.background = 0x80FFFF;  // pale yellow
  return style;
}

FontSpec PopupFont() {
  FontSpec font;
  font.face = "System";
  font.height = -13;
  font.bold = true;
  return font;
}

Size MeasureLabel(const std::string& text, const FontSpec& font) {
  // A 1 x 1 image only gives the canvas something to measure on; nothing is drawn on it.
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas canvas(scratch);
  canvas.SetFont(font);
  Rect r{0, 0, 0, 0};
  // Starting from an empty rectangle without DT_WORDBREAK, the rectangle grows to the widest line
  // and the height of all lines. An empty text is measured as a space so the label still has one
  // line's height.
  canvas.DrawText(text.empty() ? std::string(" ") : text, r, DT_CALCRECT | DT_EXPANDTABS);
  return {r.Width(), r.Height()};
}

Size BalloonClientSize(Size label, const BalloonStyle& style) {
  // Example: a 100 x 20 label with PopupBalloonStyle gives 116 x 52: 8 on each side, 8 above and
  // below, and 16 for the stem.
  return {label.cx + 2 * style.xOffset, label.cy + 2 * style.yOffset + style.stemSize};
}

Size NoteClientSize(Size label, const NoteStyle& style) {
  // Example: a 100 x 20 label with PopupNoteStyle's default margins of 8 and shadow of 5 gives 116
  // x 41.
  return {label.cx + 2 * style.xOffset, label.cy + 2 * style.yOffset + style.shadowSize};
}

void PaintBalloon(Canvas& canvas, const Rect& client, const std::string& text,
                  const BalloonStyle& style) {
  const Rect body = BalloonBody(client, style);
  canvas.SetBrush(Brush::Solid(style.background));
  canvas.SetPen(Pen{PenStyle::kSolid, 1, kBlack});
  canvas.RoundRect(body.left, body.top, body.right, body.bottom, style.cornerSize,
                   style.cornerSize);
  // The stem is drawn after the body, so its base overlaps the body's outline.
  const std::array<Point, 3> stem = Stem(client, style);
  canvas.Polygon(stem);
  // The body's outline where the stem joins it is drawn over in the body's colour.
  canvas.SetPen(Pen{PenStyle::kSolid, 1, style.background});
  canvas.MoveTo(stem[1].x, stem[1].y);
  canvas.LineTo(stem[2].x, stem[2].y);
  // The margins are taken from the body, not the client, so the stem's strip never holds text.
  const Rect textRect{body.left + style.xOffset, body.top + style.yOffset,
                      body.right - style.xOffset, body.bottom - style.yOffset};
  DrawPopupText(canvas, client, textRect, text, style.alignment);
}

void PaintStickyNote(Canvas& canvas, const Rect& client, const std::string& text,
                     const NoteStyle& style) {
  // The note stops shadowSize rows above the client's bottom, and those rows hold the shadow.
  const Rect note{client.left, client.top, client.right, client.bottom - style.shadowSize};
  canvas.SetBrush(Brush::Solid(style.background));
  canvas.SetPen(Pen{PenStyle::kSolid, 1, kBlack});
  canvas.Rectangle(note);
  // The shadow strip runs under the note, inset 4 pixels from each side, in the button-shadow
  // colour.
  canvas.FillRect({client.left + 4, note.bottom, client.right - 4, client.bottom},
                  Brush::Solid(SysColorRef(kColorBtnShadow)));
  const Rect textRect{note.left + style.xOffset, note.top + style.yOffset,
                      note.right - style.xOffset, note.bottom - style.yOffset};
  DrawPopupText(canvas, client, textRect, text, style.alignment);
}

QImage BalloonImage(Size client, const std::string& text, const BalloonStyle& style) {
  // The lambda captures text and style by reference. This holds because PopupWindowImage calls it
  // before returning.
  return PopupWindowImage(
      client, [&](Canvas& canvas, const Rect& r) { PaintBalloon(canvas, r, text, style); });
}

QImage StickyNoteImage(Size client, const std::string& text, const NoteStyle& style) {
  return PopupWindowImage(
      client, [&](Canvas& canvas, const Rect& r) { PaintStickyNote(canvas, r, text, style); });
}

}  // namespace folvane
