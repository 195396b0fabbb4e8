// Reads FLIC animations (.FLI and .FLC) from the whole file's bytes in memory, frame after frame,
// into an 8-bit frame with its 256 colours. Plain C++: a player runs it in its worker thread and
// turns the frame into a picture with FlicFrameImage (anim/flic_image.h).
//
// Damaged files: nothing is read or written outside the file's bytes and the frame. A chunk whose
// data ends early is decoded as far as it goes; a sub-chunk running past its frame's end is
// decoded up to there and ends the frame; a frame running past the end of the file is decoded up
// to there and ends the animation. Declared sizes below a header's own size (0 among them) count
// as that header's size, so reading always moves on. Such frames are marked damaged and decoding
// carries on with the next frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "anim/flic_chunks.h"
#include "platform/picture_limits.h"

namespace folvane {

constexpr uint16_t kFliMagic = 0xAF11;  // speed in 1/70 s
constexpr uint16_t kFlcMagic = 0xAF12;  // speed in milliseconds
constexpr uint16_t kFlicFrameType = 0xF1FA;
constexpr size_t kFlicHeaderSize = 128;

struct FlicHeader {
  uint16_t magic = 0;
  int width = 0;
  int height = 0;
  int frames = 0;  // not counting the ring frame after the last, which is never read
  // FLI: speed x 15 (the player's own rounding of 1/70 s, so speed 5 gives 75 ms); FLC: as stored.
  uint32_t frameTimeMs = 0;
  // Where the first frame starts: 128 for FLI; for FLC the offset the header gives at 80 (128
  // when it gives one inside the header, as some writers leave it 0).
  size_t firstFrame = kFlicHeaderSize;
};

// What one DecodeNextFrame did.
struct FlicFrame {
  enum Status {
    kDecoded,  // the frame was read (perhaps damaged); the next call reads the next one
    kStopped,  // stopRequested said so between two sub-chunks; the frame is partly decoded
    kEnd,      // no frame left: all were read, or the file ended
  };
  Status status = kEnd;
  int index = -1;       // 0 for the first frame
  uint16_t type = 0;    // frames of another type than 0xF1FA are skipped whole
  int subChunks = 0;    // as declared; 0 means the player only waits out the frame time
  int imageChunks = 0;  // image sub-chunks decoded (types 7, 12, 13, 15, 16)
  bool coloursChanged = false;
  bool damaged = false;  // some part of the frame was missing or did not fit
};

struct FlicFrameHooks {
  // Called after each image sub-chunk, with the frame as it now is: the moment to show it.
  std::function<void()> imageChanged;
  // Asked before each sub-chunk; true stops the frame there.
  std::function<bool()> stopRequested;
};

class FlicDecoder {
 public:
  // Takes the file's bytes. False (and the decoder stays empty) for another magic, a file shorter
  // than its header or than the first frame's offset, or a frame beyond the picture limits with
  // at most maxPixels pixels (0 x 0 and 65,535 x 65,535 among them).
  bool Open(std::vector<uint8_t> bytes, int64_t maxPixels = CurrentPictureLimits().MaxPixels);
  bool IsOpen() const { return !pixels_.empty(); }
  const FlicHeader& Header() const { return header_; }

  // Back to the first frame. The frame keeps its pixels and colours, as a replay does: the first
  // frame of a looping animation is drawn over the last.
  void Rewind();
  // The index the next DecodeNextFrame reads.
  int NextFrame() const { return next_; }
  FlicFrame DecodeNextFrame(const FlicFrameHooks& hooks = {});

  // The frame: width x height bytes, rows top-down without padding.
  const uint8_t* Pixels() const { return pixels_.data(); }
  // Its colours, 0xFFRRGGBB; black until a colour map sets them.
  const FlicColours& Colours() const { return colours_; }

 private:
  void DecodeSubChunks(size_t at, size_t end, int count, const FlicFrameHooks& hooks,
                       FlicFrame& frame);
  bool DecodeSubChunk(uint16_t type, const uint8_t* data, size_t size, FlicFrame& frame);

  std::vector<uint8_t> bytes_;
  FlicHeader header_;
  std::vector<uint8_t> pixels_;
  FlicColours colours_{};
  size_t position_ = 0;  // where frame next_ starts
  int next_ = 0;
};

}  // namespace folvane
