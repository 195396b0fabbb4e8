// Facts about the machine and the run: the user, the directories, the screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas_types.h"

namespace folvane {

class SystemService {
 public:
  virtual ~SystemService() = default;
  // The logged-on user's name (Windows-1252), "Unknown" when it cannot be read.
  virtual std::string UserName() = 0;
  // The TEMP directory when it exists, else the program directory (UTF-8, no trailing '/').
  virtual std::string TempDir() = 0;
  // The screen size the player believes it has.
  virtual Size ScreenSize() = 0;
  // Bits per pixel of the display.
  virtual int ScreenBitsPerPixel() = 0;
  // The display's colour count: 2 to the bits per pixel up to 8 bits, 16,777,216 above (the
  // palette facility and SystemInfo count colours this one way).
  uint32_t ScreenColorCount() { return ColorCountForDepth(ScreenBitsPerPixel()); }
  static uint32_t ColorCountForDepth(int bitsPerPixel) {
    return bitsPerPixel >= 1 && bitsPerPixel <= 8 ? 1u << bitsPerPixel : 16777216u;
  }
};

// A user "folvane", /tmp, a 1024 x 768 screen of 24 bits.
class NullSystem : public SystemService {
 public:
  std::string UserName() override { return userName; }
  std::string TempDir() override { return tempDir; }
  Size ScreenSize() override { return screen; }
  int ScreenBitsPerPixel() override { return bitsPerPixel; }

  std::string userName = "folvane", tempDir = "/tmp";
  Size screen{1024, 768};
  int bitsPerPixel = 24;
};

// The logged-on user as the system knows it (Windows-1252), "Unknown" when it cannot be read.
std::string LoginName();
// The directory named by TEMP (the name compared without regard to case) or TMPDIR when that is
// an existing directory, else programDir; no trailing '/'.
std::string TempDirectory(const std::string& programDir);

}  // namespace folvane
