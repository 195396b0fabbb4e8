#include "text/formatted_line_drawing.h"

#include <algorithm>

namespace folvane {

namespace {

constexpr int kMargin = 6;             // between the rectangle's sides and the text
constexpr int kLinkPatternNumber = 2;  // the fill pattern that underlines links
// Pen positions stay within this distance: far enough to be off any surface, near enough that
// no sum of them overflows.
constexpr int64_t kFarPen = int64_t{1} << 40;
constexpr int64_t kFarPixel = int64_t{1} << 24;  // beyond any surface: not drawn

int64_t KeepNear(int64_t x) {
  return std::clamp(x, -kFarPen, kFarPen);
}

int ToPixel(int64_t x) {
  return static_cast<int>(std::clamp(x, -kFarPixel, kFarPixel));
}

}  // namespace

FormattedLineDrawer::FormattedLineDrawer(Canvas& surface, const FormattedTextDrawing& drawing,
                                         HyperLinks* links)
    : surface_(surface),
      rect_(drawing.rectangle),
      origin_(int64_t{drawing.rectangle.left} - drawing.horizontalScroll + kMargin),
      scrolledLeft_(int64_t{drawing.rectangle.left} - drawing.horizontalScroll),
      scrolledRight_(int64_t{drawing.rectangle.right} - drawing.horizontalScroll),
      background_(drawing.background),
      textColor_(drawing.textColor),
      links_(links),
      defaultFont_(surface.GetFont()),
      defaultSize_(FontPointSize(surface.GetFont(), kScreenPixelsPerInch)) {
  // The style the font has is the style the layout measured with.
  defaultState_.size = defaultSize_;
  defaultState_.bold = defaultFont_.bold;
  defaultState_.italic = defaultFont_.italic;
  defaultState_.underline = defaultFont_.underline;
  defaultState_.strikeOut = defaultFont_.strikeOut;
  state_ = defaultState_;
}

void FormattedLineDrawer::SetFontState(const FormatState& state) {
  state_ = state;
  fontChanged_ = true;
}

void FormattedLineDrawer::SelectFont() {
  if (!fontChanged_) return;
  surface_.SetFont(CodeFont(defaultFont_, defaultSize_, state_));
  fontChanged_ = false;
}

int FormattedLineDrawer::MWidth() {
  SelectFont();
  return surface_.GetTextExtent("M").cx;
}

void FormattedLineDrawer::DrawLine(std::string_view text, const FormattedLinePlace& place) {
  place_ = place;
  penX_ = origin_;
  const size_t end = text.find_last_not_of(' ');
  text = text.substr(0, end == std::string_view::npos ? 0 : end + 1);
  // Lines of plain text, most of a text, are drawn in one call.
  if (link_ == Link::kNone && !hidden_ && text.find('^') == std::string_view::npos) {
    if (place_.visible && !text.empty()) {
      SelectFont();
      surface_.TextOut(ToPixel(origin_), place_.top + place_.ascent, text);
    }
    ResetLine();
    return;
  }
  // A line that is not drawn needs its pen positions only for the pieces of links it holds: up
  // to the last link that starts on it, or all of it while a link is open.
  lastLinkStart_ = text.rfind("^L");
  positions_ =
      place_.aboveBottom &&
      (place_.visible || (links_ && (link_ != Link::kNone || lastLinkStart_ != text.npos)));
  for (size_t i = 0; i < text.size();) {
    position_ = i;
    if (hidden_ || link_ == Link::kTarget) {
      i = TakeThroughCloser(text, i);
      continue;
    }
    const char c = text[i];
    if (c == '=' && link_ == Link::kLabel) {
      DrawPending();  // the label ends, its target follows
      link_ = Link::kTarget;
      ++i;
      continue;
    }
    if (c != '^') {
      pending_ += c;
      ++i;
      continue;
    }
    const FormatCode code = ScanCode(text, i + 1);
    if (code.letter == 0 || code.letter == '^') {
      pending_ += '^';  // a literal caret, or a caret ending the line
    } else if (IsKnownCode(code.letter)) {
      DrawPending();
      ApplyCode(code);
    }
    i = code.end;
  }
  position_ = text.size();
  DrawPending();
  ResetLine();
}

size_t FormattedLineDrawer::TakeThroughCloser(std::string_view text, size_t position) {
  // As the layout takes them: literal carets ("^^") are stepped over whole.
  const char closer = hidden_ ? 'm' : 'l';
  size_t end = text.size(), closerAt = std::string_view::npos;
  for (size_t j = text.find('^', position); j != std::string_view::npos;
       j = text.find('^', j + 2)) {
    if (j + 1 < text.size() && text[j + 1] == closer) {
      closerAt = j;
      end = j + 2;
      break;
    }
  }
  if (!hidden_) target_.append(text.substr(position, std::min(closerAt, end) - position));
  if (closerAt != std::string_view::npos) {
    if (hidden_)
      hidden_ = false;
    else
      CloseLink();
  }
  return end;
}

void FormattedLineDrawer::DrawPending() {
  if (pending_.empty()) return;
  const bool needed = place_.visible || link_ != Link::kNone ||
                      (lastLinkStart_ != std::string_view::npos && position_ <= lastLinkStart_);
  if (positions_ && needed) {
    SelectFont();
    const int width = surface_.GetTextExtent(pending_).cx;
    if (place_.visible && penX_ < kFarPixel && penX_ + width > -kFarPixel)
      surface_.TextOut(ToPixel(penX_), place_.top + place_.ascent, pending_);
    if (link_ == Link::kLabel) AddLinkPiece(penX_, width);
    penX_ = KeepNear(penX_ + width);
  }
  pending_.clear();
}

void FormattedLineDrawer::AddLinkPiece(int64_t x, int width) {
  if (width <= 0 || place_.height <= 0) return;
  const int64_t left = x - rect_.left, top = int64_t{place_.top} - rect_.top;
  region_ +=
      QRect(ToPixel(left), ToPixel(top), ToPixel(left + width) - ToPixel(left), place_.height);
  if (place_.visible && x < kFarPixel && x + width > -kFarPixel)
    Underline(ToPixel(x), ToPixel(x + width) - ToPixel(x));
}

void FormattedLineDrawer::Underline(int x, int width) {
  // One pattern for the whole drawing, in the text colour of the first underlined piece.
  if (!linkPattern_)
    linkPattern_ = PrepareFillPattern(kLinkPatternNumber, surface_.TextColor(), true);
  if (!linkPattern_) return;
  const Pen pen = surface_.GetPen();
  const Brush brush = surface_.GetBrush();
  const Rop2 rop2 = surface_.GetRop2();
  // Without a pen the rectangle fills its top row only: the line's last row of pixels.
  const int bottom = place_.top + place_.height;
  DrawFillPatternPasses(surface_, *linkPattern_,
                        [&] { surface_.Rectangle(x, bottom - 1, x + width, bottom + 1); });
  surface_.SetPen(pen);
  surface_.SetBrush(brush);
  surface_.SetRop2(rop2);
}

void FormattedLineDrawer::CloseLink() {
  if (link_ == Link::kNone) return;
  if (links_) links_->push_front(HyperLink_Rec{std::move(region_), std::move(target_)});
  region_ = QRegion();
  target_.clear();
  link_ = Link::kNone;
}

void FormattedLineDrawer::ApplyCode(const FormatCode& code) {
  if (FormatState font = state_; ApplyFontCode(code, defaultSize_, font)) {
    SetFontState(font);
    return;
  }
  switch (code.letter) {
    case 'A':
    case 'a':
      if (code.hasNumber && positions_)
        penX_ = KeepNear(origin_ + TwipsToPixels(code.number, kScreenPixelsPerInch));
      return;
    case 'C':
      if (code.hasNumber && positions_)
        penX_ = KeepNear(scrolledLeft_ + (int64_t{rect_.Width()} - 2 * kMargin - indent_) / 2 -
                         int64_t{code.number} / 2);
      return;
    case 'G':
      if (code.hasNumber && positions_) penX_ = KeepNear(scrolledRight_ - code.number - kMargin);
      return;
    case 'O':
      if (code.hasNumber) {
        indent_ = KeepNear(TwipsToPixels(code.number, kScreenPixelsPerInch));
        penX_ = KeepNear(penX_ + indent_);
      }
      return;
    case 'o':
      indent_ = 0;
      return;
    case 'S':
    case 's':
      if (code.hasNumber && positions_) penX_ = KeepNear(penX_ + int64_t{code.number} * MWidth());
      return;
    case 'T':
    case 't':
      if (code.hasNumber && positions_) penX_ = KeepNear(origin_ + int64_t{code.number} * MWidth());
      return;
    case 'P':
      if (!code.hasNumber) return;
      if (reverse_)
        surface_.SetBkColor(CodeColour(code.number));
      else
        surface_.SetTextColor(CodeColour(code.number));
      return;
    case 'p':
      if (reverse_)
        surface_.SetBkColor(textColor_);
      else
        surface_.SetTextColor(textColor_);
      return;
    case 'R':
      reverse_ = true;
      surface_.SetBkMode(BackgroundMode::kOpaque);
      surface_.SetBkColor(textColor_);
      surface_.SetTextColor(background_);
      return;
    case 'r':
      reverse_ = false;
      surface_.SetTextColor(textColor_);
      surface_.SetBkMode(BackgroundMode::kTransparent);
      return;
    case 'L':
      if (link_ == Link::kNone) link_ = Link::kLabel;
      return;
    case 'l':
      CloseLink();
      return;
    case 'M':
      hidden_ = true;
      return;
    default:  // ^c, ^g and ^m change nothing drawn
      return;
  }
}

void FormattedLineDrawer::ResetLine() {
  if (state_.size != defaultState_.size || state_.fixedPitch || state_.bold != defaultState_.bold ||
      state_.italic != defaultState_.italic || state_.underline != defaultState_.underline ||
      state_.strikeOut != defaultState_.strikeOut)
    SetFontState(defaultState_);
  surface_.SetTextColor(textColor_);
  surface_.SetBkMode(BackgroundMode::kTransparent);
  reverse_ = false;
  indent_ = 0;
  positions_ = false;
}

}  // namespace folvane
