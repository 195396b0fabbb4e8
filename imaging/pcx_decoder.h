// PCX pictures (the Paintbrush format): 1, 2, 4 or 8 bits per pixel in one plane, 1 bit in 2 to 4
// planes, 8 bits in 3 or 4 planes (red, green, blue and an ignored fourth), run-length encoded or
// not.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "imaging/decode_picture.h"

namespace folvane {

// Palette pictures come out as Format_Indexed8 with their colour table, 3- and 4-plane pictures
// as Format_RGB32. False for a malformed or truncated file and for one of more than maxPixels
// pixels (refused before anything is allocated).
bool DecodePcx(const uint8_t* data, size_t size, QImage& out,
               int64_t maxPixels = kMaxPicturePixels);

}  // namespace folvane
