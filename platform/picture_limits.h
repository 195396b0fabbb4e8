// How large a picture the player accepts, in one place for every reader of pictures: the picture
// decoders, Qt's image readers and cursor files. A file may claim any size in a few bytes; a
// picture beyond these limits is refused from its header, before anything is decoded or
// allocated, and shows as a missing picture. Also the memory the picture cache may hold.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace folvane {

struct PictureLimits {
  // No side longer than this: wider than any screen a publication is made for many times over.
  int MaxSide = 16384;
  // No more pixels than this: 128 MB at 32 bits a pixel, e.g. 8192 x 4096.
  int64_t MaxPixels = int64_t{32} * 1024 * 1024;

  // True for a picture of a positive size within both limits.
  bool Allow(int64_t width, int64_t height) const {
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           width * height <= MaxPixels;
  }
  // What Qt's image readers may allocate for one picture, in megabytes: the largest picture at 8
  // bytes a pixel (16-bit channels), rounded up; never 0, which Qt takes as no limit at all.
  int QtAllocationLimitMb() const {
    constexpr int64_t kMegabyte = 1024 * 1024;
    constexpr int64_t kMostMegabytes = int64_t{1} << 30;
    const int64_t pixels = std::clamp<int64_t>(MaxPixels, 1, kMostMegabytes * kMegabyte / 8);
    return static_cast<int>((pixels * 8 + kMegabyte - 1) / kMegabyte);
  }
};

// The limits in force; the defaults above unless SetPictureLimits changed them.
const PictureLimits& CurrentPictureLimits();
// Sets the limits for every picture read from now on (a fuzz target or a test uses smaller ones).
// Set before pictures are read: decoding threads read the limits without a lock.
void SetPictureLimits(const PictureLimits& limits);
// True when width x height is within the limits in force with maxPixels as their pixel limit (the
// decoders take the pixel limit as an argument).
bool PictureSizeAllowed(int64_t width, int64_t height, int64_t maxPixels);

// The decoded pictures the picture cache may hold at once, in bytes: two of the largest pictures.
constexpr size_t kPictureCacheBudget = size_t{256} * 1024 * 1024;

}  // namespace folvane
