// Stands in for the cartoon player until it is written: a player that ends at once, drawing
// nothing.
#include "anim/cartoon_player.h"

namespace folvane {

namespace {

class EndingPlayer : public PlayerThread {
 public:
  using PlayerThread::PlayerThread;

 protected:
  int Run() override { return 0; }
};

}  // namespace

std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest&, AnimationSurface surface) {
  return std::make_unique<EndingPlayer>(std::move(surface));
}

}  // namespace folvane
