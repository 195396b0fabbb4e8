// Picture decoding: archive entries and memory streams into image controls.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "imaging/multi_image.h"

namespace folvane {

class Archive;

// Decodes the whole stream according to the extension, found as a substring of
// ".ICO.WMF.PNG.BMP.PCX.TIF.JPG" (so ".PN" decodes as PNG). An unknown extension returns false
// and leaves the picture alone; a failed decode empties the picture and returns false.
bool DecodePicture(TPMultiImage& control, std::string_view extension, const uint8_t* data,
                   size_t size);

// Reads the archive entry and decodes it; with compressImages set, extensions other than ".ICO",
// ".WMF", ".JPG" and ".PNG" decode as PNG. False when the entry is missing or does not decode.
bool LoadEntryPicture(Archive& archive, std::string_view name, TPMultiImage& control,
                      bool compressImages);

// Pictures larger than this many pixels are refused rather than decoded.
constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

}  // namespace folvane
