// The frame size a FLI or FLC animation's header gives, read for the archive's directory.
#pragma once

#include <cstdint>
#include <vector>

namespace folvane {

// Width and height from the 128-byte FLIC header (u16 width at 8, u16 height at 10), when the
// file is long enough to hold it and carries the FLI (0xAF11) or FLC (0xAF12) magic at 4; false
// otherwise, leaving width and height 0.
bool FlicFrameSize(const std::vector<uint8_t>& data, uint32_t& width, uint32_t& height);

}  // namespace folvane
