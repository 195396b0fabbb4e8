// DrawFormattedText: draws a laid-out text file (one display line per file line, each opened by
// its "^Z" header, all of one length) into a rectangle of a canvas, from a top line on, and
// collects the hit regions of the hyperlinks it draws.
#pragma once

#include <cstdint>
#include <string_view>

#include "page/hyperlinks.h"
#include "platform/canvas.h"
#include "store/line_reader.h"

namespace folvane {

class Archive;

enum FormattedTextFlags : int {
  kCollectLinks = 1,      // links receive the drawn hyperlinks (the list is freed first)
  kReadSequentially = 2,  // reach the top line by reading lines, not by seeking (implies 4)
  kFromDisk = 4,          // the file is a disk file, not an archive entry
  kWholeLinesOnly = 8,    // draw only lines that end above the rectangle's bottom
};

struct FormattedTextDrawing {
  Rect rectangle;  // surface coordinates; the caller has clipped the surface to it
  int flags = 0;
  ColorRef background = kWhite;
  ColorRef textColor = kBlack;
  int32_t topLine = 0;
  int32_t horizontalScroll = 0;
};

struct FormattedTextDrawn {
  int32_t linesShown = 0;       // lines whose bottom is within the rectangle
  int32_t firstLineHeight = 0;  // the top line's height: a scroll down by one line moves this
  int32_t heightAboveTop = 0;   // the height of the line above the top: a scroll up moves this
};

// The surface's font is the text's default font. lineLength is the file's line length with its
// line end (0: taken from the first line, and stored back). A file that cannot be opened draws
// nothing.
FormattedTextDrawn DrawFormattedText(Canvas& surface, std::string_view fileName,
                                     const FormattedTextDrawing& drawing, int32_t& lineLength,
                                     HyperLinks* links, Archive* archive = nullptr);
// The same from a reader the caller opened (an archive entry, a disk file or memory) and closes.
FormattedTextDrawn DrawFormattedText(Canvas& surface, Reader_Rec& reader,
                                     const FormattedTextDrawing& drawing, int32_t& lineLength,
                                     HyperLinks* links);

}  // namespace folvane
