// The entry point of the transition effects and their names.
#include "page/transitions.h"

#include <algorithm>
#include <chrono>

#include "page/transition_effects.h"
#include "platform/trace.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

using EffectFunction = void (*)(TransitionRun&, int);

// The effect number indexes this table directly; slot 0 stays empty because RunTransition rejects
// numbers below 1.
constexpr EffectFunction kEffects[kTransitionEffectCount + 1] = {
    nullptr,  Dissolve,  SlideLeft,       SlideRight,    SlideUp,         SlideDown,
    Explode,  Implode,   WeaveHorizontal, WeaveVertical, SplitHorizontal, SplitVertical,
    WipeLeft, WipeRight, WipeUp,          WipeDown};

// Leaves the surface's drawing state (clip, brush, colours) as the transition found it.
class SavedCanvasState {
 public:
  // Saves on construction and restores in the destructor, so the state comes back even if an
  // effect throws.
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
  // Case-insensitive prefix match: the name need only begin with an effect name. When several
  // names match, the highest number wins, and 0 means none matched.
  int number = 0;
  for (int i = 1; i <= kTransitionEffectCount; ++i)
    if (std::string_view(upper).starts_with(UpperAnsi(kTransitionEffectNames[i]))) number = i;
  return number;
}

bool RunTransition(Canvas& surface, Rect pageRect, const QImage& image, int speed, int effect,
                   TransitionWaiter& waiter) {
  if (effect < 1 || effect > kTransitionEffectCount || pageRect.IsEmpty() || image.isNull())
    return false;
  // Out-of-range speeds are clamped, so 15 runs as 10 and -3 as 0, which keeps step sizes like 14
  // - s positive.
  const int s = std::clamp(speed, 0, 10);
  const auto start = std::chrono::steady_clock::now();
  TransitionRun run(surface, pageRect, image, waiter);
  {
    // The clip is set after saving, so the restore also removes the page clip before timing and
    // tracing.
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
