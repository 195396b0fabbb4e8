/*
 * Checks LayOutDrawText's word breaking against ReferenceBreak, a slow greedy breaker that
 * measures the whole candidate line at every word end. It runs 300 random texts measured by
 * KernedWidth, whose widths are not the sum of their parts, and then checks that a line limit
 * stops the layout early.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/canvas_text_layout.h"
#include "platform/canvas_types.h"

namespace folvane {
namespace {

// Greedy word breaking as written: try every word end in turn, measuring the whole prefix.
std::vector<std::string> ReferenceBreak(const std::string& s, int maxWidth,
                                        const TextMeasure& measure) {
  std::vector<std::string> lines;
  auto trimmed = [&](size_t from, size_t to) {
    while (to > from && s[to - 1] == ' ') --to;
    return to;
  };
  size_t pos = 0, n = s.size();
  if (n == 0) return {""};
  while (pos < n) {
    size_t best = std::string::npos, first = std::string::npos;
    // k runs up to n inclusive, so the end of the text counts as a word end.
    for (size_t k = pos; k <= n; ++k) {
      if (k < n && s[k] != ' ') continue;
      size_t end = trimmed(pos, k);
      // A break that would leave only spaces on the line is skipped, except at the end of the
      // text.
      if (end == pos && k < n) continue;
      // The first candidate is kept so a word wider than maxWidth still gets a line of its own.
      if (first == std::string::npos) first = k;
      if (measure(std::string_view(s).substr(pos, end - pos)) > maxWidth) break;
      best = k;
    }
    size_t k = best != std::string::npos ? best : first;
    lines.push_back(s.substr(pos, trimmed(pos, k) - pos));
    pos = k;
    while (pos < n && s[pos] == ' ') ++pos;
  }
  return lines;
}

// Widths that are not the sum of their parts: each pair "AV" or "To" kerns by two pixels, as
// real fonts may across the runs the layout measures separately.
int KernedWidth(std::string_view s) {
  int w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A space is 3, a capital 9 and any other character 6, less 2 after an 'A' followed by 'V' or
    // an 'o' followed by a space: "AV" is 9 + 9 - 2 = 16.
    w += s[i] == ' ' ? 3 : (s[i] >= 'A' && s[i] <= 'Z' ? 9 : 6);
    if (i > 0 && ((s[i - 1] == 'A' && s[i] == 'V') || (s[i - 1] == 'o' && s[i] == ' '))) w -= 2;
  }
  return w;
}

TEST(TextLayoutBreaking, SameLinesAsMeasuringEveryPrefix) {
  // A fixed seed makes every run test the same texts.
  std::mt19937 random(7);
  const char* words[] = {"AV",  "To",      "a", "lazy", "dog", "AVAVAV", "o", "extraordinarily",
                         "fox", "Tomorrow"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      text += std::string(random() % 3, ' ');
      text += words[random() % 10];
    }
    text += std::string(random() % 2, ' ');
    int width = 10 + static_cast<int>(random() % 200);
    std::vector<LaidOutLine> lines =
        LayOutDrawText(text, width, DT_WORDBREAK | DT_NOPREFIX, KernedWidth);
    std::vector<std::string> want = ReferenceBreak(text, width, KernedWidth);
    // The reference gives one empty line for empty text, where the layout gives none.
    if (text.empty()) want.clear();
    ASSERT_EQ(lines.size(), want.size()) << "'" << text << "' width " << width;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, want[i]) << text;
  }
}

TEST(TextLayoutBreaking, StopsAfterTheLinesThatCanBeSeen) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "word ";
  // The last argument limits the layout to 3 lines of the 1000 words.
  auto lines = LayOutDrawText(text, 60, DT_WORDBREAK, KernedWidth, 3);
  EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace folvane
