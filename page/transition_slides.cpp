// Slides: the old page scrolls out of one edge while the new page follows it in, a strip of
// d = 14 - s pixels a step.
#include <algorithm>

#include "page/transition_effects.h"

namespace folvane {

namespace {

// Scrolls the page's pixels by (dx, dy) inside the page and returns the uncovered rectangle.
Rect ScrollPage(TransitionRun& run, int dx, int dy) {
  return run.surface.ScrollDC(dx, dy, run.page, &run.page);
}

}  // namespace

void SlideLeft(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 14 - s;
  for (int b = p.left, a; b < p.right; b = a) {
    a = std::min(p.right, b + d);
    Rect uncovered = ScrollPage(run, -(a - b), 0);
    run.Copy(uncovered, b - p.left, 0);
    run.Step(p, s + 2);
  }
  run.CopyWhole();
  run.Present(p);
}

void SlideRight(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 14 - s;
  for (int b = p.right, a; b > p.left; b = a) {
    a = std::max(p.left, b - d);
    Rect uncovered = ScrollPage(run, b - a, 0);
    run.Copy(uncovered, a - p.left, 0);
    run.Step(p, s + 2);
  }
}

void SlideUp(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 14 - s;
  for (int b = p.top, a; b < p.bottom; b = a) {
    a = std::min(p.bottom, b + d);
    Rect uncovered = ScrollPage(run, 0, -(a - b));
    run.Copy(uncovered, 0, b - p.top);
    run.Step(p, s + 3);  // one more than the other slides, as it always was
  }
  run.CopyWhole();
  run.Present(p);
}

void SlideDown(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 14 - s;
  for (int b = p.bottom, a; b > p.top; b = a) {
    a = std::max(p.top, b - d);
    Rect uncovered = ScrollPage(run, 0, b - a);
    run.Copy(uncovered, 0, a - p.top);
    run.Step(p, s + 2);
  }
}

}  // namespace folvane
