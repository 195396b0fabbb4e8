// BMP pictures whose pixels are given by channel masks: 16 bits per pixel, and 16 or 32 bits with
// explicit masks (BI_BITFIELDS, BI_ALPHABITFIELDS). Qt's reader widens such channels by shifting
// (31 becomes 248 rather than 255); this decoder scales them to the full 0..255 range. Every
// other BMP is left to Qt's reader.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/picture_limits.h"

namespace folvane {

// True when the file is a BMP whose pixels this decoder reads.
bool IsChannelMaskBmp(const uint8_t* data, size_t size);

// Decodes such a file into Format_RGB32 (alpha ignored). False when it is malformed, truncated or
// beyond the picture limits with at most maxPixels pixels (refused before anything is allocated).
bool DecodeChannelMaskBmp(const uint8_t* data, size_t size, QImage& out,
                          int64_t maxPixels = CurrentPictureLimits().MaxPixels);

}  // namespace folvane
