// FindAnchorLine: the line of a laid-out text file that holds an anchor ("^M" name "^m"), for a
// link whose target is ":" and the name. Names are compared without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "store/line_reader.h"

namespace folvane {

class Archive;

// The index (from 0) of the first line that holds the anchor, or nothing when the file has
// none or cannot be read. target may begin with the ':'.
std::optional<int32_t> FindAnchorLine(std::string_view fileName, bool fromDisk,
                                      std::string_view target, Archive* archive = nullptr);
std::optional<int32_t> FindAnchorLine(Reader_Rec& reader, std::string_view target);

}  // namespace folvane
