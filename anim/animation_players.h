// The animation service that plays: each started cartoon or flic runs on a player thread of its
// own. Players that ended are joined and freed at the next call that starts or stops one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "anim/player_thread.h"
#include "platform/animation.h"

namespace folvane {

class AnimationPlayers : public AnimationService {
 public:
  AnimationPlayers() = default;
  ~AnimationPlayers() override;  // stops every player and joins it
  AnimationPlayers(const AnimationPlayers&) = delete;
  AnimationPlayers& operator=(const AnimationPlayers&) = delete;

  void SetSurface(AnimationSurface surface) override { surface_ = std::move(surface); }
  uint64_t Start(const AnimationRequest& request, AnimationEnded onEnded) override;
  void Stop(uint64_t handle) override;
  void StopAll() override;
  int Running() const override;

 private:
  // Joins and frees the players that have ended.
  void Reap();

  AnimationSurface surface_;
  std::map<uint64_t, std::unique_ptr<PlayerThread>> players_;
  uint64_t nextHandle_ = 1;
};

}  // namespace folvane
