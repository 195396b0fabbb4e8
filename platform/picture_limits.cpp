/*
 * Keeps one process-wide PictureLimits, built with its defaults on first use, which every reader
 * queries and the setter replaces as a whole.
 */
#include "platform/picture_limits.h"

namespace folvane {
namespace {

PictureLimits& Limits() {
  static PictureLimits limits;
  return limits;
}

}  // namespace

const PictureLimits& CurrentPictureLimits() {
  return Limits();
}

void SetPictureLimits(const PictureLimits& limits) {
  Limits() = limits;
}

bool PictureSizeAllowed(int64_t width, int64_t height, int64_t maxPixels) {
  // A local copy, so this pixel limit changes nothing other readers see.
  PictureLimits limits = Limits();
  limits.MaxPixels = maxPixels;
  return limits.Allow(width, height);
}

}  // namespace folvane
