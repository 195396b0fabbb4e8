// Text helpers for publication texts, which are Windows-1252 bytes held in std::string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace folvane {

// Upper-casing as Windows does it for code page 1252 (letters with accents included).
char UpperAnsiChar(char c);
std::string UpperAnsi(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Conversions at the edge: fonts, dialogs, the trace and host file names use UTF-8.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);  // characters outside the code page become '?'

std::string RemoveSpaces(std::string_view text);
std::string TrimSpaces(std::string_view text);  // leading and trailing spaces removed
// Every space removed, then read as a whole decimal integer (optional sign); 0 when that fails.
int32_t StrToIntLoose(std::string_view text);
// The decimal digits of n padded on the left with '0' to width characters.
std::string ZeroPad(int64_t n, int width);

}  // namespace folvane
