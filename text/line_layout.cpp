#include "text/line_layout.h"

#include <algorithm>
#include <cstdio>

namespace folvane {

namespace {

constexpr int64_t kMaxWidth = int64_t{1} << 30;  // any wider line is as wide as this
constexpr int kMaxHeaderNumber = 999;            // three digits in the line header

int64_t ClampWidth(int64_t width) {
  return std::clamp<int64_t>(width, -kMaxWidth, kMaxWidth);
}

// The code at position of text that is the first with letter, skipping literal carets.
size_t FindCode(const std::string& text, char letter, FormatCode& code) {
  for (size_t i = text.find('^'); i != std::string::npos; i = text.find('^', code.end)) {
    code = ScanCode(text, i + 1);
    if (code.letter == letter) return i;
  }
  return std::string::npos;
}

// Writes the line's width behind its first code with letter, in place of a number it had.
void InsertWidth(std::string& text, char letter, int64_t width) {
  FormatCode code;
  const size_t at = FindCode(text, letter, code);
  if (at == std::string::npos) return;
  text.replace(at + 2, code.end - at - 2, std::to_string(width) + "~");
}

}  // namespace

LineLayout::LineLayout(LayoutSurface& surface, SourceTokens& tokens, int wrapWidth, bool wrap)
    : surface_(surface),
      tokens_(tokens),
      baseFont_(surface.Font()),
      wrapWidth_(wrapWidth <= 0 ? 200 : wrapWidth),
      wrap_(wrap) {
  defaultSize_ = FontPointSize(baseFont_, surface.PixelsPerInch());
  state_.size = defaultSize_;
  state_.bold = baseFont_.bold;
  state_.italic = baseFont_.italic;
  state_.underline = baseFont_.underline;
  state_.strikeOut = baseFont_.strikeOut;
  spaceWidth_ = surface.TextWidth(" ");
  const TextMetrics metrics = surface.Metrics();
  defaultHeight_ = metrics.height;
  defaultAscent_ = metrics.ascent;
  maxLineWidth_ = wrap_ ? wrapWidth_ : 0;
}

void LineLayout::SelectFont() {
  surface_.SetFont(CodeFont(baseFont_, defaultSize_, state_));
}

void LineLayout::Restore(const Snapshot& s) {
  state_ = s.state;
  link_ = s.link;
  hidden_ = s.hidden;
  SelectFont();
}

void LineLayout::TakeStateCodes() {
  stateCodes_.clear();
  state_.inLinkLabel = link_ == Link::kLabel;
  AppendStateCodes(state_, defaultSize_, stateCodes_);
}

void LineLayout::TakeMetrics(Measured& m) {
  const TextMetrics metrics = surface_.Metrics();
  m.height = std::max(m.height, metrics.height);
  m.ascent = std::max(m.ascent, metrics.ascent);
}

void LineLayout::ApplyCode(const FormatCode& code, int64_t base, bool linePlaced, Measured& m) {
  if (ApplyFontCode(code, defaultSize_, state_)) {
    SelectFont();
    return;
  }
  const int ppi = surface_.PixelsPerInch();
  switch (code.letter) {
    case 'A':
    case 'a': {
      if (!code.hasNumber) break;
      const int64_t p = TwipsToPixels(code.number, ppi);
      if (p < 0)
        m.width = ClampWidth(m.width + p);
      else if (!state_.centre)
        m.width = std::max(m.width, p - lineIndent_ - base);  // a tab stop from the line start
      break;
    }
    case 'S':
    case 's':
      if (code.hasNumber)
        m.width = ClampWidth(m.width + int64_t{code.number} * surface_.TextWidth("M"));
      break;
    case 'T':
    case 't':
      if (code.hasNumber)
        m.width = std::max(m.width, int64_t{code.number} * surface_.TextWidth("M") - base);
      break;
    case 'O':
    case 'o': {
      const int32_t twips = code.letter == 'O' && code.hasNumber ? code.number : 0;
      state_.indentTwips = twips;
      state_.indentPixels = ClampWidth(TwipsToPixels(twips, ppi));
      if (!linePlaced) lineIndent_ = std::max<int64_t>(0, state_.indentPixels);
      break;
    }
    case 'C':
      state_.centre = true;
      break;
    case 'c':
      state_.centre = false;
      break;
    case 'G':
      state_.right = true;
      break;
    case 'g':
      state_.right = false;
      break;
    case 'R':
      state_.reverse = true;
      break;
    case 'r':
      state_.reverse = false;
      break;
    case 'P':
      if (code.hasNumber) {
        state_.colourOn = true;
        state_.colour = code.number;
      }
      break;
    case 'p':
      state_.colourOn = false;
      break;
    case 'L':
      if (link_ == Link::kNone) link_ = Link::kLabel;
      break;
    case 'l':
      link_ = Link::kNone;
      break;
    case 'M':
      hidden_ = true;
      break;
    default:
      break;
  }
}

void LineLayout::Measure(std::string& token, int64_t base, bool linePlaced, Measured& m) {
  if (link_ == Link::kNone && !hidden_ && token.find('^') == std::string::npos) {
    m.width = surface_.TextWidth(token);
    TakeMetrics(m);
    m.text = token;
    return;
  }
  std::string pending;  // text not measured yet
  auto flush = [&] {
    m.width = ClampWidth(m.width + surface_.TextWidth(pending));
    TakeMetrics(m);
    pending.clear();
  };
  bool closed = false;  // a link target or an anchor name closed at this point
  size_t i = 0;
  for (;;) {
    if (i >= token.size()) {
      // A link's target and an anchor's name are never split, and stay on one line with the
      // word after them; neither reaches into the next paragraph.
      if ((link_ == Link::kTarget || hidden_ || closed) && wrap_ && tokens_.MoreInParagraph()) {
        std::string next;
        tokens_.Next(next);
        token += ' ';  // walked as text: measured after a closing code, taken inside
        token += next;
        closed = false;
        continue;
      }
      break;
    }
    if (link_ == Link::kTarget || hidden_) {
      // Taken without measuring through the closing code.
      const char closer = hidden_ ? 'm' : 'l';
      m.anchor = true;
      size_t end = token.size();
      for (size_t j = token.find('^', i); j != std::string::npos; j = token.find('^', j + 2)) {
        if (j + 1 < token.size() && token[j + 1] == closer) {
          end = j + 2;
          break;
        }
      }
      m.text.append(token, i, end - i);
      i = end;
      if (end >= 2 && token[end - 2] == '^' && token[end - 1] == closer) {
        if (hidden_)
          hidden_ = false;
        else
          link_ = Link::kNone;
        closed = true;
      }
      continue;
    }
    closed = false;
    const char c = token[i];
    if (c == '=' && link_ == Link::kLabel) {
      flush();
      m.text += '=';
      link_ = Link::kTarget;
      ++i;
      continue;
    }
    if (c != '^') {
      pending += c;
      m.text += c;
      ++i;
      continue;
    }
    const FormatCode code = ScanCode(token, i + 1);
    if (code.letter == 0 || code.letter == '^') {
      // A literal caret; written doubled so that it stays one wherever the token lands.
      pending += '^';
      m.text += "^^";
    } else if (IsKnownCode(code.letter)) {
      flush();
      m.text.append(token, i, code.end - i);
      ApplyCode(code, base, linePlaced, m);
    } else if (!m.text.empty() && m.text.back() == '\r' && code.end < token.size() &&
               token[code.end] == '\n') {
      // Left out, it would join a lone CR and a lone LF into a line end inside the line; the
      // drawing skips it as well.
      m.text.append(token, i, code.end - i);
    }
    i = code.end;
  }
  if (!pending.empty() || m.height == 0) flush();
}

bool LineLayout::LayoutNextLine(std::string& line) {
  const std::string prefix = stateCodes_;
  lineIndent_ = std::max<int64_t>(0, state_.indentPixels);
  std::string text;
  int64_t lineWidth = 0, lastWidth = 0;
  int lineHeight = 0, lineAscent = 0, lastHeight = -1, lastAscent = -1;
  bool placed = false;
  for (;;) {
    std::string token;
    if (carried_) {
      token = std::move(*carried_);
      carried_.reset();
    } else if (!tokens_.Next(token)) {
      if (!placed) return false;
      break;
    }
    if (token.empty()) {
      TakeStateCodes();  // the paragraph's end
      break;
    }
    const Snapshot before = Save();
    Measured m;
    Measure(token, placed ? lineWidth + spaceWidth_ : 0, placed, m);
    lastWidth = m.width;
    lastHeight = m.height;
    lastAscent = m.ascent;
    if (m.width == 0 && !m.anchor) {
      TakeStateCodes();  // the token's codes stay in force
      break;
    }
    if (!wrap_) {
      text = std::move(m.text);
      lineWidth = m.width;
      lineHeight = m.height;
      lineAscent = m.ascent;
      placed = true;
      TakeStateCodes();
      maxLineWidth_ = std::max(maxLineWidth_, lineWidth + lineIndent_);
      break;
    }
    if (placed && lineWidth + lineIndent_ + spaceWidth_ + m.width > wrapWidth_) {
      Restore(before);
      carried_ = std::move(token);
      break;
    }
    if (placed) {
      text += ' ';
      lineWidth += spaceWidth_;
    }
    text += m.text;
    lineHeight = std::max(lineHeight, m.height);
    lineAscent = std::max(lineAscent, m.ascent);
    TakeStateCodes();
    lineWidth = ClampWidth(lineWidth + m.width);
    placed = true;
  }
  if (!text.empty()) text.insert(0, prefix);
  if (!placed) lineWidth = lastWidth;
  // A line taller than the header's three digits can say is as tall as they can say.
  const int height = std::clamp(placed            ? lineHeight
                                : lastHeight >= 0 ? lastHeight
                                                  : defaultHeight_,
                                0, kMaxHeaderNumber);
  const int ascent = std::clamp(placed            ? lineAscent
                                : lastAscent >= 0 ? lastAscent
                                                  : defaultAscent_,
                                0, kMaxHeaderNumber);
  line = FinishLine(text, lineWidth, height, ascent);
  maxLineHeight_ = std::max<int64_t>(maxLineHeight_, height);
  return true;
}

std::string LineLayout::FinishLine(const std::string& text, int64_t width, int height, int ascent) {
  std::string body = text;
  width = std::max<int64_t>(0, width);
  InsertWidth(body, 'C', width);
  InsertWidth(body, 'G', width);
  char header[16];
  std::snprintf(header, sizeof header, "^Z%03d%03d", height, ascent);
  return header + body;
}

}  // namespace folvane
