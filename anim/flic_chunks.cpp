/*
 * Decodes the bodies of FLIC colour-map and image sub-chunks into a caller's 256-entry colour
 * table or 8-bit frame. ChunkReader walks the chunk bytes little-endian. Once any read runs past
 * the end, it keeps returning 0 and reports not ok, so each decoder simply loops while ok() and
 * returns it at the end. Row confines every write to one frame row by clipping start and length,
 * so out-of-range skips and counts in the data lose pixels instead of reaching other memory.
 */
#include "anim/flic_chunks.h"

#include <algorithm>
#include <cstring>

namespace folvane {
namespace {

// Reads forward through one chunk's data; a read past the end gives 0 and marks it short.
class ChunkReader {
 public:
  ChunkReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool Has(size_t n) const { return static_cast<size_t>(end_ - p_) >= n; }
  uint8_t U8() {
    if (!Has(1)) return Short();
    return *p_++;
  }
  int S8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() {
    if (!Has(2)) return Short();
    uint16_t v = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return v;
  }
  // The next n bytes, or nullptr (and short) when fewer are left.
  const uint8_t* Take(size_t n) {
    if (!Has(n)) {
      Short();
      return nullptr;
    }
    const uint8_t* at = p_;
    p_ += n;
    return at;
  }
  // What is left, at most n bytes, taken whole; short when that is less than n.
  size_t TakeUpTo(size_t n, const uint8_t*& at) {
    // at is set even when nothing is left, so the caller always gets a pointer paired with a
    // count, possibly 0.
    at = p_;
    size_t got = std::min(n, static_cast<size_t>(end_ - p_));
    p_ += got;
    if (got < n) Short();
    return got;
  }
  bool ok() const { return ok_; }

 private:
  // Moving p_ to the end makes every later read fail too, so after the first short read the chunk
  // yields only zeros and ok() stays false.
  uint8_t Short() {
    ok_ = false;
    p_ = end_;
    return 0;
  }
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

// One row of the frame; writes outside it are dropped.
class Row {
 public:
  Row(FlicPixels frame, int y)
      : row_(frame.data + static_cast<size_t>(y) * frame.width), width_(frame.width) {}
  void Fill(int64_t x, int64_t count, uint8_t value) {
    Clip(x, count);
    if (count > 0) std::memset(row_ + x, value, static_cast<size_t>(count));
  }
  void Copy(int64_t x, const uint8_t* from, int64_t count) {
    int64_t start = x;
    Clip(x, count);
    // from + (x - start) skips the source bytes whose targets were clipped off the left edge, so
    // the remaining bytes stay aligned to their columns.
    if (count > 0) std::memcpy(row_ + x, from + (x - start), static_cast<size_t>(count));
  }
  void FillWords(int64_t x, int64_t words, uint8_t a, uint8_t b) {
    for (int64_t i = 0; i < words; ++i, x += 2) {
      // Pairs are written byte by byte so a pair straddling either edge keeps its visible half;
      // once x is past the right edge nothing more can land, so the loop stops.
      if (x >= width_) return;
      if (x >= 0) row_[x] = a;
      if (x + 1 >= 0 && x + 1 < width_) row_[x + 1] = b;
    }
  }
  void SetLast(uint8_t value) { row_[width_ - 1] = value; }

 private:
  // Example with width 8: x -3 and count 10 become x 0 and count 7; x 10 gives count -2, which the
  // callers treat as nothing to write.
  void Clip(int64_t& x, int64_t& count) const {
    if (x < 0) count += x, x = 0;
    count = std::min<int64_t>(count, width_ - x);
  }
  uint8_t* row_;
  int width_;
};

}  // namespace

bool DecodeFlicColourMap(const uint8_t* data, size_t size, bool sixtyFourLevels,
                         FlicColours& colours) {
  ChunkReader in(data, size);
  int packets = in.U16();
  int index = 0;
  for (int p = 0; p < packets && in.ok(); ++p) {
    // The skip adds to the running index, so each packet continues where the previous one stopped.
    index += in.U8();
    int count = in.U8();
    // A count byte of 0 stands for a full run of 256 entries, which one byte cannot hold.
    if (count == 0) count = 256;
    for (int i = 0; i < count; ++i, ++index) {
      const uint8_t* rgb = in.Take(3);
      if (!rgb) break;
      if (index > 255) continue;  // past the table: read and dropped
      uint32_t c[3] = {rgb[0], rgb[1], rgb[2]};
      if (sixtyFourLevels)
        for (uint32_t& v : c) v = (v * 4 + 3) & 0xFF;
      colours[index] = 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
    }
  }
  return in.ok();
}

bool DecodeFlicWordDelta(const uint8_t* data, size_t size, FlicPixels frame) {
  ChunkReader in(data, size);
  int lines = in.U16();
  int64_t y = 0;
  for (int line = 0; line < lines && in.ok() && y < frame.height; ++line, ++y) {
    uint16_t word = in.U16();
    // Flag words before the packet count: 11 in the top bits skips lines, 10 sets the last byte.
    bool lastByte = false;
    uint8_t last = 0;
    while ((word & 0x8000) && in.ok()) {
      if (word & 0x4000) {
        // 65536 - word is the size of the negative 16-bit skip, so 0xFFFD skips 3 lines, on top of
        // the ++y after each decoded line.
        y += 65536 - word;
        if (y >= frame.height) return in.ok();
      } else {
        lastByte = true;
        last = static_cast<uint8_t>(word);
      }
      word = in.U16();
    }
    if (!in.ok()) break;
    Row row(frame, static_cast<int>(y));
    if (lastByte) row.SetLast(last);
    int64_t x = 0;
    // The last word read, the first without the top flag bit, is the packet count.
    for (int p = 0; p < word && in.ok(); ++p) {
      x += in.U8();
      int count = in.S8();
      if (count < 0) {
        const uint8_t* pair = in.Take(2);
        if (pair) row.FillWords(x, -count, pair[0], pair[1]);
        // A negative count repeats one word, so -count pairs cover 2 * -count pixels; x advances
        // by that even when the pair was missing or clipped, which keeps later packets in their
        // columns.
        x += -2 * count;
      } else {
        const uint8_t* bytes = nullptr;
        // A literal run of count words is 2 * count bytes; whatever the data still holds is
        // copied, and the reader turns short if it held fewer.
        size_t got = in.TakeUpTo(size_t{2} * count, bytes);
        row.Copy(x, bytes, static_cast<int64_t>(got));
        x += 2 * count;
      }
    }
  }
  return in.ok();
}

bool DecodeFlicLineDelta(const uint8_t* data, size_t size, FlicPixels frame) {
  ChunkReader in(data, size);
  // The first word is the top line changed; lines above it keep their pixels.
  int64_t y = in.U16();
  int lines = in.U16();
  for (int line = 0; line < lines && in.ok() && y < frame.height; ++line, ++y) {
    Row row(frame, static_cast<int>(y));
    int packets = in.U8();
    int64_t x = 0;
    for (int p = 0; p < packets && in.ok(); ++p) {
      x += in.U8();
      int count = in.S8();
      if (count < 0) {
        uint8_t value = in.U8();
        if (in.ok()) row.Fill(x, -count, value);
        x += -count;
      } else {
        const uint8_t* bytes = nullptr;
        size_t got = in.TakeUpTo(static_cast<size_t>(count), bytes);
        row.Copy(x, bytes, static_cast<int64_t>(got));
        x += count;
      }
    }
  }
  return in.ok();
}

bool DecodeFlicByteRun(const uint8_t* data, size_t size, FlicPixels frame) {
  ChunkReader in(data, size);
  for (int y = 0; y < frame.height && in.ok(); ++y) {
    Row row(frame, y);
    in.U8();  // the packet count, which writers got wrong for wide frames
    // Each line ends when x reaches the width, not after the stated packet count; a run longer
    // than the remaining width is clipped by Row.
    for (int64_t x = 0; x < frame.width && in.ok();) {
      int count = in.S8();
      // Here a non-negative count repeats one byte and a negative one is a literal run, the
      // opposite sign meaning to the line delta.
      if (count >= 0) {
        uint8_t value = in.U8();
        if (in.ok()) row.Fill(x, count, value);
        x += count;
      } else {
        const uint8_t* bytes = nullptr;
        size_t got = in.TakeUpTo(static_cast<size_t>(-count), bytes);
        row.Copy(x, bytes, static_cast<int64_t>(got));
        x += -count;
      }
    }
  }
  return in.ok();
}

bool DecodeFlicCopy(const uint8_t* data, size_t size, FlicPixels frame) {
  const size_t whole = static_cast<size_t>(frame.width) * frame.height;
  // A short chunk fills the frame only as far as its bytes go and leaves the rest as it was; extra
  // bytes are ignored.
  std::memcpy(frame.data, data, std::min(size, whole));
  return size >= whole;
}

void ClearFlicFrame(FlicPixels frame) {
  std::memset(frame.data, 0, static_cast<size_t>(frame.width) * frame.height);
}

}  // namespace folvane
