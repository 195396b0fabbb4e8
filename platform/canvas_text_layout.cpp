// DrawText line layout: '&' prefixes, line ends and word breaks.
#include "platform/canvas_text_layout.h"

#include <algorithm>
#include <unordered_map>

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
// dropped; a word wider than the rectangle gets a line of its own. Widths grow with the number of
// words taken, so the longest fitting run of words is found by galloping and bisection instead of
// measuring every prefix: long texts cost a few measurements a line.
void BreakWords(std::vector<LaidOutLine>& lines, const Shown& shown, int maxWidth,
                const TextMeasure& measure, size_t maxLines) {
  const std::string& s = shown.text;
  size_t pos = 0, n = s.size();
  if (n == 0) {
    AddLine(lines, shown, 0, 0, measure);
    return;
  }
  // Every place a line may end: before a space, or at the end of the paragraph.
  std::vector<size_t> ends;
  for (size_t k = 0; k < n; ++k)
    if (s[k] == ' ') ends.push_back(k);
  ends.push_back(n);
  // Each run of letters and each run of spaces is measured once; a line's width is estimated as
  // the sum of its runs and measured whole only when the estimate lies within the rounding
  // error of the runs (one pixel each) of the limit, so every decision is the exact one.
  std::vector<int> before(n + 1, 0);  // estimated width of s[0, i) at run boundaries
  std::vector<int> runsBefore(n + 1, 0);
  std::unordered_map<std::string_view, int> runWidths;  // texts repeat their words
  for (size_t i = 0, total = 0, runs = 0; i < n;) {
    size_t j = i;
    while (j < n && (s[j] == ' ') == (s[i] == ' ')) ++j;
    std::string_view run = std::string_view(s).substr(i, j - i);
    auto [it, added] = runWidths.try_emplace(run, 0);
    if (added) it->second = std::max(0, measure(run));
    total += static_cast<size_t>(it->second);
    ++runs;
    before[j] = static_cast<int>(total);
    runsBefore[j] = static_cast<int>(runs);
    i = j;
  }
  size_t next = 0;  // first entry of ends not before pos
  while (pos < n && lines.size() < maxLines) {
    size_t firstChar = pos;
    while (firstChar < n && s[firstChar] == ' ') ++firstChar;
    // Candidates hold at least one character that is not a space (or end the paragraph).
    while (next < ends.size() && ends[next] <= firstChar && ends[next] < n) ++next;
    size_t count = ends.size() - next;
    auto fits = [&](size_t i) {
      size_t k = ends[next + i];
      size_t end = TrimmedEnd(s, pos, k);
      int estimate = before[end] - before[pos];
      int slack = runsBefore[end] - runsBefore[pos] + 1;
      if (estimate + slack < maxWidth) return true;
      if (estimate - slack > maxWidth) return false;
      return measure(std::string_view(s).substr(pos, end - pos)) <= maxWidth;
    };
    size_t k;
    if (!fits(0)) {
      k = ends[next];
    } else {
      size_t good = 0, step = 1;
      while (good + step < count && fits(good + step)) {
        good += step;
        step *= 2;
      }
      size_t bad = std::min(count, good + step);
      while (bad - good > 1) {
        size_t mid = good + (bad - good) / 2;
        if (fits(mid))
          good = mid;
        else
          bad = mid;
      }
      k = ends[next + good];
    }
    AddLine(lines, shown, pos, TrimmedEnd(s, pos, k), measure);
    pos = k;
    while (pos < n && s[pos] == ' ') ++pos;
  }
}

}  // namespace

std::vector<LaidOutLine> LayOutDrawText(std::string_view text, int maxWidth, uint32_t flags,
                                        const TextMeasure& measure, size_t maxLines) {
  std::vector<LaidOutLine> lines;
  bool singleLine = flags & DT_SINGLELINE;
  for (std::string_view paragraph : SplitParagraphs(text, singleLine)) {
    if (lines.size() >= maxLines) break;
    Shown shown = StripPrefixes(paragraph, !(flags & DT_NOPREFIX));
    if ((flags & DT_WORDBREAK) && !singleLine)
      BreakWords(lines, shown, maxWidth, measure, maxLines);
    else
      AddLine(lines, shown, 0, shown.text.size(), measure);
  }
  return lines;
}

}  // namespace folvane
