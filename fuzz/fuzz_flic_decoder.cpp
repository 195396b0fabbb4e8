// Fuzzes the FLIC decoder: any file either is refused or plays to its end twice (a replay) without
// reading or writing outside its bytes and the frame, within the frames its header declares, and
// gives a picture of the frame's size.
#include <QImage>
#include <cstdint>
#include <vector>

#include "anim/flic_decoder.h"
#include "anim/flic_image.h"
#include "fuzz/fuzz_support.h"

using fuzzing::Require;

namespace {

// A smaller limit than the player's keeps each run fast: every black or full frame chunk of a
// few bytes touches the whole frame.
constexpr int64_t kFuzzMaxPixels = 64 * 1024;

int PlayToTheEnd(folvane::FlicDecoder& decoder) {
  int frames = 0, shown = 0;
  folvane::FlicFrameHooks hooks;
  hooks.imageChanged = [&] { ++shown; };
  for (;;) {
    const folvane::FlicFrame frame = decoder.DecodeNextFrame(hooks);
    if (frame.status == folvane::FlicFrame::kEnd) break;
    Require(frame.status == folvane::FlicFrame::kDecoded);
    Require(frame.index == frames++);
    Require(frame.imageChunks <= frame.subChunks);
  }
  Require(frames <= decoder.Header().frames);
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folvane::FlicDecoder decoder;
  if (!decoder.Open(std::vector<uint8_t>(data, data + size), kFuzzMaxPixels)) {
    Require(!decoder.IsOpen());
    return 0;
  }
  const folvane::FlicHeader& header = decoder.Header();
  Require(size >= folvane::kFlicHeaderSize && header.firstFrame <= size);
  Require(header.width > 0 && header.height > 0 &&
          int64_t{header.width} * header.height <= kFuzzMaxPixels);
  const int frames = PlayToTheEnd(decoder);
  decoder.Rewind();
  Require(PlayToTheEnd(decoder) == frames);
  const QImage image = folvane::FlicFrameImage(decoder);
  Require(image.width() == header.width && image.height() == header.height);
  return 0;
}
