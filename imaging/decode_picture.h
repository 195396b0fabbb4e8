// Picture decoding: archive entries and memory streams into image controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/multi_image.h"
#include "platform/picture_limits.h"

namespace folvane {

class Archive;

enum class PictureFormat { Unknown, Icon, Metafile, Png, Bmp, Pcx, Tiff, Jpeg };

// The format an extension selects: the upper-cased extension is looked for as a substring of
// ".ICO.WMF.PNG.BMP.PCX.TIF.JPG"; its 1-based position p gives an icon for p <= 3, a metafile for
// p <= 7, else p / 4 = 2 PNG, 3 BMP, 4 PCX, 5 TIFF, 6 JPEG. So ".PN" is PNG while ".JPEG",
// ".TIFF" and "" are unknown.
PictureFormat PictureFormatOf(std::string_view extension);

// The extension an archive entry decodes with: the upper-cased extension of its name, or ".PNG"
// when compressImages is set and it is not a substring of ".ICO.WMF.JPG.PNG" (such pictures were
// converted to PNG when the archive was built).
std::string PictureDecodeExtension(std::string_view name, bool compressImages);

// Decodes the whole stream according to the extension. An unknown extension returns false and
// leaves the picture alone; a failed decode empties the picture and returns false. Metafiles are
// not drawn yet: they decode as a missing picture. Bitmaps come out as Format_RGB32 (palette
// formats keep their colour table in Palette()), icons as Format_ARGB32. On a display of 256
// colours or fewer bitmaps are mapped to the target palette (or the global one), with error
// diffusion when the control's ImageDither is set. A picture beyond CurrentPictureLimits() fails
// to decode, refused from its header.
bool DecodePicture(TPMultiImage& control, std::string_view extension, const uint8_t* data,
                   size_t size);

// Makes a decoded raster the control's bitmap, as DecodePicture does: Format_RGB32, a palette
// format's colour table kept, mapped to the display's colours on palette displays. False for a
// null image.
bool SetDecodedBitmap(TPMultiImage& control, QImage decoded);

// Reads the archive entry and decodes it with PictureDecodeExtension(name, compressImages).
// False when the entry is missing (picture unchanged) or does not decode.
bool LoadEntryPicture(Archive& archive, std::string_view name, TPMultiImage& control,
                      bool compressImages);

// The default pixel limit of one picture (platform/picture_limits.h holds every limit).
constexpr int64_t kMaxPicturePixels = PictureLimits{}.MaxPixels;

}  // namespace folvane
