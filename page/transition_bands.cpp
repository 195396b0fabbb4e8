// Weaves, splits and wipes: the new page arrives in bands.
#include <algorithm>

#include "page/transition_effects.h"

namespace folvane {

namespace {

constexpr int kWeaveBand = 10;

// A split's band can stop one pixel short of the far edge (odd sizes) or never start (a page one
// pixel across): the rest of the page is then copied at once, so the new page always ends whole.
void CompleteSplit(TransitionRun& run, const Rect& band) {
  if (band == run.page) return;
  run.CopyWhole();
  run.Present(run.page);
}

}  // namespace

// Even rows grow from the left, odd rows from the right.
void WeaveHorizontal(TransitionRun& run, int s) {
  const Rect& p = run.page;
  for (int from = p.left, to = p.right; from < p.right && to > p.left;) {
    from = std::min(p.right, from + kWeaveBand);
    to = std::max(p.left, to - kWeaveBand);
    for (int i = 0; i <= p.Height() / kWeaveBand; ++i) {
      const int y = p.top + kWeaveBand * i;
      if (i % 2 == 0)
        run.CopyInPlace({p.left, y, from, y + kWeaveBand});
      else
        run.CopyInPlace({to, y, p.right, y + kWeaveBand});
    }
    run.Step(p, 6 * s);
  }
}

// Even columns grow from the top, odd columns from the bottom.
void WeaveVertical(TransitionRun& run, int s) {
  const Rect& p = run.page;
  for (int from = p.top, to = p.bottom; from < p.bottom && to > p.top;) {
    from = std::min(p.bottom, from + kWeaveBand);
    to = std::max(p.top, to - kWeaveBand);
    for (int i = 0; i <= p.Width() / kWeaveBand; ++i) {
      const int x = p.left + kWeaveBand * i;
      if (i % 2 == 0)
        run.CopyInPlace({x, p.top, x + kWeaveBand, from});
      else
        run.CopyInPlace({x, to, x + kWeaveBand, p.bottom});
    }
    run.Step(p, 6 * s);
  }
}

// A vertical band opens from the centre to both sides.
void SplitHorizontal(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = (10 - s) / 2 + 4;
  Rect band{p.left + p.Width() / 2, p.top, p.left + p.Width() / 2, p.bottom};
  for (int x = band.left, w = 0; x > p.left && w < p.Width();) {
    x = std::max(p.left, x - d);
    w = std::min(p.Width(), w + 2 * d);
    band = Rect::FromSize(x, p.top, w, p.Height());
    run.CopyInPlace(band);
    run.Step(band, 6 * s);
  }
  CompleteSplit(run, band);
}

// A horizontal band opens from the centre upwards and downwards.
void SplitVertical(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 14 - s;
  Rect band{p.left, p.top + p.Height() / 2, p.right, p.top + p.Height() / 2};
  for (int y = band.top, g = 0; y > p.top && g < p.Height();) {
    y = std::max(p.top, y - d);
    g = std::min(p.Height(), g + 2 * d);
    band = Rect::FromSize(p.left, y, p.Width(), g);
    run.CopyInPlace(band);
    run.Step(band, 6 * s);
  }
  CompleteSplit(run, band);
}

// Wipes: strips of d = 11 - s pixels from one edge to the other (the last strip may be cut by
// the far edge).
void WipeLeft(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 11 - s;
  for (int m = p.right; m > p.left; m -= d) {
    const Rect strip{m - d, p.top, m, p.bottom};
    run.CopyInPlace(strip);
    run.Step(strip, s + 1);
  }
}

void WipeRight(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 11 - s;
  for (int x = p.left; x < p.right; x += d) {
    const Rect strip{x, p.top, x + d, p.bottom};
    run.CopyInPlace(strip);
    run.Step(strip, s + 1);
  }
}

void WipeUp(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 11 - s;
  for (int m = p.bottom; m > p.top; m -= d) {
    const Rect strip{p.left, m - d, p.right, m};
    run.CopyInPlace(strip);
    run.Step(strip, s + 1);
  }
}

void WipeDown(TransitionRun& run, int s) {
  const Rect& p = run.page;
  const int d = 11 - s;
  for (int y = p.top; y < p.bottom; y += d) {
    const Rect strip{p.left, y, p.right, y + d};
    run.CopyInPlace(strip);
    run.Step(strip, s + 1);
  }
}

}  // namespace folvane
