#include "anim/animation_players.h"

#include <algorithm>
#include <vector>

#include "anim/cartoon_player.h"
#include "anim/flic_player.h"
#include "platform/services.h"

namespace folvane {

AnimationPlayers::~AnimationPlayers() {
  StopAll();
}

uint64_t AnimationPlayers::Start(const AnimationRequest& request, AnimationEnded onEnded) {
  Reap();
  std::unique_ptr<PlayerThread> player = request.kind == AnimationRequest::Kind::Cartoon
                                             ? MakeCartoonPlayer(request, surface_)
                                             : MakeFlicPlayer(request, surface_);
  const uint64_t handle = nextHandle_++;
  PlayerThread& started = *player;
  players_.emplace(handle, std::move(player));
  started.Start(std::move(onEnded));
  return handle;
}

void AnimationPlayers::Stop(uint64_t handle) {
  if (auto found = players_.find(handle); found != players_.end()) found->second->RequestStop();
  Reap();
}

void AnimationPlayers::StopAll() {
  // A player's last acts (its last drawing, its onEnded) are served by the interface thread:
  // this one, so events are handled while waiting. The stop is asked again each round for
  // players that an onEnded started meanwhile.
  for (;;) {
    for (auto& [handle, player] : players_) player->RequestStop();
    if (Running() == 0) break;
    TheServices().Waiter->WaitForEvents(10);
  }
  Reap();
}

int AnimationPlayers::Running() const {
  return static_cast<int>(std::count_if(players_.begin(), players_.end(),
                                        [](const auto& entry) { return !entry.second->Ended(); }));
}

void AnimationPlayers::Reap() {
  // Moved out first: an onEnded run while joining could start or stop players.
  std::vector<std::unique_ptr<PlayerThread>> ended;
  for (auto entry = players_.begin(); entry != players_.end();) {
    if (entry->second->Ended()) {
      ended.push_back(std::move(entry->second));
      entry = players_.erase(entry);
    } else {
      ++entry;
    }
  }
  for (auto& player : ended) player->Join();
}

}  // namespace folvane
