// Explode and implode: the new page grows out of the centre, or closes in from the edges.
#include <algorithm>

#include "page/transition_effects.h"

namespace folvane {

namespace {

// The horizontal step that keeps the page's proportions: width div (height div v). A page lower
// than one vertical step would divide by zero: it opens across its whole width at once. A page
// narrower than its number of vertical steps would get 0 and never finish: it moves by 1.
int HorizontalStep(const Rect& p, int v) {
  const int verticalSteps = p.Height() / v;
  if (verticalSteps == 0) return p.Width();
  return std::max(1, p.Width() / verticalSteps);
}

}  // namespace

void Explode(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int v = 14 - s, h = HorizontalStep(p, v);
  const int cx = p.left + p.Width() / 2, cy = p.top + p.Height() / 2;
  Rect shown{cx, cy, cx, cy};
  do {
    shown.left = std::max(p.left, shown.left - h);
    shown.top = std::max(p.top, shown.top - v);
    shown.right = std::min(p.right, shown.right + h);
    shown.bottom = std::min(p.bottom, shown.bottom + v);
    run.CopyInPlace(shown);
    run.Step(shown, s);
  } while (shown != p);
}

void Implode(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int v = 14 - s, h = HorizontalStep(p, v);
  Rect hole = p;
  while (hole.Width() > 0 || hole.Height() > 0) {
    hole.left = std::min(p.right, hole.left + h);
    hole.top = std::min(p.bottom, hole.top + v);
    hole.right = std::max(p.left, hole.right - h);
    hole.bottom = std::max(p.top, hole.bottom - v);
    if (!hole.IsEmpty()) run.surface.ExcludeClipRect(hole);
    run.CopyWhole();
    run.surface.SetClipRect(p);
    run.Step(p, s);
  }
}

}  // namespace folvane
