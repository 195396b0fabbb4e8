// PCX pictures (the Paintbrush format): 1, 2, 4 or 8 bits per pixel in one plane, 1 bit in 2 to 4
// planes, 8 bits in 3 or 4 planes (red, green, blue and an ignored fourth), run-length encoded or
// not.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/picture_limits.h"

namespace folvane {

// Palette pictures come out as Format_Indexed8 with their colour table, 3- and 4-plane pictures
// as Format_RGB32. False for a malformed file, for one whose data is too short for the picture its
// header claims and for one beyond the picture limits with at most maxPixels pixels: all refused
// before the picture is allocated.
bool DecodePcx(const uint8_t* data, size_t size, QImage& out,
               int64_t maxPixels = CurrentPictureLimits().MaxPixels);

}  // namespace folvane
