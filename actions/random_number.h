// The Random command's generator.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace folvane {

// A whole number from 0 to n - 1 (0 when n is 0; from n + 1 to 0 when n is negative). The
// generator is reseeded before every draw from the time of day in milliseconds, so two draws
// within the same millisecond give the same number.
int32_t RandomNumber(int32_t n, const DateTime& now);

}  // namespace folvane
