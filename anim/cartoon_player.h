// The cartoon player: a sprite strip from a .CAR file drawn over the page with its transparent
// colour, moving from a start to an end point or playing in place.
#pragma once

#include <memory>

#include "anim/player_thread.h"

namespace folvane {

class Archive;

// Reads the cartoon from the publication's archive (TheArchive()).
std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest& request,
                                                AnimationSurface surface);
// Reads the cartoon from the given archive (tests and tools); it must outlive the player, and is
// read on the interface thread only.
std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest& request,
                                                AnimationSurface surface, Archive& archive);

}  // namespace folvane
