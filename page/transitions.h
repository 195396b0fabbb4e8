// The page transition effects: a freshly rendered page copied onto the screen step by step
// (dissolve, slides, explode, implode, weaves, splits, wipes), with a short wait after each step.
//
// The screen is the back buffer: every step draws into the surface canvas, then asks the waiter to
// show the part that changed and to wait. The whole effect runs before anything else happens on
// the user-interface thread; no window messages are processed while it runs.
#pragma once

#include <QImage>
#include <array>
#include <string_view>

#include "platform/canvas.h"
#include "platform/screen.h"
#include "platform/waiter.h"

namespace folvane {

constexpr int kTransitionEffectCount = 15;  // effect numbers 1..15; 0 is no effect

// The effect names in effect-number order; index 0 is "None".
inline constexpr std::array<std::string_view, kTransitionEffectCount + 1> kTransitionEffectNames = {
    "None",           "Dissolve",         "Slide Left",
    "Slide Right",    "Slide Up",         "Slide Down",
    "Explode",        "Implode",          "Weave Horizontal",
    "Weave Vertical", "Split Horizontal", "Split Vertical",
    "Wipe Left",      "Wipe Right",       "Wipe Up",
    "Wipe Down"};

// The effect number of a name (Windows-1252, any letter case): the last of the names 1..15 that
// the name begins with; 0 when none does ("None" itself is never matched).
int TransitionNumber(std::string_view name);

// How a transition shows its steps and paces them.
class TransitionWaiter {
 public:
  virtual ~TransitionWaiter() = default;
  // The surface changed inside changed (surface coordinates, never empty): show that part on the
  // screen now, before the wait that follows.
  virtual void Present(const Rect& changed) = 0;
  // Waits ms milliseconds (0 or more) without processing window messages.
  virtual void Wait(int ms) = 0;
};

// The waiter of real runs: every changed rectangle is shown on the screen at once, and the waits
// sleep (no polling, no event handling).
class ScreenTransitionWaiter : public TransitionWaiter {
 public:
  ScreenTransitionWaiter(ScreenService& screen, WaitService& waiter)
      : screen_(screen), waiter_(waiter) {}
  void Present(const Rect& changed) override { screen_.PresentNow(changed); }
  void Wait(int ms) override { waiter_.Sleep(ms); }

 private:
  ScreenService& screen_;
  WaitService& waiter_;
};

// Copies image (page-sized, its (0, 0) at pageRect's top-left) onto surface inside pageRect with
// effect 1..15 at speed 0 (fastest) .. 10 (slowest; larger values act as 10, smaller as 0).
// Drawing never leaves pageRect, and the surface's drawing state is as before afterwards.
// Returns false, having drawn nothing, for an effect outside 1..15, an empty page rectangle or a
// null image: the caller then repaints the page normally. When it ran, the trace gets
// {"ev":"transition","effect":N,"speed":S,"steps":K,"ms":M} (S the speed in effect, K the number
// of waits, M the duration in milliseconds).
bool RunTransition(Canvas& surface, Rect pageRect, const QImage& image, int speed, int effect,
                   TransitionWaiter& waiter);

}  // namespace folvane
