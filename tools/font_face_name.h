// The face name of a TrueType or OpenType font file, read from its naming table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace folvane {

// The family name (name id 1), preferring the Windows English record; "" when the data is not a
// readable font. The result is Windows-1252.
std::string FontFaceName(const std::vector<uint8_t>& data);

}  // namespace folvane
