/*
 * Small text helpers for the model: turning bars into CR breaks, copying the value after an '=',
 * and reading font style words into style bits.
 */
#include "model/key_values.h"
#include "model/publication.h"
#include "store/ansi_text.h"

namespace folvane {

std::string ReplaceBarsWithBreaks(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '|') c = '\r';
  return out;
}

std::string ValueAfterEquals(std::string_view line) {
  return std::string(TextAfterEquals(line));
}

uint8_t ParseFontStyle(std::string_view text) {
  std::string upper = UpperAnsi(text);
  uint8_t style = 0;
  // These are case-insensitive substring tests, so "Bold Italic" gives kFontBold | kFontItalic =
  // 3, and other words add nothing.
  if (upper.find("BOLD") != std::string::npos) style |= kFontBold;
  if (upper.find("ITALIC") != std::string::npos) style |= kFontItalic;
  if (upper.find("UNDERLINE") != std::string::npos) style |= kFontUnderline;
  if (upper.find("STRIKEOUT") != std::string::npos) style |= kFontStrikeOut;
  return style;
}

}  // namespace folvane
