/*
 * Decodes BMP files whose pixels are packed 16- or 32-bit values split by channel masks, scaling
 * each channel to 0..255. ReadHeaders recognises the file and fills a MaskBmp with the pixel
 * offset, size, depth and three masks. IsChannelMaskBmp runs only that check. DecodeChannelMaskBmp
 * then checks the picture limit and that every stored row lies inside the data before allocating,
 * and converts each pixel through one Channel per mask.
 */
#include "imaging/bmp_decoder.h"

#include <bit>

namespace folvane {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kMaskOffset = kFileHeaderSize + 40;  // masks follow the 40-byte fields
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;
constexpr uint32_t kOs2V2HeaderSize = 64;  // its compression 3 is Huffman coding, not masks

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct MaskBmp {
  uint32_t pixelOffset = 0;
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top-down
  int bitsPerPixel = 0;
  uint32_t masks[3] = {};  // red, green, blue
};

// Reads the headers of a channel-mask BMP; false for any other file.
bool ReadHeaders(const uint8_t* data, size_t size, MaskBmp& bmp) {
  if (!data || size < kFileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M') return false;
  bmp.pixelOffset = U32(data + 10);
  const uint32_t headerSize = U32(data + 14);
  if (headerSize < 40 || headerSize > size - kFileHeaderSize) return false;  // incl. OS/2 1.x
  bmp.width = static_cast<int32_t>(U32(data + 18));
  bmp.height = static_cast<int32_t>(U32(data + 22));
  bmp.bitsPerPixel = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  if (bmp.bitsPerPixel != 16 && bmp.bitsPerPixel != 32) return false;
  if (compression == kBiRgb) {
    if (bmp.bitsPerPixel != 16) return false;  // plain 32-bit pixels are Qt's
    // Without explicit masks a 16-bit pixel is 5-5-5: red in bits 10-14, green in 5-9, blue in
    // 0-4, and bit 15 is ignored.
    bmp.masks[0] = 0x7C00;
    bmp.masks[1] = 0x03E0;
    bmp.masks[2] = 0x001F;
    return true;
  }
  if ((compression != kBiBitfields && compression != kBiAlphaBitfields) ||
      headerSize == kOs2V2HeaderSize || size < kMaskOffset + 12) {
    return false;
  }
  // The masks are read from just after the 40 fixed fields, whether they belong to a longer header
  // or follow a 40-byte one.
  for (int i = 0; i < 3; ++i) bmp.masks[i] = U32(data + kMaskOffset + 4 * i);
  return true;
}

// Scales one masked channel to 0..255, rounding (a 5-bit 31 and a 6-bit 63 become 255).
struct Channel {
  explicit Channel(uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask >> shift_) {}
  uint8_t operator()(uint32_t pixel) const {
    if (max_ == 0) return 0;
    uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<uint8_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_;
  uint64_t max_;
};

}  // namespace

bool IsChannelMaskBmp(const uint8_t* data, size_t size) {
  MaskBmp bmp;
  return ReadHeaders(data, size, bmp);
}

bool DecodeChannelMaskBmp(const uint8_t* data, size_t size, QImage& out, int64_t maxPixels) {
  out = QImage();
  MaskBmp bmp;
  if (!ReadHeaders(data, size, bmp)) return false;
  const bool topDown = bmp.height < 0;
  const int64_t width = bmp.width;
  const int64_t height = topDown ? -static_cast<int64_t>(bmp.height) : bmp.height;
  if (!PictureSizeAllowed(width, height, maxPixels)) return false;
  const int64_t bytesPerPixel = bmp.bitsPerPixel / 8;
  // Stored rows are padded to a multiple of 4 bytes: 3 pixels of 16 bits take 6 bytes and a stride
  // of 8.
  const int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
  // The last row needs only its pixels, not its padding: 3 by 2 pixels of 16 bits need 8 + 6 = 14
  // bytes after the pixel offset.
  if (bmp.pixelOffset > size || static_cast<int64_t>(size - bmp.pixelOffset) <
                                    stride * (height - 1) + width * bytesPerPixel) {
    return false;
  }

  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return false;
  const Channel red(bmp.masks[0]), green(bmp.masks[1]), blue(bmp.masks[2]);
  for (int64_t y = 0; y < height; ++y) {
    // Bottom-up files store the image's last row first, so image row y reads stored row
    // height-1-y.
    const uint8_t* src = data + bmp.pixelOffset + stride * (topDown ? y : height - 1 - y);
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (int64_t x = 0; x < width; ++x, src += bytesPerPixel) {
      uint32_t pixel = bytesPerPixel == 2 ? U16(src) : U32(src);
      row[x] = qRgb(red(pixel), green(pixel), blue(pixel));
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace folvane
