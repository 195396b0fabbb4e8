// The entry point of the transition effects, their names, and the sleeping waiter.
#include "page/transitions.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "page/transition_effects.h"
#include "platform/trace.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

using EffectFunction = void (*)(TransitionRun&, int);

constexpr EffectFunction kEffects[kTransitionEffectCount + 1] = {
    nullptr,  Dissolve,  SlideLeft,       SlideRight,    SlideUp,         SlideDown,
    Explode,  Implode,   WeaveHorizontal, WeaveVertical, SplitHorizontal, SplitVertical,
    WipeLeft, WipeRight, WipeUp,          WipeDown};

// Leaves the surface's drawing state (clip, brush, colours) as the transition found it.
class SavedCanvasState {
 public:
  explicit SavedCanvasState(Canvas& canvas) : canvas_(canvas) { canvas_.SaveState(); }
  ~SavedCanvasState() { canvas_.RestoreState(); }
  SavedCanvasState(const SavedCanvasState&) = delete;
  SavedCanvasState& operator=(const SavedCanvasState&) = delete;

 private:
  Canvas& canvas_;
};

}  // namespace

int TransitionNumber(std::string_view name) {
  const std::string upper = UpperAnsi(name);
  int number = 0;
  for (int i = 1; i <= kTransitionEffectCount; ++i)
    if (std::string_view(upper).starts_with(UpperAnsi(kTransitionEffectNames[i]))) number = i;
  return number;
}

void SleepingTransitionWaiter::Wait(int ms) {
  if (ms <= 0) return;
  // An absolute deadline on the monotonic clock: a signal cannot stretch or shorten the wait.
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += ms / 1000;
  deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_nsec -= 1000000000L;
    ++deadline.tv_sec;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

bool RunTransition(Canvas& surface, Rect pageRect, const QImage& image, int speed, int effect,
                   TransitionWaiter& waiter) {
  if (effect < 1 || effect > kTransitionEffectCount || pageRect.IsEmpty() || image.isNull())
    return false;
  const int s = std::clamp(speed, 0, 10);
  const auto start = std::chrono::steady_clock::now();
  TransitionRun run(surface, pageRect, image, waiter);
  {
    SavedCanvasState saved(surface);
    surface.SetClipRect(pageRect);
    kEffects[effect](run, s);
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  TraceEvent(
      "transition",
      {{"effect", effect}, {"speed", s}, {"steps", run.Steps()}, {"ms", static_cast<int64_t>(ms)}});
  return true;
}

}  // namespace folvane
