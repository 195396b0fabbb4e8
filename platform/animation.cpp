/*
 * Records started players in a list where handle n is entry n - 1, so handles start at 1 and are
 * never reused; Stop, StopAll and End mark entries ended instead of removing them.
 */
#include "platform/animation.h"

#include <algorithm>

namespace folvane {

uint64_t NullAnimationService::Start(const AnimationRequest& request, AnimationEnded onEnded) {
  const uint64_t handle = players.size() + 1;
  players.push_back({handle, request, std::move(onEnded)});
  return handle;
}

void NullAnimationService::Stop(uint64_t handle) {
  if (handle == 0 || handle > players.size()) return;
  players[handle - 1].stopAsked = true;
  if (endOnStop) End(handle);
}

void NullAnimationService::StopAll() {
  for (const Player& p : players)
    if (!p.ended) End(p.handle);
}

int NullAnimationService::Running() const {
  return static_cast<int>(
      std::count_if(players.begin(), players.end(), [](const Player& p) { return !p.ended; }));
}

void NullAnimationService::End(uint64_t handle, int frames, Rect drawn) {
  if (handle == 0 || handle > players.size()) return;
  Player& p = players[handle - 1];
  // A second End for the same player returns here, so its handler runs at most once.
  if (p.ended) return;
  p.ended = true;
  // A copy: the handler may start players and so grow the list.
  auto onEnded = p.onEnded;
  if (onEnded) onEnded(frames, drawn);
}

}  // namespace folvane
