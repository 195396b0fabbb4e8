/*
 * Open lays the source out once into a file under the given folder, and keeps its line count and
 * its tallest and widest line. Every later draw reopens that file and draws from the vertical
 * bar's position. Resize builds the surface and both bars, and it must run before anything shows,
 * because the drawing and input methods return early while the surface is null. Each draw records
 * how many lines showed and the heights around the top line, which Scrolled uses to move pixels
 * for a one-line step. Every change ends in Changed, which passes the rectangle to OnChanged when
 * one is set.
 */
#include "text/floating_text_view.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "store/file_utils.h"
#include "store/line_reader.h"
#include "text/anchor_search.h"
#include "text/floating_window_metrics.h"
#include "text/formatted_text_drawing.h"
#include "text/laid_out_lines.h"
#include "text/layout_surface.h"
#include "text/layout_text_file.h"

namespace folvane {

namespace {

constexpr int kBar = kFloatingScrollBarWidth;
constexpr int kMaxClientSide = kMaxFloatingClientSide;

// Packs the system colour's channels as 0x00BBGGRR: red in the low byte, green in the next, blue
// in the third.
ColorRef PlainSystemColor(int index) {
  const Rgb c = SystemColorRgb(index);
  return ColorRef{c.r} | ColorRef{c.g} << 8 | ColorRef{c.b} << 16;
}

// A negative side gives 0 and anything past kMaxClientSide gives 8192, so the int64 sums callers
// pass never overflow the int result.
int ClampSide(int64_t side) {
  return static_cast<int>(std::clamp<int64_t>(side, 0, kMaxClientSide));
}

}  // namespace

// The 1x1 image only gives a canvas to measure text in the source's font. A reader that cannot
// open the entry file + ".V" gives a default LayoutResult, and wrapping is asked for only when
// wrap is set and the wrap width came out above 0.
LayoutResult LayOutFloatingText(const FloatingTextSource& source) {
  const int wrapWidth = TextWindowWrapWidth(source.width);
  QImage image(1, 1, QImage::Format_RGB32);
  Canvas canvas(image);
  canvas.SetFont(source.font);
  CanvasLayoutSurface surface(canvas);
  Reader_Rec reader;
  if (!OpenReader(reader, source.file + ".V", false, source.archive)) return LayoutResult();
  return LayoutTextFile(
      surface, reader,
      LayoutRequest{wrapWidth, source.wrap && wrapWidth > 0, source.directory, {}});
}

FloatingTextView::~FloatingTextView() {
  Close();
}

bool FloatingTextView::Open(const FloatingTextSource& source) {
  // Close runs first, so reopening deletes the previous file and links; the scroll positions and
  // linesShown_ are reset even when this open then fails.
  Close();
  font_ = source.font;
  lineLength_ = 0;
  linesShown_ = 10;
  vScrollPos_ = hScrollPos_ = 0;
  if (source.directory.empty()) return false;
  const LayoutResult result = LayOutFloatingText(source);
  if (!result.success || result.outputFileName.empty() || result.lineCount <= 0) {
    // A layout that succeeded but gave no lines still leaves a file, which is deleted here so that
    // a false return leaves nothing on disk.
    if (!result.outputFileName.empty()) DeleteFileRetry(result.outputFileName, false);
    return false;
  }
  laidOutFile_ = result.outputFileName;
  lineCount_ = result.lineCount;
  // Held at least 1, so a line height is never 0.
  maxLineHeight_ = std::max<int64_t>(1, result.maxLineHeight);
  maxLineWidth_ = result.maxLineWidth;
  return true;
}

void FloatingTextView::Close() {
  if (!laidOutFile_.empty()) DeleteFileRetry(laidOutFile_, false);
  laidOutFile_.clear();
  FreeHyperLinks(links_);
  // Clearing tracked_ keeps Move, Release and Repeat from reaching a bar after the view closes.
  tracked_ = nullptr;
}

Size FloatingTextView::FittingClientSize(int32_t requestedWidth, int32_t requestedHeight) const {
  // Example: with -1 for both, a 500-pixel widest line and 40 lines of 15 pixels give 500 + 16 +
  // 12 = 528 by 600 + 16 = 616. An outer width of 600 gives 600 - 8 = 592.
  const int64_t width = requestedWidth == -1 ? maxLineWidth_ + kBar + kFloatingTextMargins
                                             : int64_t{requestedWidth} - kFloatingFrameWidth;
  const int64_t height = requestedHeight == -1 ? lineCount_ * maxLineHeight_ + kBar
                                               : int64_t{requestedHeight} - kFloatingFrameHeight;
  return {ClampSide(width), ClampSide(height)};
}

Rect FloatingTextView::SizeGrip() const {
  // The square between the paint box's bottom-right corner and the client's, where the two bars'
  // ends meet.
  return {paintBoxWidth_, paintBoxHeight_, clientWidth_, clientHeight_};
}

void FloatingTextView::Resize(int width, int height) {
  clientWidth_ = std::clamp(width, 1, kMaxClientSide);
  clientHeight_ = std::clamp(height, 1, kMaxClientSide);
  surface_ = QImage(clientWidth_, clientHeight_, QImage::Format_RGB32);
  paintBoxWidth_ = std::max(0, clientWidth_ - kBar);
  paintBoxHeight_ = std::max(0, clientHeight_ - kBar);

  // Vertical: positions 0 .. LineCount - page + 1, the thumb as long as page of LineCount + 1.
  const int lines = static_cast<int>(lineCount_);
  // A view without a text has no line height to divide by.
  const int lineHeight = static_cast<int>(std::clamp<int64_t>(maxLineHeight_, 1, kMaxClientSide));
  // page is how many of the tallest lines fit the client height. For example, 300 pixels of
  // 15-pixel lines give 20, so with 100 lines the top line is held to 0..81.
  const int page = std::max(1, clientHeight_ / lineHeight);
  vBar_.SetKind(1);
  vBar_.SetLeft(paintBoxWidth_);
  vBar_.SetTop(0);
  vBar_.SetWidth(kBar);
  vBar_.SetHeight(paintBoxHeight_);
  vBar_.SetMin(0);
  vBar_.SetMax(lines + 1);
  vBar_.SetLargeChange(page);
  // The thumb follows linesShown_, what the last draw showed, rather than page; DrawText resets it
  // after each draw.
  vBar_.SetPageHeight(std::max(1, linesShown_));
  vBar_.SetSmallChange(1);
  vBar_.SetTracking(false);
  vBar_.SetPosition(std::clamp(vScrollPos_, 0, std::max(0, lines - page + 1)));
  // Read back from the bar, so the stored position is the one the bar accepted; Scrolled compares
  // new positions against it.
  vScrollPos_ = vBar_.Position();
  vBar_.OnScroll = [this](TFolvaneScrollBar& bar) { Scrolled(bar); };

  // Horizontal: positions 0 .. MaxLineWidth - paint box width + 12.
  const int range = static_cast<int>(std::min<int64_t>(maxLineWidth_, kMaxClientSide * 16)) +
                    kFloatingTextMargins;
  // The width is capped at 16 client sides before the margins are added, so it fits an int. For
  // example, a 700-pixel widest line in a 400-pixel paint box gives a range of 712 and positions
  // 0..312.
  const int view = std::max(1, paintBoxWidth_);
  hBar_.SetKind(0);
  hBar_.SetLeft(0);
  hBar_.SetTop(paintBoxHeight_);
  hBar_.SetWidth(paintBoxWidth_);
  hBar_.SetHeight(kBar);
  hBar_.SetMin(0);
  hBar_.SetMax(range);
  hBar_.SetLargeChange(view);
  hBar_.SetPageHeight(view);
  // An arrow step moves 8 pixels sideways.
  hBar_.SetSmallChange(8);
  hBar_.SetTracking(false);
  hBar_.SetPosition(std::clamp(hScrollPos_, 0, std::max(0, range - view)));
  hScrollPos_ = hBar_.Position();
  hBar_.OnScroll = [this](TFolvaneScrollBar& bar) { Scrolled(bar); };

  Repaint();
}

void FloatingTextView::Repaint() {
  if (surface_.isNull()) return;
  Canvas canvas(surface_);
  canvas.FillRect({0, 0, clientWidth_, clientHeight_},
                  Brush::Solid(PlainSystemColor(kColorBtnFace)));
  // The grip is drawn after the text and the bars, so it covers whatever lies in its corner.
  DrawText(PaintBox());
  for (TFolvaneScrollBar* bar : {&vBar_, &hBar_})
    if (bar->Width() > 0 && bar->Height() > 0) bar->Draw(canvas, 0, 0);
  DrawSizeGrip();
  Changed({0, 0, clientWidth_, clientHeight_});
}

void FloatingTextView::DrawText(const Rect& clip) {
  const Rect area = Rect::Intersect(clip, PaintBox());
  // Only the part of clip inside the paint box is filled and drawn.
  if (surface_.isNull() || area.IsEmpty()) return;
  Canvas canvas(surface_);
  canvas.SetClipRect(area);
  const ColorRef background = PlainSystemColor(kColorWindow);
  canvas.FillRect(area, Brush::Solid(background));
  // A closed view still gets its background, so it shows an empty window.
  if (!IsOpen()) return;
  canvas.SetFont(font_);
  Reader_Rec reader;
  if (!OpenHostFileReader(reader, laidOutFile_)) return;
  // The text is read again from the laid-out file on every draw, starting at the vertical bar's
  // line and shifted left by the horizontal bar's pixels.
  const FormattedTextDrawn drawn = DrawFormattedText(
      canvas, reader,
      FormattedTextDrawing{PaintBox(), kCollectLinks | kFromDisk, background,
                           PlainSystemColor(kColorWindowText), vBar_.Position(), hBar_.Position()},
      lineLength_, &links_);
  // These come from the draw just made: Scrolled needs the two heights for a one-line move, and
  // the bar needs the count for its thumb.
  linesShown_ = drawn.linesShown;
  firstLineHeight_ = drawn.firstLineHeight;
  heightAboveTop_ = drawn.heightAboveTop;
  vBar_.SetPageHeight(std::max(1, linesShown_));
}

// The classic grip: three diagonal ridges, light above dark, in the bottom-right corner.
void FloatingTextView::DrawSizeGrip() {
  const Rect grip = SizeGrip();
  if (grip.IsEmpty()) return;
  Canvas canvas(surface_);
  canvas.FillRect(grip, Brush::Solid(PlainSystemColor(kColorBtnFace)));
  const ColorRef light = PlainSystemColor(kColorBtnHighlight),
                 dark = PlainSystemColor(kColorBtnShadow);
  for (int ridge = 0; ridge < 3; ++ridge) {
    // Ridges of 12, 8 and 4 pixels run diagonally from the grip's bottom edge up to its right
    // edge; each step sets one light pixel with two dark ones to its right.
    const int length = 12 - 4 * ridge;
    for (int t = 0; t < length; ++t) {
      const int x = grip.right - length + t, y = grip.bottom - 1 - t;
      canvas.SetPixel(x - 1, y, light);
      canvas.SetPixel(x, y, dark);
      canvas.SetPixel(x + 1, y, dark);
    }
  }
}

// A step of one line (or sideways by less than the paint box) moves the pixels it keeps and draws
// only the strip it uncovers; any other change draws the text whole.
void FloatingTextView::Scrolled(TFolvaneScrollBar& bar) {
  if (surface_.isNull()) return;
  Canvas canvas(surface_);
  const Rect box = PaintBox();
  const int position = bar.Position();
  std::optional<Rect> redraw = box;
  if (&bar == &vBar_) {
    // One line up moves the pixels down by the height of the line above the top, and one line down
    // moves them up by the top line's height. Either height is as the last draw measured, and when
    // it is 0 the whole box is redrawn.
    if (position == vScrollPos_)
      redraw.reset();
    else if (position == vScrollPos_ - 1 && heightAboveTop_ > 0)
      redraw = canvas.ScrollDC(0, heightAboveTop_, box, &box);
    else if (position == vScrollPos_ + 1 && firstLineHeight_ > 0)
      redraw = canvas.ScrollDC(0, -firstLineHeight_, box, &box);
    // Stored in every case, so the next step is compared with this position.
    vScrollPos_ = position;
  } else {
    // Moving from 40 to 32 gives a shift of 8, so the pixels move 8 to the right and only that
    // strip on the left is drawn again. A shift as wide as the box or wider draws the box whole.
    const int64_t shift = int64_t{hScrollPos_} - position;
    if (shift == 0)
      redraw.reset();
    else if (std::llabs(shift) < box.Width())
      redraw = canvas.ScrollDC(static_cast<int>(shift), 0, box, &box);
    hScrollPos_ = position;
  }
  // An empty uncovered area draws no text, but the host is still told of the whole client.
  if (redraw && !redraw->IsEmpty()) DrawText(*redraw);
  Changed({0, 0, clientWidth_, clientHeight_});
}

FloatingPress FloatingTextView::Press(int x, int y) {
  if (surface_.isNull()) return FloatingPress::kNothing;
  Canvas canvas(surface_);
  // The bars come first, then the grip, then a link. A bar press starts the tracking that Move,
  // Release and Repeat forward to that bar, while a grip press draws nothing and leaves sizing to
  // the host.
  for (TFolvaneScrollBar* bar : {&vBar_, &hBar_}) {
    if (bar->Width() <= 0 || bar->Height() <= 0 || !bar->HitTest(x, y)) continue;
    tracked_ = bar;
    bar->MouseDown(canvas, 0, 0, x, y);
    Changed({0, 0, clientWidth_, clientHeight_});
    return FloatingPress::kScrollBar;
  }
  if (SizeGrip().Contains(x, y)) return FloatingPress::kSizeGrip;
  if (!LinkAt(x, y)) return FloatingPress::kNothing;
  ClickLink(x, y);
  return FloatingPress::kLink;
}

void FloatingTextView::Move(int x, int y) {
  if (!tracked_ || surface_.isNull()) return;
  Canvas canvas(surface_);
  tracked_->MouseMove(canvas, x, y);
  Changed({0, 0, clientWidth_, clientHeight_});
}

void FloatingTextView::Release() {
  if (!tracked_ || surface_.isNull()) return;
  TFolvaneScrollBar* bar = tracked_;
  // Cleared before MouseUp, so TrackingScrollBar is already false while the bar handles the
  // release.
  tracked_ = nullptr;
  Canvas canvas(surface_);
  bar->MouseUp(canvas);
  Changed({0, 0, clientWidth_, clientHeight_});
}

void FloatingTextView::Repeat() {
  if (!tracked_ || surface_.isNull()) return;
  Canvas canvas(surface_);
  if (tracked_->Repeat(canvas)) Changed({0, 0, clientWidth_, clientHeight_});
}

bool FloatingTextView::TrackingScrollBar() const {
  return tracked_ != nullptr;
}

bool FloatingTextView::LinkAt(int x, int y) const {
  if (!PaintBox().Contains(x, y)) return false;
  const HyperLink_Rec* link = FindHyperLink(links_, x, y);
  // A link with an empty target does not count as a link.
  return link && !link->Target.empty();
}

void FloatingTextView::ClickLink(int x, int y) {
  const HyperLink_Rec* link = FindHyperLink(links_, x, y);
  if (!link) return;
  // The first callback finds an anchor's line in the laid-out file, giving -1 when the view is
  // closed or there is no match. The second puts that line at the top and redraws everything.
  FollowHyperLink(
      link->Target,
      [this](std::string_view target) {
        Reader_Rec reader;
        if (!IsOpen() || !OpenHostFileReader(reader, laidOutFile_)) return int32_t{-1};
        return FindAnchorLine(reader, target).value_or(-1);
      },
      [this](int32_t line) {
        vBar_.SetPosition(line);
        // Read back, since the bar may hold the line within its range.
        vScrollPos_ = vBar_.Position();
        Repaint();
      });
}

bool FloatingTextView::Key(int virtualKey) {
  TFolvaneScrollBar* bar = nullptr;
  switch (virtualKey) {
    case kVkUp:
    case kVkDown:
    case kVkPageUp:
    case kVkPageDown:
    case kVkHome:
    case kVkEnd:
      bar = &vBar_;
      break;
    case kVkLeft:
    case kVkRight:
      bar = &hBar_;
      break;
    default:
      return false;
  }
  // A scrolling key counts as handled even with no surface yet, so the host does not pass it on.
  if (surface_.isNull()) return true;
  Canvas canvas(surface_);
  bar->Key(canvas, 0, 0, virtualKey);
  return true;
}

int32_t FloatingTextView::HeightOfLines(int32_t first, int32_t count) {
  Reader_Rec reader;
  // A count of 0 or less, or a laid-out file that does not open, gives a height of 0.
  if (count <= 0 || !OpenHostFileReader(reader, laidOutFile_)) return 0;
  // Past the paint box's height the exact sum no longer matters.
  return static_cast<int32_t>(folvane::HeightOfLines(
      reader, first, count, static_cast<int>(maxLineHeight_), paintBoxHeight_));
}

Rect FloatingTextView::ShowLine(int32_t line, int lineHeight) {
  if (!IsOpen() || line < 0 || line >= lineCount_ || surface_.isNull()) return {};
  // A line above the top becomes the top line; so does one that would end below the paint box.
  bool scroll =
      line < vBar_.Position() ||
      HeightOfLines(vBar_.Position(), line - vBar_.Position()) + lineHeight > paintBoxHeight_;
  if (scroll) {
    vBar_.SetPosition(line);
    vScrollPos_ = vBar_.Position();
    Repaint();
  }
  // The last lines cannot all come to the top: the match may still lie lower down.
  const int32_t offset =
      line >= vBar_.Position() ? HeightOfLines(vBar_.Position(), line - vBar_.Position()) : 0;
  // Clipped to the paint box, so a line that still runs past the bottom returns only its shown
  // part.
  return Rect::Intersect({0, offset, paintBoxWidth_, offset + lineHeight}, PaintBox());
}

void FloatingTextView::Invert(const Rect& r) {
  if (surface_.isNull() || r.IsEmpty()) return;
  Canvas canvas(surface_);
  canvas.InvertRect(r);
  Changed(r);
}

void FloatingTextView::Changed(const Rect& r) {
  // Without an OnChanged handler, changes are simply not reported.
  if (OnChanged) OnChanged(r);
}

}  // namespace folvane
