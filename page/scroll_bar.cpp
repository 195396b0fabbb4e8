// The windowless scroll bar: layout, drawing, steps, keys and mouse tracking.
#include "page/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "page/fill_patterns.h"
#include "platform/canvas.h"
#include "platform/services.h"

namespace folvane {

namespace {

constexpr int T = kScrollBarThickness;

// Rounding as the original: halves to the even neighbour.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// pause_ sleeps through the services' waiter; Step calls it after a page step.
TFolvaneScrollBar::TFolvaneScrollBar() : pause_([](int ms) { TheServices().Waiter->Sleep(ms); }) {}

// Each setter marks the layout dirty only on a real change; Parts lays out again lazily.
void TFolvaneScrollBar::SetLeft(int value) {
  if (value != left_) left_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetTop(int value) {
  if (value != top_) top_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetWidth(int value) {
  if (value != width_) width_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetHeight(int value) {
  if (value != height_) height_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetKind(uint8_t value) {
  if (value != kind_) kind_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetMin(int value) {
  if (value != min_) min_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetMax(int value) {
  if (value != max_) max_ = value, MarkDirty();
}
void TFolvaneScrollBar::SetLargeChange(int value) {
  if (value != largeChange_) largeChange_ = value, MarkDirty();
}

// The equality check uses the unclamped value. Example: max 100, large change 20, SetPosition(95)
// stores 80. previousPosition_ and OnScroll are not touched.
void TFolvaneScrollBar::SetPosition(int value) {
  if (value == position_) return;
  position_ = std::max(0, std::min(max_ - largeChange_, value));
  MarkDirty();
}

const std::array<ScrollBarPart, 5>& TFolvaneScrollBar::Parts() {
  if (layoutDirty_) LayOut();
  return parts_;
}

int TFolvaneScrollBar::ThumbLength() {
  Parts();
  return thumbLength_;
}

int TFolvaneScrollBar::ThumbOffset() {
  Parts();
  return thumbOffset_;
}

void TFolvaneScrollBar::LayOut() {
  layoutDirty_ = false;
  // The track is the bar's length less both arrows. Example: track 160, max 100, large change 20
  // gives thumb 32 (at least T, at most 160). Position 40 of range 80 then gives offset round(0.5
  // × 128) = 64.
  int track = (Vertical() ? height_ : width_) - 2 * T;
  int thumb = max_ < 1 ? track : RoundEven(double(largeChange_) / max_ * track);
  thumb = std::min(std::max(thumb, T), track);
  int range = max_ - largeChange_;
  int offset =
      (range >= 1 && position_ >= 1) ? RoundEven(double(position_) / range * (track - thumb)) : 0;
  thumbLength_ = thumb;
  thumbOffset_ = offset;
  // Parts in order: back arrow, forward arrow, thumb, track before, track after. MouseDown hands
  // the one-based part number straight to Step as its action.
  ScrollBarPart* p = parts_.data();
  if (Vertical()) {
    p[0] = {left_, top_, width_, T, DFC_SCROLL, DFCS_SCROLLUP};
    p[1] = {left_, top_ + height_ - T, width_, T, DFC_SCROLL, DFCS_SCROLLDOWN};
    p[2] = {left_, top_ + T + offset, width_, thumb, DFC_BUTTON, DFCS_BUTTONPUSH};
    p[3] = {left_, top_ + T, width_, p[2].top - top_ - T, 0, 0};
    int after = p[2].top + thumb;
    p[4] = {left_, after, width_, p[1].top - after, 0, 0};
  } else {
    p[0] = {left_, top_, T, height_, DFC_SCROLL, DFCS_SCROLLLEFT};
    p[1] = {left_ + width_ - T, top_, T, height_, DFC_SCROLL, DFCS_SCROLLRIGHT};
    p[2] = {left_ + T + offset, top_, thumb, height_, DFC_BUTTON, DFCS_BUTTONPUSH};
    p[3] = {left_ + T, top_, p[2].left - left_ - T, height_, 0, 0};
    int after = p[2].left + thumb;
    p[4] = {after, top_, p[1].left - after, height_, 0, 0};
  }
}

void TFolvaneScrollBar::DrawPart(Canvas& surface, int offsetX, int offsetY, int part,
                                 bool pressed) {
  const ScrollBarPart& p = Parts()[part - 1];
  Rect r = p.Bounds().Offset(offsetX, offsetY);
  if (part <= 2) {
    surface.DrawFrameControl(r, p.frameType, p.frameState | (pressed ? DFCS_PUSHED : 0));
  } else if (part == 3) {
    surface.DrawFrameControl(r, p.frameType, p.frameState);
  } else if (pressed) {
    surface.FillRect(r, Brush::Solid(SysColorRef(kColorBtnShadow)));
  } else {
    // The checkerboard of pattern 3 in the scroll-bar colour on white.
    static const FillPatternBrushes track =
        *PrepareFillPattern(3, SysColorRef(kColorScrollBar), false);
    // The brushes are static, so they are prepared once with the scroll-bar colour of first use.
    surface.FillRect(r, track.colored);
  }
}

void TFolvaneScrollBar::Draw(Canvas& surface, int offsetX, int offsetY) {
  Parts();
  for (int part = 1; part <= 5; ++part) DrawPart(surface, offsetX, offsetY, part, false);
}

bool TFolvaneScrollBar::HitTest(int x, int y) const {
  return Rect::FromSize(left_, top_, width_, height_).Contains(x, y);
}

bool TFolvaneScrollBar::Step(Canvas& surface, int offsetX, int offsetY, int action) {
  // previousPosition_ is recorded before any change; ScrollTextWindow reads it to size the pixel
  // shift.
  previousPosition_ = position_;
  int end = max_ - largeChange_;
  switch (action) {
    case kScrollLineBack:
      position_ = std::max(min_, position_ - smallChange_);
      break;
    case kScrollLineForward:
      position_ = std::min(end, position_ + smallChange_);
      break;
    case kScrollPageBack:
      position_ = std::max(min_, position_ - pageHeight_);
      break;
    case kScrollPageForward:
      position_ = std::min(end, position_ + pageHeight_);
      break;
    // Start goes to 0, not min_.
    case kScrollToStart:
      position_ = 0;
      break;
    case kScrollToEnd:
      position_ = end;
      break;
    case kScrollThumb: {
      int free = (Vertical() ? height_ : width_) - 2 * T - ThumbLength();
      if (free < 1) break;
      int pointer = Vertical() ? pointerY_ : pointerX_;
      int start = pointer - grabOffset_ - (Vertical() ? top_ : left_) - T;
      // Example: free 128, thumb start 64, end 80 gives position 40.
      position_ = std::min(end, RoundEven(double(start) / free * end));
      break;
    }
    default:
      break;
  }
  // A negative position, possible when the large change exceeds max, is forced to 0.
  if (position_ < 0) position_ = 0;
  // An unchanged position returns false with no pause, notification or redraw.
  if (position_ == previousPosition_) return false;
  LayOut();
  if (action == kScrollPageBack || action == kScrollPageForward) pause_(kPageStepPauseMs);
  // A thumb step taken while not tracking_ defers its notification to MouseUp.
  if (action == kScrollThumb && !tracking_)
    thumbNotificationPending_ = true;
  else if (OnScroll)
    OnScroll(*this);
  // Only the thumb and the two tracks are redrawn. The part matching the action looks pressed, but
  // the thumb never does.
  for (int part = 3; part <= 5; ++part)
    DrawPart(surface, offsetX, offsetY, part, part == action && part != 3);
  return true;
}

bool TFolvaneScrollBar::Key(Canvas& surface, int offsetX, int offsetY, int virtualKey) {
  int action;
  switch (virtualKey) {
    case kVkPageUp:
      action = kScrollPageBack;
      break;
    case kVkPageDown:
      action = kScrollPageForward;
      break;
    case kVkEnd:
      action = kScrollToEnd;
      break;
    case kVkHome:
      action = kScrollToStart;
      break;
    case kVkRight:
    case kVkDown:
      action = kScrollLineForward;
      break;
    case kVkLeft:
    case kVkUp:
      action = kScrollLineBack;
      break;
    default:
      return false;
  }
  // Right and Down step forward, Left and Up step back. Other keys return false without stepping.
  return Step(surface, offsetX, offsetY, action);
}

bool TFolvaneScrollBar::MouseDown(Canvas& surface, int offsetX, int offsetY, int x, int y) {
  // Part edges count as inside. On the thumb's far edge, shared with the track after it, the track
  // (part 5) wins.
  if (!HitTest(x - offsetX, y - offsetY)) return false;
  // Part edges count as inside; where parts share an edge the higher number wins.
  int found = 0;
  const auto& parts = Parts();
  for (int i = 0; i < 5; ++i) {
    const ScrollBarPart& p = parts[i];
    int px = x - offsetX, py = y - offsetY;
    if (px >= p.left && px <= p.left + p.width && py >= p.top && py <= p.top + p.height)
      found = i + 1;
  }
  if (found == 0) return false;
  trackedPart_ = found;
  trackOffsetX_ = offsetX;
  trackOffsetY_ = offsetY;
  pointerX_ = x;
  pointerY_ = y;
  DrawPart(surface, offsetX, offsetY, found, true);
  positionAtPress_ = position_;
  thumbNotificationPending_ = false;
  // The distance from the thumb's start to the pointer plus the drawing offset.
  grabOffset_ =
      Vertical() ? y - (offsetY + parts[2].top) + offsetY : x - (offsetX + parts[2].left) + offsetX;
  // Steps at once, so a click on an arrow or track moves before any repeat. Example: thumb top 80,
  // press at y 90 gives grabOffset_ 10. Step's thumb case subtracts it so the thumb keeps its
  // grip.
  lastStepResult_ = Step(surface, offsetX, offsetY, found);
  return true;
}

void TFolvaneScrollBar::MouseMove(Canvas& surface, int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  // Only a thumb drag steps on a move; arrows and tracks step through Repeat.
  if (trackedPart_ == kScrollThumb)
    lastStepResult_ = Step(surface, trackOffsetX_, trackOffsetY_, kScrollThumb);
}

bool TFolvaneScrollBar::Repeat(Canvas& surface) {
  if (!trackedPart_) return false;
  // For the thumb this recomputes the position from the last pointer.
  lastStepResult_ = Step(surface, trackOffsetX_, trackOffsetY_, trackedPart_);
  return lastStepResult_;
}

bool TFolvaneScrollBar::MouseUp(Canvas& surface) {
  if (!trackedPart_) return false;
  int part = trackedPart_;
  trackedPart_ = 0;
  if (thumbNotificationPending_) {
    thumbNotificationPending_ = false;
    // previousPosition_ is set back to the position at the press, so the deferred notification
    // reports the whole drag as one move.
    previousPosition_ = positionAtPress_;
    if (OnScroll) OnScroll(*this);
  }
  DrawPart(surface, trackOffsetX_, trackOffsetY_, part, false);
  // Returns the result of the last step taken while tracking.
  return lastStepResult_;
}

}  // namespace folvane
