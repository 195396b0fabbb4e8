// LayoutTextFile: turns formatted source text (one paragraph per line) into a laid-out text file
// (one display line per file line, every line of one length so that drawing can seek to any).
#pragma once

#include <cstdint>
#include <string>

#include "store/line_reader.h"
#include "text/layout_surface.h"

namespace folvane {

struct LayoutResult {
  bool success = false;
  int64_t maxLineHeight = 0;
  int64_t maxLineWidth = 0;
  int64_t lineCount = 0;
  std::string outputFileName;  // "" when there is no output file
};

struct LayoutRequest {
  int wrapWidth = 0;  // pixels; <= 0 means 200
  bool wrap = true;
  // Where the temporary file and, unless outputFileName names one, the output file are made:
  // the first free 00000001.$$$, 00000002.$$$, ...
  std::string directory;
  std::string outputFileName;
};

// A laid-out file larger than this is refused: the source's longest line times its line count
// could otherwise fill the disk.
constexpr int64_t kMaxLaidOutBytes = int64_t{512} << 20;

// Reads the source from reader (opened by the caller on an archive entry, a disk file or memory;
// one that yields no line gives 0 lines and no output file). The surface's font (name, size,
// style) is the default font; it is the surface's font again afterwards. On failure no file the
// layout made remains.
LayoutResult LayoutTextFile(LayoutSurface& surface, Reader_Rec& reader,
                            const LayoutRequest& request);

}  // namespace folvane
