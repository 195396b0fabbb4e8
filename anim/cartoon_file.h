// Cartoon files (".CAR"): a sprite animation whose frames stand side by side in one PNG strip.
// Read from bytes in memory; the player draws the frames over the page through the mask.
//
// Layout (little-endian): "SN" at 0; at 2 the strip's offset from the start of the file (u32);
// at 6 the strip's size in bytes (u32); at 10 the frame count (u16); the strip, a PNG, at its
// offset (normally 12, but other data may stand between).
#pragma once

#include <QImage>
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/io_errors.h"

namespace folvane {

class Archive;

// The error codes a cartoon load ends with. The player draws nothing unless the code is 0.
constexpr int kCartoonOk = 0;
// The archive has no such entry (2).
constexpr int kCartoonNotFound = kErrFileNotFound;
// The archive entry could not be read (100).
constexpr int kCartoonUnreadable = kErrDiskRead;
// The file is cut short, its strip lies outside it or is no PNG within the picture limits, it
// has no frames, or memory ran out (8: the load failed as by an exception).
constexpr int kCartoonUndecodable = kErrNoMemory;
// The file does not start with "SN": no cartoon at all (106).
constexpr int kCartoonNotACartoon = kErrInvalidFormat;

struct CartoonFile {
  int Error = kCartoonOk;
  std::string Problem;  // what is wrong, for traces and tools; empty when Error is 0

  int FrameCount = 0;  // as the file gives it, 1..65535 when Error is 0
  // The strip's width div the frame count, and its height. A strip narrower than its frame count
  // gives frames 0 pixels wide: the cartoon loads but has nothing to draw.
  int FrameWidth = 0;
  int FrameHeight = 0;
  QRgb Transparent = 0;  // the strip's bottom-left pixel (opaque)
  // The whole strip, QImage::Format_RGB32, as the picture decoder gives it for the display.
  QImage Frames;
  // The strip's mask, QImage::Format_Mono of the strip's size: 1 (white) where the strip has
  // exactly the transparent colour, 0 (black) elsewhere. Drawn with text colour black and
  // background colour white it is a source for SRCAND (see TransparencyMask).
  QImage Mask;

  // True when a frame has pixels to draw.
  bool HasPixels() const { return Error == kCartoonOk && FrameWidth > 0 && FrameHeight > 0; }
};

// Reads a cartoon from the bytes of its file. Never reads outside [data, data + size); memory
// beyond the input is bounded by the picture limits (platform/picture_limits.h).
CartoonFile ReadCartoon(const uint8_t* data, size_t size);

// Reads the archive entry called name and then the cartoon in it; kCartoonNotFound when the
// archive lacks it, kCartoonUnreadable when it cannot be read.
CartoonFile ReadCartoonEntry(Archive& archive, std::string_view name);

}  // namespace folvane
