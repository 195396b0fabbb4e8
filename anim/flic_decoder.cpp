/*
 * Walks a FLIC file held whole in memory. Open checks the 128-byte header and sizes the frame.
 * Each DecodeNextFrame reads the frame chunk at position_, hands its sub-chunks one by one to the
 * flic_chunks decoders, and moves position_ to the next frame. The frame pixels and colour table
 * persist across frames and Rewind, since delta chunks only patch what the previous frame left.
 * Every size read from the file is clamped against the buffer end before use.
 */
#include "anim/flic_decoder.h"

#include <algorithm>
#include <utility>

namespace folvane {
namespace {

constexpr size_t kFrameHeaderSize = 16;
constexpr size_t kSubChunkHeaderSize = 6;
// A sub-chunk type read as this is one byte out of step: its writer left a pad byte before it
// that the previous chunk's size does not count.
constexpr uint16_t kOutOfStepType = 0x0700;

enum SubChunkType : uint16_t {
  kColour256 = 4,
  kWordDelta = 7,
  kColour64 = 11,
  kLineDelta = 12,
  kBlack = 13,
  kByteRun = 15,
  kCopy = 16,
  kPostageStamp = 18,
};

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  // p[3] is widened first, because shifting a promoted int by 24 would put a byte above 127 into
  // its sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool FlicDecoder::Open(std::vector<uint8_t> bytes, int64_t maxPixels) {
  *this = FlicDecoder();
  if (bytes.size() < kFlicHeaderSize) return false;
  const uint8_t* h = bytes.data();
  FlicHeader header;
  header.magic = U16(h + 4);
  header.frames = U16(h + 6);
  header.width = U16(h + 8);
  header.height = U16(h + 10);
  if (header.magic == kFliMagic) {
    // FLI stores its speed in 1/70 s at offset 16; speed 4 becomes 60 ms.
    header.frameTimeMs = uint32_t{U16(h + 16)} * 15;
  } else if (header.magic == kFlcMagic) {
    header.frameTimeMs = U32(h + 16);
    // An offset pointing into the header, such as 0, is raised to 128 so frames never start inside
    // it.
    header.firstFrame = std::max<size_t>(U32(h + 80), kFlicHeaderSize);
  } else {
    return false;
  }
  if (header.firstFrame > bytes.size()) return false;
  if (!PictureSizeAllowed(header.width, header.height, maxPixels)) return false;
  bytes_ = std::move(bytes);
  header_ = header;
  // The frame starts with every pixel at index 0 and every colour opaque black.
  pixels_.assign(static_cast<size_t>(header.width) * header.height, 0);
  colours_.fill(0xFF000000u);
  Rewind();
  return true;
}

void FlicDecoder::Rewind() {
  position_ = header_.firstFrame;
  next_ = 0;
}

FlicFrame FlicDecoder::DecodeNextFrame(const FlicFrameHooks& hooks) {
  FlicFrame frame;
  if (!IsOpen() || next_ >= header_.frames || position_ > bytes_.size() ||
      bytes_.size() - position_ < kFrameHeaderSize) {
    next_ = header_.frames;  // a file that ended early ends the animation
    return frame;
  }
  const uint8_t* f = bytes_.data() + position_;
  const uint32_t size = U32(f);
  frame.status = FlicFrame::kDecoded;
  frame.index = next_++;
  frame.type = U16(f + 4);
  frame.subChunks = U16(f + 6);
  const size_t start = position_;
  // A size past the end of the file leaves position_ there, so that the next call ends.
  const uint64_t next = uint64_t{start} + std::max<uint64_t>(size, kFrameHeaderSize);
  // Example: a 1000-byte file and a frame at 900 declaring 200 bytes give next 1100, position_
  // 1001 and end 1000; the frame decodes up to 1000, and the next call finds position_ past the
  // size and ends.
  position_ = static_cast<size_t>(std::min<uint64_t>(next, bytes_.size() + 1));
  const size_t end = static_cast<size_t>(std::min<uint64_t>(next, bytes_.size()));
  if (size < kFrameHeaderSize || next > bytes_.size()) frame.damaged = true;
  // Frames of other types are stepped over by their size without touching the picture.
  if (frame.type == kFlicFrameType)
    DecodeSubChunks(start + kFrameHeaderSize, end, frame.subChunks, hooks, frame);
  return frame;
}

void FlicDecoder::DecodeSubChunks(size_t at, size_t end, int count, const FlicFrameHooks& hooks,
                                  FlicFrame& frame) {
  for (int i = 0; i < count; ++i) {
    if (hooks.stopRequested && hooks.stopRequested()) {
      frame.status = FlicFrame::kStopped;
      return;
    }
    if (end < at || end - at < kSubChunkHeaderSize) {
      frame.damaged = true;
      return;
    }
    const uint8_t* c = bytes_.data() + at;
    // A type of 0x0700 at offset 4 means the chunk really starts one byte later, so at least 7
    // bytes are needed for the shifted header.
    if (U16(c + 4) == kOutOfStepType) {
      if (end - at < kSubChunkHeaderSize + 1) {
        frame.damaged = true;
        return;
      }
      ++at, ++c;
    }
    const uint32_t size = U32(c);
    const uint16_t type = U16(c + 4);
    const uint64_t next = uint64_t{at} + std::max<uint64_t>(size, kSubChunkHeaderSize);
    const size_t dataEnd = static_cast<size_t>(std::min<uint64_t>(next, end));
    // The data handed on stops at the frame's end even when the declared size goes past it.
    if (size < kSubChunkHeaderSize || next > end) frame.damaged = true;
    const size_t dataAt = at + kSubChunkHeaderSize;
    const int imagesBefore = frame.imageChunks;
    if (!DecodeSubChunk(type, bytes_.data() + dataAt, dataEnd - dataAt, frame))
      frame.damaged = true;
    // The hook fires only when an image chunk was just applied, not after a colour map or a
    // skipped chunk.
    if (frame.imageChunks != imagesBefore && hooks.imageChanged) hooks.imageChanged();
    // A chunk overrunning its frame leaves no place to find the next one, so the frame ends here.
    if (next > end) return;
    at = static_cast<size_t>(next);
  }
}

bool FlicDecoder::DecodeSubChunk(uint16_t type, const uint8_t* data, size_t size,
                                 FlicFrame& frame) {
  FlicPixels pixels{pixels_.data(), header_.width, header_.height};
  bool complete = true;
  switch (type) {
    case kColour256:
    case kColour64:
      // Colour maps return before the increment below, so they never count as image chunks.
      frame.coloursChanged = true;
      return DecodeFlicColourMap(data, size, type == kColour64, colours_);
    case kWordDelta:
      complete = DecodeFlicWordDelta(data, size, pixels);
      break;
    case kLineDelta:
      complete = DecodeFlicLineDelta(data, size, pixels);
      break;
    case kBlack:
      ClearFlicFrame(pixels);
      break;
    case kByteRun:
      complete = DecodeFlicByteRun(data, size, pixels);
      break;
    case kCopy:
      complete = DecodeFlicCopy(data, size, pixels);
      break;
    case kPostageStamp:
    default:  // unknown types are skipped by their size
      return true;
  }
  ++frame.imageChunks;
  return complete;
}

}  // namespace folvane
