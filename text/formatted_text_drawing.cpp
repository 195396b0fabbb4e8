/*
 * Draws a laid-out text file into a rectangle. StartDrawing frees any list that will collect links
 * and selects the palette. ReachTopLine places the reader, and DrawFromReader reads each line,
 * parses its header and hands the text to one FormattedLineDrawer, which keeps link and
 * hidden-text state from line to line. The returned counts tell how many lines fit and how far a
 * one-line scroll moves.
 */
#include "text/formatted_text_drawing.h"

#include <algorithm>
#include <climits>

#include "page/render_context.h"
#include "text/formatted_line_drawing.h"
#include "text/laid_out_lines.h"

namespace folvane {

namespace {

// Reaches the top line; false when the text has nothing from there on.
bool ReachTopLine(Reader_Rec& reader, const FormattedTextDrawing& drawing, int32_t& lineLength,
                  const TextMetrics& defaults, FormattedTextDrawn& drawn) {
  // Sequential reading skips topLine lines one by one and leaves heightAboveTop at 0.
  if (drawing.flags & kReadSequentially) {
    for (int32_t i = 0; i < drawing.topLine; ++i)
      if (!ReadNextLine(reader)) return false;
    return true;
  }
  // With no known length, the first line plus its two-byte line end gives it and is stored back (a
  // 40-character line gives 42); the seeks below undo this read.
  if (lineLength <= 0 && ReadNextLine(reader))
    lineLength = static_cast<int32_t>(std::min<size_t>(reader.Line.size() + 2, INT32_MAX));
  if (drawing.topLine <= 0 || lineLength <= 0) return SeekReader(reader, 0);
  // The reader's offsets are 32-bit: a line beyond them is past the end.
  const int64_t above = int64_t{drawing.topLine - 1} * lineLength;
  // Seeking one line above the top (topLine 5, length 42: offset 4 * 42 = 168) lets that line be
  // measured and leaves the reader at the top line.
  if (above > INT32_MAX || !SeekReader(reader, static_cast<int32_t>(above))) return false;
  // The line above the top: its height is what a scroll up by one line moves.
  if (ReadNextLine(reader))
    drawn.heightAboveTop = ReadLaidOutLine(reader.Line, defaults.height, defaults.ascent).height;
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
      const LaidOutLine line = ReadLaidOutLine(reader.Line, defaults.height, defaults.ascent);
      if (drawn.firstLineHeight == 0) drawn.firstLineHeight = line.height;
      FormattedLinePlace place;
      // Clamped so that top plus a line's height stays within int.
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
      // A line cut off by the bottom is drawn but not counted.
      if (y <= rect.bottom) ++drawn.linesShown;
    }
    drawer.Finish();
  }
  surface.RestoreState();
  return drawn;
}

void StartDrawing(Canvas& surface, const FormattedTextDrawing& drawing, HyperLinks* links) {
  // The list is freed only when links will be collected into it, so other drawings leave it as it
  // was.
  if ((drawing.flags & kCollectLinks) && links) FreeHyperLinks(*links);
  SelectGlobalPalette(surface);
}

}  // namespace

FormattedTextDrawn DrawFormattedText(Canvas& surface, std::string_view fileName,
                                     const FormattedTextDrawing& drawing, int32_t& lineLength,
                                     HyperLinks* links, Archive* archive) {
  StartDrawing(surface, drawing, links);
  Reader_Rec reader;
  // Either flag opens a disk file, since sequential reading implies one.
  if (!OpenReader(reader, fileName, (drawing.flags & (kReadSequentially | kFromDisk)) != 0,
                  archive))
    return {};
  // Only this overload closes its reader; the other leaves that to its caller.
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
