// Text windows: frame and fill come from the common part; here the scroll bars and the call to
// the formatted-text renderer, which draws the window's laid-out text.
#include <algorithm>

#include "page/object_scroll_bars.h"
#include "page/page_renderer.h"

namespace folvane {

void PageRenderer::DrawArticle(Canvas& surface, int originX, int originY, Object_Rec& object,
                               bool full) {
  Article_Rec* article = object.AsArticle();
  if (!article) return;
  const ObjectBox box = ClampedBox(object);
  const int lw = box.LineWidth;
  const Rect inner{originX + box.X1 + lw, originY + box.Y1 + lw, originX + box.X2 - lw,
                   originY + box.Y2 - lw};
  surface.SetFont(ServiceFont(article->Font, article->FontSize, article->FontStyle));

  const FormattedTextDrawer& drawText = context_.FormattedText.Draw;
  ObjectRuntime* runtime = Runtimes().Find(object);
  // The runtime holds the bars and the hyperlinks the text shows.
  if (!runtime && (drawText || (article->WindowFlags & (kVerticalBarFlag | kHorizontalBarFlag))))
    runtime = &Runtimes().For(object);
  if (runtime) {
    ObjectScrollBarSpec bars{
        article->WindowFlags, article->VScrollPos, article->HScrollPos,
        ScrollBarRange{article->YRange, std::max(article->MaxLineHeight, 1), 1, false},
        ScrollBarRange{article->XRange, 1, 8, false}};
    UpdateObjectScrollBars(*runtime, object, box, bars, context_.OnObjectScroll);
  }
  const ScrolledArea area = ApplyObjectScrollBars(surface, runtime, inner, article->VScrollPos,
                                                  article->HScrollPos, full, originX, originY);

  // The formatted-text renderer's call point: without one the window shows frame, fill and bars.
  if (!drawText || area.Area.IsEmpty()) return;
  surface.SaveState();
  surface.IntersectClipRect(area.Area);
  const FormattedTextResult result =
      drawText(surface, FormattedTextRequest{object, area.Area, object.FillColor,
                                             article->TextColor, area.VPosition, area.HPosition, 1,
                                             &article->LineLength, &runtime->Links});
  surface.RestoreState();
  article->FirstLineHeight = result.FirstLineHeight;
  article->LineAboveHeight = result.LineAboveHeight;
  if (runtime && runtime->VScrollBar) runtime->VScrollBar->SetPageHeight(result.LinesShown);
}

}  // namespace folvane
