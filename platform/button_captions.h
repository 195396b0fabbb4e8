// The captions of the program's message dialog, given as one '|'-separated list.
#pragma once

#include <string>
#include <vector>

namespace folvane {

constexpr int kMaxQueryButtons = 50;

// The captions of a '|'-separated list, at most kMaxQueryButtons. An empty list gives none; a
// bar at the very end adds no button, one between two bars gives a button without caption.
std::vector<std::string> SplitButtonCaptions(const std::string& buttons);

}  // namespace folvane
