// Any bytes drawn as a laid-out text file and searched for an anchor. The first byte holds the
// drawing's flags (bits 0-3), whether the line length is given (bit 4, from the fourth byte) and
// whether the top line is far down (bit 5); the second byte the top line, the third the
// horizontal scroll (signed, 8 pixels each) and the rectangle's height; the fourth the line
// length; the fifth the length of the anchor's target that follows; the rest is the file.
// Drawing must stay inside the rectangle, give the surface its state back and give link regions
// that start above the rectangle's bottom, the same when only part of the rectangle is drawn; an
// anchor found lies on a line of the file.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "platform/canvas.h"
#include "store/line_reader.h"
#include "text/anchor_search.h"
#include "text/formatted_text_drawing.h"

using fuzzing::Require;

namespace {

constexpr int kImageWidth = 160, kImageHeight = 120;

bool OutsideUntouched(const QImage& image, const folvane::Rect& rect) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!rect.Contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

int32_t CountLines(std::string_view text) {
  folvane::Reader_Rec reader;
  folvane::OpenMemoryReader(reader, text);
  int32_t lines = 0;
  while (folvane::ReadNextLine(reader)) ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::StartOffscreenQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  if (size < 5) return 0;
  FormattedTextDrawing drawing;
  // The file is read from memory whatever the flags say.
  drawing.flags = data[0] & 0x0F;
  int32_t lineLength = (data[0] & 0x10) ? data[3] : 0;
  drawing.topLine = (data[0] & 0x20) ? INT32_MAX - data[1] : data[1];
  drawing.horizontalScroll = static_cast<int8_t>(data[2] & 0xF0) / 2;
  drawing.rectangle = {8, 4, kImageWidth - 8, 4 + 8 * (data[2] & 0x0F) + 12};
  drawing.textColor = 0x000080;
  const size_t targetLength = std::min<size_t>(data[4], size - 5);
  const std::string_view target(reinterpret_cast<const char*>(data) + 5, targetLength);
  const std::string_view text(reinterpret_cast<const char*>(data) + 5 + targetLength,
                              size - 5 - targetLength);

  static QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  Canvas canvas(image);
  const FontSpec font = FontSpec::FromPointSize("Arial", 9);
  canvas.SetFont(font);
  canvas.SetClipRect(drawing.rectangle);
  HyperLinks links;
  Reader_Rec reader;
  OpenMemoryReader(reader, text);
  const FormattedTextDrawn drawn = DrawFormattedText(canvas, reader, drawing, lineLength, &links);
  Require(drawn.linesShown >= 0 && drawn.firstLineHeight >= 0 && drawn.heightAboveTop >= 0);
  Require(canvas.GetFont() == font && canvas.GetTextAlign() == TA_TOP &&
          canvas.TextColor() == kBlack && canvas.GetRop2() == R2_COPYPEN);
  Require(OutsideUntouched(image, drawing.rectangle));
  Require((drawing.flags & kCollectLinks) || links.empty());
  for (const HyperLink_Rec& link : links)
    Require(link.Region.isEmpty() || link.Region.boundingRect().top() < drawing.rectangle.Height());

  // Drawn again into part of the rectangle only (as a scroll repaints a strip), the text gives
  // the same counts and the same links.
  if (drawing.flags & kCollectLinks) {
    Rect strip = drawing.rectangle;
    strip.top += strip.Height() / 2;
    canvas.SetClipRect(strip);
    HyperLinks again;
    int32_t length = (data[0] & 0x10) ? data[3] : 0;
    OpenMemoryReader(reader, text);
    const FormattedTextDrawn redrawn = DrawFormattedText(canvas, reader, drawing, length, &again);
    Require(redrawn.linesShown == drawn.linesShown &&
            redrawn.firstLineHeight == drawn.firstLineHeight && again.size() == links.size());
    for (size_t i = 0; i < links.size(); ++i)
      Require(again[i].Target == links[i].Target && again[i].Region == links[i].Region);
  }

  Reader_Rec search;
  OpenMemoryReader(search, text);
  const std::optional<int32_t> anchor = FindAnchorLine(search, target);
  Require(!anchor || (*anchor >= 0 && *anchor < CountLines(text)));
  return 0;
}
