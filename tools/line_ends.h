// Line ends of publication files written on Linux: the player ends lines only at CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace folvane {

// The text with every LF that has no CR before it preceded by one; converted counts them.
std::string WithCrLfLineEnds(std::string_view text, size_t& converted);

}  // namespace folvane
