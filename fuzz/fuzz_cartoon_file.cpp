// Any bytes as a cartoon file (a .CAR entry of the archive, read into memory): reading must end
// with frames and their mask or an error code, never read outside the bytes, crash, hang or
// allocate without bound.
#include <QImage>
#include <cstdint>

#include "anim/cartoon_file.h"
#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "platform/picture_limits.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceQt();
  // Strips larger than the seeds cost time under the sanitizers without reaching new code; the
  // limit's own check is the decoders'.
  folvane::PictureLimits limits;
  limits.MaxPixels = 256 * 64;
  folvane::SetPictureLimits(limits);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const CartoonFile cartoon = ReadCartoon(data, size);
  if (cartoon.Error != kCartoonOk) {
    Require(cartoon.Error == kCartoonUndecodable || cartoon.Error == kCartoonNotACartoon);
    Require(!cartoon.Problem.empty() && cartoon.Frames.isNull() && !cartoon.HasPixels());
    return 0;
  }
  Require(size >= 12 && data[0] == 'S' && data[1] == 'N');
  Require(cartoon.FrameCount >= 1 && cartoon.FrameCount <= 65535);
  Require(cartoon.Frames.format() == QImage::Format_RGB32);
  Require(cartoon.Mask.format() == QImage::Format_Mono);
  Require(cartoon.Mask.size() == cartoon.Frames.size());
  Require(int64_t{cartoon.Frames.width()} * cartoon.Frames.height() <= 256 * 64);
  Require(cartoon.FrameWidth == cartoon.Frames.width() / cartoon.FrameCount);
  Require(cartoon.FrameHeight == cartoon.Frames.height());
  const int bottom = cartoon.Frames.height() - 1;
  Require((cartoon.Frames.pixel(0, bottom) | 0xff000000u) == cartoon.Transparent);
  Require(cartoon.Mask.pixelIndex(0, bottom) == 1);
  return 0;
}
