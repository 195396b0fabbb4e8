/*
 * Parses a cartoon file. It checks the "SN" signature and the 12-byte header, reads the strip's
 * offset, length and frame count little-endian, and checks that the strip lies inside the input.
 * It then decodes the strip as a PNG and derives the frame size, transparent colour and mask.
 * Failures come back as a CartoonFile carrying an error code and a problem text. ReadCartoon turns
 * any std::exception into the undecodable code, and ReadCartoonEntry first fetches the bytes from
 * the archive.
 */
#include "anim/cartoon_file.h"

#include <exception>
#include <vector>

#include "imaging/decode_picture.h"
#include "imaging/multi_image.h"
#include "imaging/picture_cache.h"
#include "store/archive.h"

namespace folvane {
namespace {

constexpr size_t kHeaderSize = 12;

uint32_t Le16(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8;
}

uint32_t Le32(const uint8_t* at) {
  // Example: bytes 01 02 03 04 give 0x04030201.
  return Le16(at) | Le16(at + 2) << 16;
}

CartoonFile Failed(int error, std::string problem) {
  CartoonFile cartoon;
  cartoon.Error = error;
  cartoon.Problem = std::move(problem);
  return cartoon;
}

CartoonFile Decode(const uint8_t* data, size_t size) {
  if (size < 2) return Failed(kCartoonUndecodable, "shorter than its header");
  // Checked before the header length, so a 5-byte file not starting with "SN" is reported as not a
  // cartoon rather than as cut short.
  if (data[0] != 'S' || data[1] != 'N') return Failed(kCartoonNotACartoon, "not a cartoon");
  if (size < kHeaderSize) return Failed(kCartoonUndecodable, "shorter than its header");
  const uint64_t offset = Le32(data + 2);
  const uint64_t length = Le32(data + 6);
  const int frameCount = static_cast<int>(Le16(data + 10));
  // Both fields are 32-bit, so their sum cannot overflow 64 bits.
  if (offset > size || length > size - offset)
    return Failed(kCartoonUndecodable, "the frame strip lies past the end of the file");
  if (frameCount == 0) return Failed(kCartoonUndecodable, "no frames");

  TPMultiImage strip;
  strip.AutoSize = true;
  strip.ImageDither = false;  // dithering would scatter the transparent colour
  if (!DecodePicture(strip, ".PNG", data + offset, static_cast<size_t>(length)) ||
      strip.Kind() != PictureKind::Bitmap || strip.IsEmpty())
    return Failed(kCartoonUndecodable, "the frame strip is not a PNG picture within the limits");

  CartoonFile cartoon;
  cartoon.FrameCount = frameCount;
  cartoon.Frames = strip.Image().convertToFormat(QImage::Format_RGB32);
  // Integer division: a 100-pixel strip of 3 frames gives 33-pixel frames, and the last column is
  // never drawn.
  cartoon.FrameWidth = cartoon.Frames.width() / frameCount;
  cartoon.FrameHeight = cartoon.Frames.height();
  // The bottom-left pixel with its alpha set to opaque.
  cartoon.Transparent = cartoon.Frames.pixel(0, cartoon.Frames.height() - 1) | 0xff000000u;
  cartoon.Mask = TransparencyMask(cartoon.Frames, cartoon.Transparent);
  // A null image here means the conversion or the mask failed to allocate.
  if (cartoon.Frames.isNull() || cartoon.Mask.isNull())
    return Failed(kCartoonUndecodable, "not enough memory for the frame strip");
  return cartoon;
}

}  // namespace

CartoonFile ReadCartoon(const uint8_t* data, size_t size) {
  try {
    return Decode(data, size);
  } catch (const std::exception&) {  // e.g. std::bad_alloc: the cartoon draws nothing
    return Failed(kCartoonUndecodable, "not enough memory for the frame strip");
  }
}

CartoonFile ReadCartoonEntry(Archive& archive, std::string_view name) {
  if (!archive.FindEntry(name)) return Failed(kCartoonNotFound, "not in the archive");
  std::vector<uint8_t> bytes;
  try {
    // A false return means unreadable; an exception from the read is counted as running out of
    // memory.
    if (!archive.ReadEntry(name, bytes)) return Failed(kCartoonUnreadable, "cannot be read");
  } catch (const std::exception&) {
    return Failed(kCartoonUndecodable, "not enough memory for the file");
  }
  return ReadCartoon(bytes.data(), bytes.size());
}

}  // namespace folvane
