/*
 * Checks a FLIC header's length and magic word, then reads the frame width and height as
 * little-endian 16-bit values.
 */
#include "tools/flic_size.h"

#include <cstddef>

namespace folvane {

namespace {

constexpr size_t kFlicHeaderSize = 128;
constexpr uint32_t kFliMagic = 0xAF11;
constexpr uint32_t kFlcMagic = 0xAF12;

uint32_t Le16(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | (uint32_t{d[at + 1]} << 8);
}

}  // namespace

bool FlicFrameSize(const std::vector<uint8_t>& data, uint32_t& width, uint32_t& height) {
  width = height = 0;
  // The length is checked first, so every Le16 read below stays inside the data even though Le16
  // checks no bounds.
  if (data.size() < kFlicHeaderSize) return false;
  const uint32_t magic = Le16(data, 4);
  if (magic != kFliMagic && magic != kFlcMagic) return false;
  width = Le16(data, 8);
  height = Le16(data, 10);
  return true;
}

}  // namespace folvane
