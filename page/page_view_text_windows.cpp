// Text windows on the page: their text area, scrolling that moves the pixels it keeps, and the
// hyperlinks of their text under the pointer and under a click.
#include <cstdlib>

#include "page/object_runtime.h"
#include "page/object_scroll_bars.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "page/scroll_bar.h"
#include "platform/canvas.h"
#include "platform/services.h"

namespace folvane {

// The frame's line width is taken off the clamped box, then the bars' room. Example: X1 10, X2
// 110, width 2 gives 12..108 before bars. Non-articles or no back buffer give an empty rect.
Rect PageView::TextWindowArea(const Object_Rec& window) {
  const Article_Rec* article = window.AsArticle();
  if (!article || surface_.isNull()) return {};
  const ObjectBox box = ClampedBox(window);
  const int lw = box.LineWidth;
  const Rect inner{box.X1 + lw, box.Y1 + lw, box.X2 - lw, box.Y2 - lw};
  Canvas surface(surface_);
  return ApplyObjectScrollBars(surface, TheObjectRuntimes().Find(window), inner,
                               article->VScrollPos, article->HScrollPos, false, 0, 0)
      .Area;
}

const HyperLink_Rec* PageView::HyperLinkAt(const Object_Rec& window, Point page) {
  const ObjectRuntime* runtime = TheObjectRuntimes().Find(window);
  if (!runtime || runtime->Links.empty()) return nullptr;
  // The links' regions are relative to the text area the text was drawn into.
  const Rect area = TextWindowArea(window);
  // Link regions are relative to the text area. Example: area left 12, top 40, click at (30,50)
  // looks up (18,10).
  if (!area.Contains(page.x, page.y)) return nullptr;
  return FindHyperLink(runtime->Links, page.x - area.left, page.y - area.top);
}

int32_t PageView::TextWindowTopLine(const Object_Rec& window) const {
  const ObjectRuntime* runtime = TheObjectRuntimes().Find(window);
  return runtime && runtime->VScrollBar ? runtime->VScrollBar->Position() : 0;
}

bool PageView::ScrollTextWindowTo(Object_Rec& window, int32_t line) {
  ObjectRuntime* runtime = TheObjectRuntimes().Find(window);
  TFolvaneScrollBar* bar = runtime ? runtime->VScrollBar.get() : nullptr;
  if (!bar) return false;
  // SetPosition clamps the line. The whole window is then redrawn, with no pixel shift, and
  // OnScroll is not called.
  bar->SetPosition(line);
  Redraw(window, Overlapped(window));
  return true;
}

// Inverts the part of pageRect on the back buffer eight times. The count is even, so a full run
// restores the pixels. flashing_ blocks a nested flash during the waits, which handle events.
void PageView::Flash(const Rect& pageRect) {
  const Rect r = Rect::Intersect(pageRect, {0, 0, surface_.width(), surface_.height()});
  if (flashing_ || r.IsEmpty()) return;
  flashing_ = true;
  constexpr int kInversions = 8, kIntervalMs = 50;
  const Page_Rec* page = currentPage_;
  for (int i = 0; i < kInversions; ++i) {
    if (i > 0) TheServices().Waiter->WaitHandlingEvents(kIntervalMs);
    // A new page drawn meanwhile has nothing of the flash to undo.
    if (closing_ || currentPage_ != page) break;
    Canvas(surface_).InvertRect(r);
    Present(r);
  }
  flashing_ = false;
}

void PageView::ClickTextWindowLink(Object_Rec& window, Point page) {
  const HyperLink_Rec* link = HyperLinkAt(window, page);
  if (!link) return;
  ObjectRuntime* runtime = TheObjectRuntimes().Find(window);
  TFolvaneScrollBar* bar = runtime ? runtime->VScrollBar.get() : nullptr;
  const AnchorLineFinder& find = Renderer().Context().FormattedText.FindAnchorLine;
  FollowHyperLink(
      link->Target,
      [&](std::string_view target) { return bar && find ? find(window, target) : -1; },
      [&](int32_t line) {
        bar->SetPosition(line);
        Redraw(window, Overlapped(window));
      });
}

// Moves the pixels a one-line or small sideways step keeps and draws only the strip it uncovers.
void PageView::ScrollTextWindow(Object_Rec& window, TFolvaneScrollBar& bar) {
  const Article_Rec& article = *window.AsArticle();
  const ObjectBox box = ClampedBox(window);
  const int lw = box.LineWidth;
  const Rect inner{box.X1 + lw, box.Y1 + lw, box.X2 - lw, box.Y2 - lw};
  Canvas surface(surface_);
  const Rect area = ApplyObjectScrollBars(surface, TheObjectRuntimes().Find(window), inner,
                                          article.VScrollPos, article.HScrollPos, false, 0, 0)
                        .Area;
  if (area.IsEmpty()) return;
  // previousPosition_ is set by the bar's Step. Vertical bars shift pixels only for a one-line
  // step. Any other step redraws the whole area.
  const int oldPos = bar.PreviousPosition(), newPos = bar.Position();
  Rect redraw = area;
  if (bar.Kind() == 1) {
    // One line up moves the text down by the height of the line that comes into view. One line
    // down moves it up by the first shown line's height.
    if (newPos == oldPos - 1)
      redraw = surface.ScrollDC(0, article.LineAboveHeight, area, &area);
    else if (newPos == oldPos + 1)
      redraw = surface.ScrollDC(0, -article.FirstLineHeight, area, &area);
  } else {
    if (newPos == oldPos) return;
    // The shift is in pixels. Example: unit 8, old 3, new 5 gives -16, so the text moves 16 px
    // left. A shift as wide as the area redraws everything. 64 bits keep the product from
    // overflowing.
    const int64_t shift = static_cast<int64_t>(bar.UnitSize()) * (oldPos - newPos);
    if (std::llabs(shift) < area.Width())
      redraw = surface.ScrollDC(static_cast<int>(shift), 0, area, &area);
  }
  // The redraw is clipped to the strip ScrollDC uncovered, or to the whole area when nothing
  // moved.
  if (!redraw.IsEmpty()) {
    surface.SaveState();
    surface.SetClipRect(redraw);
    SelectGlobalPalette(surface);
    Renderer().DrawObject(surface, 0, 0, window);
    surface.RestoreState();
  }
  ShowObjectChange(window);
}

}  // namespace folvane
