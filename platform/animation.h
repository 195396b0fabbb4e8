// Animations over the page: cartoons (a sprite strip moving along a line or playing in place) and
// FLIC animations stretched into a rectangle. Each plays on a worker thread of its own that only
// decodes, computes and waits; everything it draws goes to the interface thread through
// MainThreadService::RunAndWait. The real players live in anim/; the media list starts and stops
// them through this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas_types.h"

class QImage;

namespace folvane {

struct AnimationRequest {
  enum class Kind { Cartoon, Flic };
  Kind kind = Kind::Flic;
  std::string file;  // the archive name as the script gave it
  bool loop = false;
  // Page coordinates; -1 asks for a default. Cartoon: start x, start y, end x, end y. Flic: x,
  // y, width, height.
  int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  int32_t cycles = 1;   // cartoon: passes over all frames (as given; the player takes |n|, >= 1)
  int32_t delayMs = 0;  // cartoon: between frames (as given; the player takes |n|)
  int32_t count = 1;    // flic: plays, 0 endless (loop makes it 0)
};

// Where players draw: the page surface (the back buffer, page coordinates) and how a changed
// rectangle of it is shown. Used on the interface thread only.
struct AnimationSurface {
  std::function<QImage*()> image;                 // nullptr while there is no page
  std::function<void(const Rect& changed)> show;  // the screen shows the rectangle
};

using AnimationEnded = std::function<void(int framesShown, const Rect& drawn)>;

class AnimationService {
 public:
  virtual ~AnimationService() = default;
  // Where the players draw (the main window sets it).
  virtual void SetSurface(AnimationSurface surface) = 0;
  // Starts a player. onEnded runs on the interface thread once the player has ended, after it
  // restored the page (a cartoon) or showed its last frame (a flic), with the number of frames
  // it showed and the rectangle it drew in (empty when it drew nothing). A player whose file is
  // missing or unreadable ends at once without drawing (onEnded still runs). Returns a handle
  // (> 0).
  virtual uint64_t Start(const AnimationRequest& request, AnimationEnded onEnded) = 0;
  // Asks a player to end and returns at once; it ends at its next check (between frames and
  // between a flic's chunks), restores the page and runs its onEnded. Unknown handles are ignored.
  virtual void Stop(uint64_t handle) = 0;
  // Asks every player to end and returns once all have ended and their threads are joined,
  // handling events meanwhile so that their last drawing is served.
  virtual void StopAll() = 0;
  // Players not ended yet.
  virtual int Running() const = 0;
};

// Plays nothing: Start records the request and a test ends a player with End.
class NullAnimationService : public AnimationService {
 public:
  void SetSurface(AnimationSurface surface) override { this->surface = std::move(surface); }
  uint64_t Start(const AnimationRequest& request, AnimationEnded onEnded) override;
  void Stop(uint64_t handle) override;
  void StopAll() override;
  int Running() const override;
  // Ends a player as a real one would: its onEnded runs with frames and the area.
  void End(uint64_t handle, int frames = 0, Rect drawn = {});

  struct Player {
    uint64_t handle;
    AnimationRequest request;
    AnimationEnded onEnded;
    bool stopAsked = false;
    bool ended = false;
  };
  std::vector<Player> players;
  AnimationSurface surface;
  // When set, Stop ends the player at once (as a player that notices the request at once).
  bool endOnStop = true;
};

}  // namespace folvane
