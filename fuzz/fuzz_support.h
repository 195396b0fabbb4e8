// The check every fuzz target makes: a broken promise stops the target, so that libFuzzer keeps
// the input.
#pragma once

#include <cstdlib>

namespace fuzzing {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzing
