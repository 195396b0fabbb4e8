// Fuzzes the PCX decoder: it must never crash, hang or read outside the input, and a decoded
// picture must have the size its header gives and stay within the pixel limit.
#include <QImage>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "imaging/pcx_decoder.h"

using fuzzing::Require;

namespace {

// A smaller limit than the player's keeps each run fast; the limit's check is the same code.
constexpr int64_t kFuzzMaxPixels = 4 * 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QImage image;
  if (folvane::DecodePcx(data, size, image, kFuzzMaxPixels)) {
    Require(size >= 128);
    const int width = (data[8] | (data[9] << 8)) - (data[4] | (data[5] << 8)) + 1;
    const int height = (data[10] | (data[11] << 8)) - (data[6] | (data[7] << 8)) + 1;
    Require(image.width() == width && image.height() == height);
    Require(int64_t{width} * height <= kFuzzMaxPixels);
    Require(image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_RGB32);
    if (image.format() == QImage::Format_Indexed8) {
      const int colours = image.colorCount();
      for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) Require(row[x] < colours);
      }
    }
  } else {
    Require(image.isNull());
  }
  return 0;
}
