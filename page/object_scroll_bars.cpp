/*
 * Keeps the scroll bars of pictures and text windows in step with their window flags.
 * UpdateObjectScrollBars creates or frees each bar, sets its range and places it inside the frame,
 * leaving room for the other bar when both exist. ApplyObjectScrollBars then reads the bars'
 * positions, can draw the bars, and shrinks the content area by the thickness of each bar present.
 * Both functions use the same position flags, so the area removed falls where the bars were
 * placed.
 */
#include "page/object_scroll_bars.h"

#include <algorithm>

namespace folvane {

namespace {

constexpr int T = kScrollBarThickness;

// The unit is at least 1, so the later division of the bar's length by UnitSize never divides by
// zero. An empty onScroll keeps the bar's previous handler.
void Configure(TFolvaneScrollBar& bar, uint8_t kind, const ScrollBarRange& range, Object_Rec& owner,
               const std::function<void(TFolvaneScrollBar&)>& onScroll) {
  bar.SetKind(kind);
  bar.SetMin(0);
  bar.SetMax(range.Max);
  bar.SetUnitSize(std::max(range.Unit, 1));
  bar.SetSmallChange(range.SmallChange);
  bar.SetTracking(range.Tracking);
  bar.Owner = &owner;
  if (onScroll) bar.OnScroll = onScroll;
}

// Makes the bar exist when wanted and frees it when not.
TFolvaneScrollBar* Provide(std::unique_ptr<TFolvaneScrollBar>& bar, bool wanted) {
  if (!wanted) {
    bar.reset();
    return nullptr;
  }
  if (!bar) bar = std::make_unique<TFolvaneScrollBar>();
  return bar.get();
}

}  // namespace

void UpdateObjectScrollBars(ObjectRuntime& runtime, Object_Rec& owner, const ObjectBox& box,
                            const ObjectScrollBarSpec& bars,
                            const std::function<void(TFolvaneScrollBar&)>& onScroll) {
  TFolvaneScrollBar* v = Provide(runtime.VScrollBar, bars.WindowFlags & kVerticalBarFlag);
  TFolvaneScrollBar* h = Provide(runtime.HScrollBar, bars.WindowFlags & kHorizontalBarFlag);
  const int lw = box.LineWidth;
  if (v) {
    Configure(*v, 1, bars.Vertical, owner, onScroll);
    int top = box.Y1 + lw;
    int height = box.Y2 - box.Y1 - 2 * lw;
    // With both bars present, the vertical bar is shortened by one thickness, and it moves down
    // when the horizontal bar sits on top.
    if (h) {
      height -= T;
      if (bars.HScrollPos == kBarOnTop) top += T;
    }
    v->SetLeft(bars.VScrollPos == kBarOnLeft ? box.X1 + lw : box.X2 - T - lw);
    v->SetTop(top);
    v->SetWidth(T);
    v->SetHeight(height);
    // The page is the bar's length in whole units: a length of 96 with unit 8 gives 12. That value
    // serves as both the large change and the page size.
    const int page = height / v->UnitSize();
    v->SetLargeChange(page);
    v->SetPageHeight(page);
  }
  if (h) {
    Configure(*h, 0, bars.Horizontal, owner, onScroll);
    int left = box.X1 + lw;
    int width = box.X2 - box.X1 - 2 * lw;
    // This mirrors the vertical case: the horizontal bar gives up one thickness at the end where
    // the vertical bar stands.
    if (v) {
      width -= T;
      if (bars.VScrollPos == kBarOnLeft) left += T;
    }
    h->SetLeft(left);
    h->SetTop(bars.HScrollPos == kBarOnTop ? box.Y1 + lw : box.Y2 - T - lw);
    h->SetWidth(width);
    h->SetHeight(T);
    const int page = width / h->UnitSize();
    h->SetLargeChange(page);
    h->SetPageHeight(page);
  }
}

ScrolledArea ApplyObjectScrollBars(Canvas& surface, ObjectRuntime* runtime, Rect area,
                                   uint8_t vScrollPos, uint8_t hScrollPos, bool draw, int originX,
                                   int originY) {
  ScrolledArea result{area, 0, 0};
  if (!runtime) return result;
  // A bar squeezed to nothing by a small object is kept but not drawn.
  auto drawBar = [&](TFolvaneScrollBar& bar) {
    if (draw && bar.Width() > 0 && bar.Height() > 0) bar.Draw(surface, originX, originY);
  };
  if (TFolvaneScrollBar* v = runtime->VScrollBar.get()) {
    drawBar(*v);
    result.VPosition = v->Position();
    // The area is trimmed even when the bar is not drawn, so the content never runs under a kept
    // bar.
    if (vScrollPos == kBarOnLeft)
      result.Area.left += T;
    else
      result.Area.right -= T;
  }
  if (TFolvaneScrollBar* h = runtime->HScrollBar.get()) {
    drawBar(*h);
    result.HPosition = h->Position();
    if (hScrollPos == kBarOnTop)
      result.Area.top += T;
    else
      result.Area.bottom -= T;
  }
  return result;
}

void RemoveObjectScrollBars(ObjectRuntime& runtime) {
  runtime.VScrollBar.reset();
  runtime.HScrollBar.reset();
}

}  // namespace folvane
