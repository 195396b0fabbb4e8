#include "text/formatted_text_drawing.h"

#include <algorithm>
#include <climits>

#include "page/render_context.h"
#include "text/formatted_line_drawing.h"

namespace folvane {

namespace {

constexpr size_t kHeaderLength = 8;  // "^Z", three digits of height, three of ascent

// The three-digit field of the header at position; anything else there gives the default.
int HeaderField(std::string_view header, size_t position, int fallback) {
  if (header.size() < position + 3) return fallback;
  int value = 0;
  for (char c : header.substr(position, 3)) {
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + (c - '0');
  }
  return value;
}

struct LineParts {
  int height = 0, ascent = 0;
  std::string_view text;  // after the header
};

// A line opened by "^Z" gives its first eight characters to the header, whatever they hold; a
// field that is not three digits takes the default, as a line without a header does.
LineParts SplitHeader(std::string_view line, const TextMetrics& defaults) {
  if (line.substr(0, 2) != "^Z") return {defaults.height, defaults.ascent, line};
  const std::string_view header = line.substr(0, kHeaderLength);
  return {HeaderField(header, 2, defaults.height), HeaderField(header, 5, defaults.ascent),
          line.substr(header.size())};
}

// Reaches the top line; false when the text has nothing from there on.
bool ReachTopLine(Reader_Rec& reader, const FormattedTextDrawing& drawing, int32_t& lineLength,
                  const TextMetrics& defaults, FormattedTextDrawn& drawn) {
  if (drawing.flags & kReadSequentially) {
    for (int32_t i = 0; i < drawing.topLine; ++i)
      if (!ReadNextLine(reader)) return false;
    return true;
  }
  if (lineLength <= 0 && ReadNextLine(reader))
    lineLength = static_cast<int32_t>(std::min<size_t>(reader.Line.size() + 2, INT32_MAX));
  if (drawing.topLine <= 0 || lineLength <= 0) return SeekReader(reader, 0);
  // The reader's offsets are 32-bit: a line beyond them is past the end.
  const int64_t above = int64_t{drawing.topLine - 1} * lineLength;
  if (above > INT32_MAX || !SeekReader(reader, static_cast<int32_t>(above))) return false;
  // The line above the top: its height is what a scroll up by one line moves.
  if (ReadNextLine(reader)) drawn.heightAboveTop = SplitHeader(reader.Line, defaults).height;
  return true;
}

FormattedTextDrawn DrawFromReader(Canvas& surface, Reader_Rec& reader,
                                  const FormattedTextDrawing& drawing, int32_t& lineLength,
                                  HyperLinks* links) {
  FormattedTextDrawn drawn;
  surface.SaveState();  // the palette stays selected
  surface.SetTextAlign(TA_BASELINE | TA_LEFT);
  surface.SetTextColor(drawing.textColor);
  surface.SetBkMode(BackgroundMode::kTransparent);
  const TextMetrics defaults = surface.GetTextMetrics();
  if (ReachTopLine(reader, drawing, lineLength, defaults, drawn)) {
    const Rect& rect = drawing.rectangle;
    FormattedLineDrawer drawer(surface, drawing, (drawing.flags & kCollectLinks) ? links : nullptr);
    // Past the bottom, lines are read only to reach the end of a link open there.
    for (int64_t y = rect.top; y < rect.bottom || drawer.LinkOpen();) {
      if (!ReadNextLine(reader)) break;
      const LineParts line = SplitHeader(reader.Line, defaults);
      if (drawn.firstLineHeight == 0) drawn.firstLineHeight = line.height;
      FormattedLinePlace place;
      place.top = static_cast<int>(std::min<int64_t>(y, INT_MAX / 2));
      place.height = line.height;
      place.ascent = line.ascent;
      place.aboveBottom = y < rect.bottom;
      place.visible =
          place.aboveBottom &&
          surface.RectVisible({rect.left, place.top, rect.right, place.top + line.height}) &&
          (!(drawing.flags & kWholeLinesOnly) || y + line.height <= rect.bottom);
      drawer.DrawLine(line.text, place);
      y += line.height;
      if (y <= rect.bottom) ++drawn.linesShown;
    }
    drawer.Finish();
  }
  surface.RestoreState();
  return drawn;
}

void StartDrawing(Canvas& surface, const FormattedTextDrawing& drawing, HyperLinks* links) {
  if ((drawing.flags & kCollectLinks) && links) FreeHyperLinks(*links);
  SelectGlobalPalette(surface);
}

}  // namespace

FormattedTextDrawn DrawFormattedText(Canvas& surface, std::string_view fileName,
                                     const FormattedTextDrawing& drawing, int32_t& lineLength,
                                     HyperLinks* links, Archive* archive) {
  StartDrawing(surface, drawing, links);
  Reader_Rec reader;
  if (!OpenReader(reader, fileName, (drawing.flags & (kReadSequentially | kFromDisk)) != 0,
                  archive))
    return {};
  const FormattedTextDrawn drawn = DrawFromReader(surface, reader, drawing, lineLength, links);
  CloseReader(reader);
  return drawn;
}

FormattedTextDrawn DrawFormattedText(Canvas& surface, Reader_Rec& reader,
                                     const FormattedTextDrawing& drawing, int32_t& lineLength,
                                     HyperLinks* links) {
  StartDrawing(surface, drawing, links);
  return DrawFromReader(surface, reader, drawing, lineLength, links);
}

}  // namespace folvane
