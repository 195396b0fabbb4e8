// A floating text window: (a) opening one on 1 MB of source text, its layout included, until its
// first frame is painted, beside laying the same source out alone; (b) scrolling it by one line
// (the kept pixels moved, the uncovered strip drawn), beside drawing it whole.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "page/scroll_bar.h"
#include "platform/canvas.h"
#include "store/archive.h"
#include "store/line_reader.h"
#include "text/floating_text_view.h"
#include "text/layout_surface.h"
#include "text/layout_text_file.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

constexpr size_t kSourceBytes = 1 << 20;
// The client area is 8 pixels narrower than the window. The layout-only step wraps at 600 - 8 - 16
// - 12 = 564 pixels, the kOuterWidth - 36 that is printed.
constexpr int kOuterWidth = 600, kClientWidth = 592, kClientHeight = 373;

// Durations are in microseconds and come back sorted, so Median can index the middle directly. The
// prints divide by 1000 for milliseconds.
template <typename Call>
std::vector<double> Times(int rounds, Call call) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times;
}

double Median(const std::vector<double>& sorted) {
  return sorted[sorted.size() / 2];
}

// Numbered paragraphs of a sentence or two, some with bold words and a link.
std::string Source() {
  std::string text;
  // Paragraphs are added until the text reaches 1 MB, so it ends slightly over. Every third
  // paragraph has a link and every second a longer clause, so the paragraphs wrap to different
  // line counts.
  for (int n = 1; text.size() < kSourceBytes; ++n) {
    text += "Paragraph " + std::to_string(n) +
            " tells the reader of the ^Bjourney^b through the mountains, where the evening "
            "light falls quietly on the path";
    if (n % 3 == 0) text += " and ^Lanother chapter=GotoPage \"Next\"^l waits";
    if (n % 2 == 0) text += ", between the valley and the remarkable old town by the river";
    text += ".\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  char pattern[] = "/tmp/folvane_bench_floating.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  const std::string source = Source();
  ArchiveWriter writer;
  // The source is stored as BENCH.TXT.V while the view is asked for bench.txt. The layout-only
  // step opens BENCH.TXT.V directly.
  writer.Add("BENCH.TXT.V", 0, std::vector<uint8_t>(source.begin(), source.end()));
  Archive archive;
  if (writer.WriteTo(folder + "/program") != 0 || archive.Open(folder + "/program") != 0) return 1;
  const FloatingTextSource request{
      "bench.txt", kOuterWidth, true, FontSpec::FromPointSize("Arial", 10), folder, &archive};

  int64_t lines = 0;
  // Each round opens and sizes a fresh view, so the timed span covers both Open and Resize. lines
  // keeps the last round's line count for the report.
  const double open = Median(Times(5, [&] {
    FloatingTextView view;
    if (!view.Open(request)) std::exit(1);
    view.Resize(kClientWidth, kClientHeight);
    lines = view.LineCount();
  }));
  const double layout = Median(Times(5, [&] {
    // A 1 x 1 image with the same font is enough to measure and wrap text. The layout's output
    // file is removed each round so the rounds do not leave files in the folder.
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(image);
    canvas.SetFont(request.font);
    CanvasLayoutSurface surface(canvas);
    Reader_Rec reader;
    OpenReader(reader, "BENCH.TXT.V", false, &archive);
    const LayoutResult result =
        LayoutTextFile(surface, reader, LayoutRequest{kOuterWidth - 8 - 16 - 12, true, folder, {}});
    std::filesystem::remove(result.outputFileName);
  }));

  FloatingTextView view;
  if (!view.Open(request)) return 1;
  view.Resize(kClientWidth, kClientHeight);
  // All 300 presses go to the same view, so each press starts where the last one left off.
  const double line = Median(Times(300, [&] { view.Key(kVkDown); }));
  // Whole repaints are timed on the same view, after the scrolling has moved it.
  const double whole = Median(Times(300, [&] { view.Repaint(); }));
  view.Close();
  archive.Close();
  std::filesystem::remove_all(folder);

  std::printf(
      "floating_window: 1 MB of source, %lld lines wrapped at %d px, Arial 10 pt, %d x %d\n",
      static_cast<long long>(lines), kOuterWidth - 36, kClientWidth, kClientHeight);
  std::printf(
      "floating_window: open to the first frame: %.0f ms; laying out alone: %.0f ms "
      "(%.2fx, median)\n",
      open / 1000, layout / 1000, layout > 0 ? open / layout : 0.0);
  // For example, 300 us for a line against 2000 us whole gives 0.15x, inside the 0.20x aim. The
  // guard prints 0 instead of dividing by a zero whole time.
  std::printf(
      "floating_window: one line scrolled: %.0f us; drawn whole: %.0f us (%.2fx, aim "
      "<= 0.20x, median)\n",
      line, whole, whole > 0 ? line / whole : 0.0);
  return 0;
}
