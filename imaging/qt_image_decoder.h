// Qt's image readers over bytes in memory, with the format forced (never sniffed) and the size
// checked before anything is decoded.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/picture_limits.h"

namespace folvane {

// format is a Qt format name ("png", "bmp", "tiff", "jpeg"). The first image of the stream, as
// Qt gives it. False when the reader refuses the bytes or the picture is beyond the picture limits
// with at most maxPixels pixels; Qt's own allocation limit agrees with them.
bool ReadImageWithQt(const uint8_t* data, size_t size, const char* format, QImage& out,
                     int64_t maxPixels = CurrentPictureLimits().MaxPixels);

// An icon or cursor file: its 32 x 32 image when it has one, else its first.
bool ReadIconWithQt(const uint8_t* data, size_t size, QImage& out,
                    int64_t maxPixels = CurrentPictureLimits().MaxPixels);

}  // namespace folvane
