// Reading the file a tool works from: the whole of it into memory, refused when larger than the
// tool holds at once.
#pragma once

#include <cstdint>
#include <string>

namespace folvane {

// The tools hold their input whole while they work on it: larger inputs are refused.
constexpr uintmax_t kMaxToolInputBytes = uintmax_t{256} << 20;

// False with problem set ("no such file", "not a file", "larger than 256 MB", the system's
// reason) when path cannot be read whole.
bool ReadToolInput(const std::string& path, std::string& bytes, std::string& problem);

}  // namespace folvane
