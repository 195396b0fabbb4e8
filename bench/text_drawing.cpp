// Drawing laid-out text into a 600 x 400 text window: (a) the whole window of prose with bold
// words, links and colours, beside copying that area once; (b) a scroll by one line (the kept
// pixels moved, the uncovered strip drawn clipped, as the page does), beside drawing the window
// whole; (c) a laid-out file of a million lines drawn at line 900,000, beside the same at line 10.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "store/host_path.h"
#include "store/line_reader.h"
#include "text/formatted_text_drawing.h"
#include "text/layout_text_file.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 600, kHeight = 400;
constexpr Rect kWindow{0, 0, kWidth, kHeight};
constexpr int kHugeLines = 1000000;

template <typename Call>
double MedianMicroseconds(int rounds, Call call) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Paragraphs of common words; now and then a bold word, a coloured word or a link.
std::string Prose(int paragraphs) {
  static const char* const kWords[] = {
      "the",     "of",      "and",      "a",           "to",      "in",         "is",
      "you",     "that",    "it",       "was",         "for",     "on",         "are",
      "with",    "they",    "at",       "be",          "this",    "from",       "or",
      "one",     "had",     "by",       "word",        "but",     "not",        "what",
      "window",  "reader",  "picture",  "chapter",     "journey", "mountain",   "evening",
      "quietly", "through", "together", "publication", "between", "remarkable",
  };
  constexpr size_t kCount = sizeof kWords / sizeof kWords[0];
  uint32_t seed = 4321;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::string text;
  for (int p = 0; p < paragraphs; ++p) {
    const int words = 30 + static_cast<int>(next() % 90);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += ' ';
      const std::string word = kWords[next() % kCount];
      switch (next() % 25) {
        case 0:
          text += "^B" + word + "^b";
          break;
        case 1:
          text += "^P4" + word + "^p";
          break;
        case 2:
          text += "^L" + word + " page=GotoPage Next^l";
          break;
        default:
          text += word;
      }
    }
    text += ".\r\n";
  }
  return text;
}

// A laid-out file of count lines written directly, as the layout would write them.
void WriteHugeFile(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  char line[96];
  for (int i = 0; i < count; ++i) {
    const int n = std::snprintf(line, sizeof line, "^Z015012Line %07d of a very long text", i);
    std::string padded(line, static_cast<size_t>(n));
    padded.resize(48, ' ');
    out << padded << "\r\n";
  }
}

FormattedTextDrawing Window(int32_t topLine, int flags) {
  FormattedTextDrawing drawing;
  drawing.rectangle = kWindow;
  drawing.flags = flags;
  drawing.topLine = topLine;
  return drawing;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  char pattern[] = "/tmp/folvane_bench_drawing.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  SetProgramPath(folder + "/program.exe");  // disk names are read from the program's folder

  const FontSpec font = FontSpec::FromPointSize("Arial", 10);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  Canvas canvas(image);
  canvas.SetFont(font);

  // The laid-out prose, as a floating window makes it.
  const std::string source = Prose(60);
  CanvasLayoutSurface surface(canvas);
  Reader_Rec sourceReader;
  OpenMemoryReader(sourceReader, source);
  LayoutRequest request;
  request.wrapWidth = kWidth - 12;
  request.directory = folder;
  const LayoutResult laidOut = LayoutTextFile(surface, sourceReader, request);
  const std::string prose = std::filesystem::path(laidOut.outputFileName).filename().string();
  constexpr int kCollect = kCollectLinks | kFromDisk;

  // (a) The whole window, beside one copy of its pixels.
  HyperLinks links;
  int32_t lineLength = 0;
  FormattedTextDrawn drawn;
  const double whole = MedianMicroseconds(41, [&] {
    canvas.FillRect(kWindow, Brush::Solid(kWhite));
    drawn = DrawFormattedText(canvas, prose, Window(5, kCollect), lineLength, &links);
  });
  const QImage copy = image.copy();
  const double blit =
      MedianMicroseconds(41, [&] { canvas.BitBlt(0, 0, kWidth, kHeight, &copy, 0, 0, SRCCOPY); });

  // (b) One line down: the pixels move up by the top line's height and the strip is drawn. Each
  // round first draws the window as it stands (not timed).
  std::vector<double> times;
  for (int32_t top = 5; top < 46; ++top) {
    canvas.FillRect(kWindow, Brush::Solid(kWhite));
    const FormattedTextDrawn shown =
        DrawFormattedText(canvas, prose, Window(top, kCollect), lineLength, &links);
    const auto start = Clock::now();
    const Rect strip = canvas.ScrollDC(0, -shown.firstLineHeight, kWindow, &kWindow);
    canvas.SaveState();
    canvas.SetClipRect(strip);
    canvas.FillRect(strip, Brush::Solid(kWhite));
    DrawFormattedText(canvas, prose, Window(top + 1, kCollect), lineLength, &links);
    canvas.RestoreState();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  const double scrollOnly = times[times.size() / 2];
  const double moveOnly =
      MedianMicroseconds(41, [&] { canvas.ScrollDC(0, -16, kWindow, &kWindow); });

  // (c) A million lines: the time to a line far down does not grow with its number.
  const std::string huge = "00000009.$$$";
  WriteHugeFile(folder + "/" + huge, kHugeLines);
  auto drawAt = [&](int32_t line) {
    return MedianMicroseconds(21, [&] {
      int32_t length = 0;  // learnt again on each opening, as a newly opened window does
      canvas.FillRect(kWindow, Brush::Solid(kWhite));
      DrawFormattedText(canvas, huge, Window(line, kFromDisk), length, nullptr);
    });
  };
  const double near = drawAt(10);
  const double far = drawAt(900000);
  std::filesystem::remove_all(folder);

  // One word drawn (left-aligned on a transparent background, as formatted text draws) beside
  // the same word measured: every piece of a coded line is measured once and drawn once.
  canvas.SetTextAlign(TA_BASELINE | TA_LEFT);
  canvas.SetBkMode(BackgroundMode::kTransparent);
  constexpr int kWords = 2000;
  const double textOut =
      MedianMicroseconds(5,
                         [&] {
                           for (int i = 0; i < kWords; ++i)
                             canvas.TextOut(10 + i % 500, 30 + i % 300, "remarkable");
                         }) /
      kWords;
  int sum = 0;
  const double extent =
      MedianMicroseconds(5,
                         [&] {
                           for (int i = 0; i < kWords; ++i)
                             sum += canvas.GetTextExtent(i % 2 ? "remarkable" : "quietly").cx;
                         }) /
      kWords;

  std::printf("text_drawing: %lld lines of prose laid out at %d px, window %dx%d, Arial 10 pt\n",
              static_cast<long long>(laidOut.lineCount), kWidth - 12, kWidth, kHeight);
  std::printf("text_drawing: (a) whole window: %.0f us, %d lines shown, %zu links (median)\n",
              whole, drawn.linesShown, links.size());
  std::printf("text_drawing: (a) copying the window once (BitBlt): %.0f us (median)\n", blit);
  std::printf("text_drawing: (a) whole window / copy = %.1fx (aim <= 20x)\n",
              blit > 0 ? whole / blit : 0.0);
  std::printf("text_drawing: (b) scroll by one line (ScrollDC + strip): %.0f us (median)\n",
              scrollOnly);
  std::printf("text_drawing: (b) scroll / whole window = %.2fx (aim <= 0.2x)\n",
              whole > 0 ? scrollOnly / whole : 0.0);
  std::printf("text_drawing: (b) of which moving the pixels (ScrollDC alone): %.0f us (median)\n",
              moveOnly);
  std::printf("text_drawing: (c) %d-line file, opened and drawn at line 10: %.0f us (median)\n",
              kHugeLines, near);
  std::printf("text_drawing: (c) the same at line 900,000: %.0f us (median)\n", far);
  std::printf("text_drawing: (c) line 900,000 / line 10 = %.2fx (aim: does not grow)\n",
              near > 0 ? far / near : 0.0);
  std::printf("text_drawing: TextOut of one word: %.1f us; GetTextExtent of one word: %.1f us\n",
              textOut, extent + (sum < 0 ? 1 : 0));
  return 0;
}
