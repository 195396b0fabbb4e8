// Laying out 1 MB of ordinary prose into a laid-out text file wrapped at 400 pixels, beside Qt's
// QTextLayout breaking the same paragraphs into lines of the same width in the same font (what a
// Qt program would use to lay out text).
#include <QGuiApplication>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "store/line_reader.h"
#include "text/layout_text_file.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

// One width serves both LayoutTextFile and each QTextLine, so the two sides wrap to the same
// measure.
constexpr int kWrapWidth = 400;
// 1 << 20 is 1,048,576 bytes; generation stops at the first paragraph end at or past this size, so
// the text slightly exceeds it.
constexpr size_t kSourceBytes = 1 << 20;

// Paragraphs of 40 to 160 words drawn from a list of common words, with a full stop now and then.
std::string Prose() {
  static const char* const kWords[] = {
      "the",         "of",         "and",      "a",
      "to",          "in",         "is",       "you",
      "that",        "it",         "he",       "was",
      "for",         "on",         "are",      "as",
      "with",        "his",        "they",     "I",
      "at",          "be",         "this",     "have",
      "from",        "or",         "one",      "had",
      "by",          "word",       "but",      "not",
      "what",        "all",        "were",     "we",
      "when",        "your",       "can",      "said",
      "there",       "use",        "an",       "each",
      "which",       "she",        "do",       "how",
      "their",       "if",         "will",     "up",
      "other",       "about",      "out",      "many",
      "then",        "them",       "these",    "so",
      "some",        "her",        "would",    "make",
      "publication", "window",     "reader",   "picture",
      "chapter",     "journey",    "mountain", "evening",
      "quietly",     "remarkable", "through",  "understanding",
      "beautiful",   "together",   "between",
  };
  constexpr size_t kCount = sizeof kWords / sizeof kWords[0];
  // A fixed seed yields the same prose in every run; each call to next returns 15 bits, from 0 to
  // 32767.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::string text;
  while (text.size() < kSourceBytes) {
    // 40 plus a value from 0 to 120 gives 40 to 160 words per paragraph.
    const int words = 40 + static_cast<int>(next() % 121);
    for (int w = 0; w < words; ++w) {
      std::string word = kWords[next() % kCount];
      // Capitalises a paragraph's first word and any word after a full stop; testing w == 0 first
      // keeps text.back() from being read on empty text.
      if (w == 0 || text.back() == '.') word[0] = static_cast<char>(std::toupper(word[0]));
      if (w > 0) text += ' ';
      text += word;
      // Every paragraph ends with a full stop, and about one word in twelve gets one as well.
      if (w == words - 1 || next() % 12 == 0) text += '.';
    }
    text += "\r\n";
  }
  return text;
}

template <typename Call>
double MedianMilliseconds(int rounds, Call call) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string source = Prose();
  const FontSpec font = FontSpec::FromPointSize("Arial", 10);
  char pattern[] = "/tmp/folvane_bench_layout.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;

  int64_t lines = 0;
  const double ours = MedianMilliseconds(5, [&] {
    // A 1 x 1 image is enough because the canvas serves only to measure text; creating it inside
    // the call puts its setup in the timing.
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(image);
    canvas.SetFont(font);
    CanvasLayoutSurface surface(canvas);
    Reader_Rec reader;
    OpenMemoryReader(reader, source);
    LayoutRequest request;
    request.wrapWidth = kWrapWidth;
    request.directory = folder;
    const LayoutResult result = LayoutTextFile(surface, reader, request);
    lines = result.lineCount;
    // Each round's output file is removed so the rounds do not pile up files in the folder.
    std::filesystem::remove(result.outputFileName);
  });

  std::vector<QString> paragraphs;
  // Prose ends every paragraph with CR LF, so find always succeeds here and the last paragraph
  // ends exactly at the end of the text.
  for (size_t at = 0; at < source.size();) {
    const size_t end = source.find("\r\n", at);
    // The words are plain ASCII, so reading them as Latin-1 gives the same characters.
    paragraphs.push_back(QString::fromLatin1(source.data() + at, static_cast<int>(end - at)));
    at = end + 2;
  }
  const QFont qfont = Canvas::ToQFont(font);
  int64_t qtLines = 0;
  const double qt = MedianMilliseconds(5, [&] {
    // The count is reset each round, so the figure reported is one pass's line count.
    qtLines = 0;
    for (const QString& paragraph : paragraphs) {
      QTextLayout layout(paragraph, qfont);
      layout.beginLayout();
      // createLine returns an invalid line once the paragraph's text is used up, so the loop makes
      // exactly as many lines as the width requires.
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kWrapWidth);
        ++qtLines;
      }
      layout.endLayout();
    }
  });
  // The folder is removed only after both timings, since every LayoutTextFile round writes into
  // it.
  std::filesystem::remove_all(folder);

  std::printf("text_layout: 1 MB of prose (%zu paragraphs) wrapped at %d px, Arial 10 pt\n",
              paragraphs.size(), kWrapWidth);
  std::printf("text_layout: LayoutTextFile into a laid-out file: %.0f ms, %lld lines (median)\n",
              ours, static_cast<long long>(lines));
  std::printf("text_layout: QTextLayout, lines only, no file: %.0f ms, %lld lines (median)\n", qt,
              static_cast<long long>(qtLines));
  // The ratio falls back to 0 when the QTextLayout time is zero, so the bench never divides by
  // zero.
  std::printf("text_layout: LayoutTextFile / QTextLayout = %.2f\n", qt > 0 ? ours / qt : 0.0);
  return 0;
}
