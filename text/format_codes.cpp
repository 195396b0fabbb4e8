/*
 * Reads and writes the caret codes of formatted text and turns them into fonts, colours and pixel
 * positions. Callers give ScanCode the position just after a caret and carry on from the end it
 * returns, and IsKnownCode decides whether the code is acted on. FormatState carries the font and
 * layout state between lines: ApplyFontCode updates it from a code, CodeFont makes a font from it,
 * and AppendStateCodes writes it back as codes at the start of a continuation line.
 */
#include "text/format_codes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace folvane {

namespace {

// Indexed by "^P" numbers 0 to 15 in CodeColour.
constexpr ColorRef kSixteenColours[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
};

bool IsNumberChar(char c) {
  // A '-' counts anywhere in the run, so "3-4" is scanned as one number that does not convert and
  // gives 0.
  return (c >= '0' && c <= '9') || c == '-';
}

// The number's text as a whole: an optional minus and digits within 32 bits, else 0.
int32_t ConvertNumber(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A lone "-", stray characters, or a value beyond 32 bits all give 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void AppendNumberCode(char letter, int64_t number, std::string& out) {
  out += '^';
  out += letter;
  out += std::to_string(number);
  out += '~';
}

}  // namespace

bool CodeTakesNumber(char letter) {
  switch (letter) {
    case 'A':
    case 'a':
    case 'C':
    case 'F':
    case 'G':
    case 'O':
    case 'P':
    case 'S':
    case 's':
    case 'T':
    case 't':
      return true;
    default:
      return false;
  }
}

bool IsKnownCode(char letter) {
  switch (letter) {
    case 'A':
    case 'a':
    case 'B':
    case 'b':
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'G':
    case 'g':
    case 'I':
    case 'i':
    case 'L':
    case 'l':
    case 'M':
    case 'm':
    case 'O':
    case 'o':
    case 'P':
    case 'p':
    case 'R':
    case 'r':
    case 'S':
    case 's':
    case 'T':
    case 't':
    case 'U':
    case 'u':
    case 'X':
    case 'x':
    case '^':
      return true;
    default:
      return false;
  }
}

// Example: for "^F12~x" at position 1, the letter is F and the number is 12, and the end is 5,
// just past the '~'. Without the '~' the code ends after its digits, and a letter that takes no
// number ends right after itself.
FormatCode ScanCode(std::string_view line, size_t position) {
  FormatCode code;
  if (position >= line.size()) {
    code.end = line.size();
    return code;
  }
  code.letter = line[position];
  code.end = position + 1;
  if (!CodeTakesNumber(code.letter)) return code;
  size_t stop = code.end;
  while (stop < line.size() && IsNumberChar(line[stop])) ++stop;
  // No digits leaves hasNumber false, which ApplyFontCode reads as fixed pitch for F.
  if (stop == code.end) return code;
  code.hasNumber = true;
  code.number = ConvertNumber(line.substr(code.end, stop - code.end));
  code.end = stop < line.size() && line[stop] == '~' ? stop + 1 : stop;
  return code;
}

int64_t TwipsToPixels(int64_t twips, int pixelsPerInch) {
  const int64_t scaled = twips * pixelsPerInch;
  int64_t quotient = scaled / 1440, remainder = scaled % 1440;
  // C++ division truncates toward zero. Moving the remainder into 0..1439 makes the halves test
  // work for negative twips: at 120 pixels per inch, -6 twips give quotient -1 and remainder 720,
  // which rounds to 0.
  if (remainder < 0) {  // floor division
    quotient -= 1;
    remainder += 1440;
  }
  // At 120 pixels per inch, 6 twips (0.5) stay at 0 and 18 twips (1.5) round up to 2, the even
  // neighbours.
  if (remainder * 2 > 1440 || (remainder * 2 == 1440 && (quotient & 1))) ++quotient;
  return quotient;
}

ColorRef CodeColour(int32_t number) {
  if (number < 0) return 0;
  if (number < 16) return kSixteenColours[number];
  return static_cast<ColorRef>(number);
}

void AppendStateCodes(const FormatState& state, int32_t defaultSize, std::string& out) {
  // The indent is written in twips but only when it comes to more than 0 pixels, and the size only
  // when it differs from the default.
  if (state.indentPixels > 0) AppendNumberCode('O', state.indentTwips, out);
  if (state.bold) out += "^B";
  if (state.underline) out += "^U";
  if (state.italic) out += "^I";
  if (state.strikeOut) out += "^X";
  if (state.fixedPitch) out += "^F";
  if (state.centre) out += "^C";
  if (state.right) out += "^G";
  if (state.reverse) out += "^R";
  if (state.colourOn) AppendNumberCode('P', state.colour, out);
  if (state.size != defaultSize) AppendNumberCode('F', state.size, out);
  if (state.inLinkLabel) out += "^L";
}

bool ApplyFontCode(const FormatCode& code, int32_t defaultSize, FormatState& state) {
  // Uppercase turns a style on and lowercase turns it off. F with a number sets the size, held
  // within ±1500 points; F alone sets fixed pitch, and f clears it and returns to the default
  // size.
  switch (code.letter) {
    case 'B':
    case 'b':
      state.bold = code.letter == 'B';
      return true;
    case 'I':
    case 'i':
      state.italic = code.letter == 'I';
      return true;
    case 'U':
    case 'u':
      state.underline = code.letter == 'U';
      return true;
    case 'X':
    case 'x':
      state.strikeOut = code.letter == 'X';
      return true;
    case 'F':
      if (code.hasNumber)
        state.size = std::clamp(code.number, -kMaxFontPoints, kMaxFontPoints);
      else
        state.fixedPitch = true;
      return true;
    case 'f':
      state.fixedPitch = false;
      state.size = defaultSize;
      return true;
    default:
      return false;
  }
}

int32_t FontPointSize(const FontSpec& font, int pixelsPerInch) {
  // The height counts as pixels whatever its sign: -16 at 96 pixels per inch gives 16 × 72 / 96 =
  // 12 points.
  const double pixels = font.height < 0 ? -double(font.height) : double(font.height);
  return static_cast<int32_t>(std::lround(pixels * 72.0 / pixelsPerInch));
}

FontSpec CodeFont(const FontSpec& defaultFont, int32_t defaultSize, const FormatState& state) {
  // The style flags are then overwritten from the state, whatever the default font had.
  FontSpec font = state.size == defaultSize ? defaultFont
                                            : FontSpec::FromPointSize(defaultFont.face, state.size);
  if (state.fixedPitch) font.face = kFixedPitchFace;
  font.bold = state.bold;
  font.italic = state.italic;
  font.underline = state.underline;
  font.strikeOut = state.strikeOut;
  return font;
}

}  // namespace folvane
