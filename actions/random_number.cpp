/*
 * Turns the time of day into a single pseudo-random draw, scaled into the range that n asks for.
 */
#include "actions/random_number.h"

namespace folvane {

int32_t RandomNumber(int32_t n, const DateTime& now) {
  uint32_t seed = static_cast<uint32_t>(((now.Hour * 60 + now.Minute) * 60 + now.Second) * 1000 +
                                        now.Millisecond);
  seed = seed * 134775813u + 1u;  // one step of a linear congruential generator
  // The magnitude is taken in 64 bits so that n = INT32_MIN can be negated.
  const int64_t range = n < 0 ? -static_cast<int64_t>(n) : n;
  // The high 32 bits of seed times |n| lie in 0 to |n| - 1; for example, seed 2^31 and n 10 give
  // 5.
  const int64_t draw =
      static_cast<int64_t>((static_cast<uint64_t>(seed) * static_cast<uint64_t>(range)) >> 32);
  return static_cast<int32_t>(n < 0 ? -draw : draw);
}

}  // namespace folvane
