// Fuzzes picture decoding through every format: the first byte selects the extension, the rest
// is the picture. Decoding must never crash, hang or allocate without bound; a decoded picture is
// sound and a failed one leaves the control empty.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "imaging/decode_picture.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kExtensions[] = {".ICO", ".WMF", ".PNG", ".BMP",
                                            ".PCX", ".TIF", ".JPG", ".GIF"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view extension = kExtensions[data[0] % std::size(kExtensions)];
  folvane::TPMultiImage picture;
  const bool decoded = folvane::DecodePicture(picture, extension, data + 1, size - 1);
  if (decoded) {
    Require(!picture.IsEmpty());
    Require(int64_t{picture.Width()} * picture.Height() <= folvane::kMaxPicturePixels);
    const QImage::Format expected =
        picture.Kind() == folvane::PictureKind::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    Require(picture.Image().format() == expected);
  } else {
    Require(picture.IsEmpty());
  }
  return 0;
}
