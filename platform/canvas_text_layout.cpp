// DrawText line layout: '&' prefixes, line ends and word breaks.
#include "platform/canvas_text_layout.h"

#include "platform/canvas_types.h"

namespace folvane {

namespace {

struct Shown {
  std::string text;
  std::vector<bool> underlined;
};

// "&x" shows x underlined, "&&" shows '&'; a '&' ending the paragraph shows as itself.
Shown StripPrefixes(std::string_view paragraph, bool prefixes) {
  Shown out;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    bool underline = false;
    if (prefixes && paragraph[i] == '&' && i + 1 < paragraph.size()) {
      ++i;
      underline = paragraph[i] != '&';
    }
    out.text += paragraph[i];
    out.underlined.push_back(underline);
  }
  return out;
}

std::vector<std::string_view> SplitParagraphs(std::string_view text, bool singleLine) {
  std::vector<std::string_view> paragraphs;
  if (singleLine) {
    paragraphs.push_back(text);
    return paragraphs;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) paragraphs.push_back(text.substr(start));
  return paragraphs;
}

size_t TrimmedEnd(const std::string& s, size_t from, size_t to) {
  while (to > from && s[to - 1] == ' ') --to;
  return to;
}

void AddLine(std::vector<LaidOutLine>& lines, const Shown& shown, size_t from, size_t to,
             const TextMeasure& measure) {
  LaidOutLine line;
  line.text = shown.text.substr(from, to - from);
  for (size_t i = from; i < to; ++i)
    if (shown.underlined[i]) {
      line.underlined = static_cast<int>(i - from);
      break;
    }
  line.width = measure(line.text);
  lines.push_back(std::move(line));
}

// Greedy word breaking: each line takes as many whole words as fit; the spaces at a break are
// dropped; a word wider than the rectangle gets a line of its own.
void BreakWords(std::vector<LaidOutLine>& lines, const Shown& shown, int maxWidth,
                const TextMeasure& measure) {
  const std::string& s = shown.text;
  size_t pos = 0, n = s.size();
  if (n == 0) {
    AddLine(lines, shown, 0, 0, measure);
    return;
  }
  while (pos < n) {
    size_t best = std::string::npos, firstWord = std::string::npos;
    for (size_t k = pos; k <= n; ++k) {
      if (k < n && s[k] != ' ') continue;
      size_t end = TrimmedEnd(s, pos, k);
      if (end == pos && k < n) continue;  // only spaces so far
      if (firstWord == std::string::npos) firstWord = k;
      if (measure(std::string_view(s).substr(pos, end - pos)) > maxWidth) break;
      best = k;
    }
    size_t k = best != std::string::npos ? best : firstWord;
    if (k == std::string::npos) k = n;
    AddLine(lines, shown, pos, TrimmedEnd(s, pos, k), measure);
    pos = k;
    while (pos < n && s[pos] == ' ') ++pos;
  }
}

}  // namespace

std::vector<LaidOutLine> LayOutDrawText(std::string_view text, int maxWidth, uint32_t flags,
                                        const TextMeasure& measure) {
  std::vector<LaidOutLine> lines;
  bool singleLine = flags & DT_SINGLELINE;
  for (std::string_view paragraph : SplitParagraphs(text, singleLine)) {
    Shown shown = StripPrefixes(paragraph, !(flags & DT_NOPREFIX));
    if ((flags & DT_WORDBREAK) && !singleLine)
      BreakWords(lines, shown, maxWidth, measure);
    else
      AddLine(lines, shown, 0, shown.text.size(), measure);
  }
  return lines;
}

}  // namespace folvane
