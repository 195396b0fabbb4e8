// The fifteen transition effects, one function each, and the run state they share. Internal to
// the transitions; callers use RunTransition (page/transitions.h).
#pragma once

#include "page/transitions.h"

namespace folvane {

// One transition in progress: copies parts of the new page onto the surface (always clipped to
// the page rectangle) and ends each step by showing what changed and waiting.
class TransitionRun {
 public:
  TransitionRun(Canvas& surface, const Rect& page, const QImage& image, TransitionWaiter& waiter)
      : surface(surface), page(page), image(image), waiter_(waiter) {}

  // Copies the image at (srcX, srcY) into dest (surface coordinates) with SRCCOPY.
  void Copy(const Rect& dest, int srcX, int srcY) {
    surface.BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), &image, srcX, srcY, SRCCOPY);
  }
  // Copies the image part that belongs at dest (the image's (0, 0) at the page's top-left).
  void CopyInPlace(const Rect& dest) { Copy(dest, dest.left - page.left, dest.top - page.top); }
  void CopyWhole() { CopyInPlace(page); }

  // Shows the part of changed that lies on the page and the surface.
  void Present(const Rect& changed) {
    Rect shown =
        Rect::Intersect(Rect::Intersect(changed, page), {0, 0, surface.Width(), surface.Height()});
    if (!shown.IsEmpty()) waiter_.Present(shown);
  }
  // Ends a step: shows changed, then waits ms.
  void Step(const Rect& changed, int ms) {
    Present(changed);
    waiter_.Wait(ms);
    ++steps_;
  }
  int Steps() const { return steps_; }

  Canvas& surface;
  const Rect page;  // L, T, R, B of the effect tables
  const QImage& image;

 private:
  TransitionWaiter& waiter_;
  int steps_ = 0;
};

// Each effect at speed s (0..10).
void Dissolve(TransitionRun& run, int s);
void SlideLeft(TransitionRun& run, int s);
void SlideRight(TransitionRun& run, int s);
void SlideUp(TransitionRun& run, int s);
void SlideDown(TransitionRun& run, int s);
void Explode(TransitionRun& run, int s);
void Implode(TransitionRun& run, int s);
void WeaveHorizontal(TransitionRun& run, int s);
void WeaveVertical(TransitionRun& run, int s);
void SplitHorizontal(TransitionRun& run, int s);
void SplitVertical(TransitionRun& run, int s);
void WipeLeft(TransitionRun& run, int s);
void WipeRight(TransitionRun& run, int s);
void WipeUp(TransitionRun& run, int s);
void WipeDown(TransitionRun& run, int s);

}  // namespace folvane
