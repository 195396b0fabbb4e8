// The FLIC sub-chunk decoders, each on its data bytes alone: the colour maps and the image
// chunks that change the 8-bit frame. Every one reads only inside its data and writes only inside
// the frame; data that runs out ends the chunk with what was decoded so far, and writes that
// would fall outside the frame are dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace folvane {

// The colours of a frame as 0xFFRRGGBB, the layout of a QRgb.
using FlicColours = std::array<uint32_t, 256>;

// The frame the image chunks draw into: width x height bytes, rows top-down without padding.
struct FlicPixels {
  uint8_t* data;
  int width;
  int height;
};

// Each returns false when its data ended before the chunk did (damaged), true otherwise.
// A colour map: packets of (skip, count with 0 meaning 256, RGB triples). sixtyFourLevels takes
// each component c as c x 4 + 3 (the 64-level map, 63 -> 255); otherwise components are as stored.
bool DecodeFlicColourMap(const uint8_t* data, size_t size, bool sixtyFourLevels,
                         FlicColours& colours);
// The word-oriented delta (FLC): lines of word packets, with line skips and the last byte of odd
// widths.
bool DecodeFlicWordDelta(const uint8_t* data, size_t size, FlicPixels frame);
// The byte-oriented line delta (FLI): first line, line count, then per line packets of (skip,
// signed count: positive = literal bytes, negative = one byte repeated -count times).
bool DecodeFlicLineDelta(const uint8_t* data, size_t size, FlicPixels frame);
// The byte-run full frame: per line a packet count (not trusted: each line runs until it is
// full), then (signed count: positive = one byte repeated, negative = literal bytes).
bool DecodeFlicByteRun(const uint8_t* data, size_t size, FlicPixels frame);
// The uncompressed full frame.
bool DecodeFlicCopy(const uint8_t* data, size_t size, FlicPixels frame);
// The black frame: every pixel colour 0.
void ClearFlicFrame(FlicPixels frame);

}  // namespace folvane
