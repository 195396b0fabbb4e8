// "folvane cartoon STRIP.PNG FRAMES -o OUT.CAR": makes a cartoon file for PlayCartoonFile from a
// strip of frames drawn side by side in one PNG picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// A cartoon file made of a strip, or what keeps it from being one.
struct CartoonBuild {
  std::string Bytes;    // "SN", the strip's offset 12, its size, the frame count, the strip
  std::string Problem;  // empty when Bytes holds the file
  std::string Note;     // a remark for the author (frames that leave pixels unused), or empty
  int StripWidth = 0, StripHeight = 0;
  uint32_t Transparent = 0;  // the strip's bottom-left pixel, 0xRRGGBB
};

// The cartoon file holding png, unchanged, as frames frames. The strip must decode as a PNG
// within the picture limits and be at least frames pixels wide; frames is 1..65535.
CartoonBuild BuildCartoonFile(std::string_view png, long long frames);

// Returns the process exit status; messages go to stderr.
int RunCartoon(const std::vector<std::string>& args);

}  // namespace folvane
