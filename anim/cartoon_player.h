// The cartoon player: a sprite strip from a .CAR file drawn over the page with its transparent
// colour, moving from a start to an end point or playing in place.
#pragma once

#include <memory>

#include "anim/player_thread.h"

namespace folvane {

std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest& request,
                                                AnimationSurface surface);

}  // namespace folvane
