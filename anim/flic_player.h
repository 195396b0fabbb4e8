// The FLIC player: an FLI or FLC animation stretched into a rectangle of the page, played count
// times (0: until stopped).
#pragma once

#include <memory>

#include "anim/player_thread.h"

namespace folvane {

std::unique_ptr<PlayerThread> MakeFlicPlayer(const AnimationRequest& request,
                                             AnimationSurface surface);

}  // namespace folvane
