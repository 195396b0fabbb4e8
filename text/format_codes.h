// The codes of formatted text: a caret '^' and one letter, some letters with a number. Shared by
// the layout and the drawing of formatted text, so both read a line the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas_types.h"

namespace folvane {

struct FormatCode {
  // The code's letter; 0 when the caret is the last character of the line (an ordinary caret).
  // "^^" gives '^' (a literal caret).
  char letter = 0;
  bool hasNumber = false;  // at least one digit or '-' followed a letter that takes a number
  int32_t number = 0;      // 0 when the number's text does not convert
  size_t end = 0;          // where the code ends (after its number and a closing '~')
};

// Whether the letter takes a number: A a C F G O P S s T t.
bool CodeTakesNumber(char letter);
// Whether the letter is a code at all (the others are skipped with their caret).
bool IsKnownCode(char letter);
// Reads the code whose letter is at position (just after the '^') of line.
FormatCode ScanCode(std::string_view line, size_t position);

// Twips (1/1440 inch) in pixels at pixelsPerInch, halves rounded to the even neighbour.
int64_t TwipsToPixels(int64_t twips, int pixelsPerInch);

// The colour of a "^P" number: 0-15 from the 16-colour table, larger numbers are colour
// references (0x00BBGGRR). Negative numbers have no colour here: they give black.
ColorRef CodeColour(int32_t number);

// The state codes re-establish at the start of a continuation line what was in force at the end
// of the previous one. Written in this order.
struct FormatState {
  int32_t indentTwips = 0;
  int64_t indentPixels = 0;
  bool bold = false, underline = false, italic = false, strikeOut = false;
  bool fixedPitch = false;
  bool centre = false, right = false, reverse = false;
  bool colourOn = false;
  int32_t colour = 0;
  int32_t size = 0;  // points
  bool inLinkLabel = false;
};
void AppendStateCodes(const FormatState& state, int32_t defaultSize, std::string& out);

// The face that fixed pitch selects.
constexpr const char* kFixedPitchFace = "Courier New";
// Font sizes beyond this many points are taken as this size (as texts on pages).
constexpr int32_t kMaxFontPoints = 1500;

// Applies a code that changes the font (B b I i U u X x F f) to state; false for any other code.
bool ApplyFontCode(const FormatCode& code, int32_t defaultSize, FormatState& state);
// The size in points of a font, the default size of the codes.
int32_t FontPointSize(const FontSpec& font, int pixelsPerInch);
// The font the state's size, pitch and style select. The default size keeps the default font's
// own height; other sizes are made by point size, so that measuring and drawing use one font.
FontSpec CodeFont(const FontSpec& defaultFont, int32_t defaultSize, const FormatState& state);

}  // namespace folvane
