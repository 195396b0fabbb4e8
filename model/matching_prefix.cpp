// Building the start of a line's matching copy. Every line of a publication file passes here,
// so the common case (ASCII, no spaces before the '=') takes eight characters at a time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "model/key_table.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// High bit set in the bytes of x that equal b (exact for the lowest such byte; a byte above it
// may be flagged too, so only "any" and "lowest" are asked).
constexpr uint64_t BytesEqual(uint64_t x, char b) {
  uint64_t v = x ^ (kOnes * static_cast<unsigned char>(b));
  return (v - kOnes) & ~v & kHighBits;
}

// Upper-cases the ASCII letters of a word that holds no byte above 0x7F.
constexpr uint64_t UpperAscii(uint64_t x) {
  uint64_t atLeastA = x + kOnes * (0x80 - 'a');
  uint64_t aboveZ = x + kOnes * (0x80 - 'z' - 1);
  return x ^ ((atLeastA & ~aboveZ & kHighBits) >> 2);
}

constexpr uint64_t LowBytes(size_t n) {
  return n >= 8 ? ~0ull : (1ull << (8 * n)) - 1;
}

uint64_t Load8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

uint64_t Load4(const char* p) {
  uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}

uint64_t Byte(const char* p, size_t i) {
  return static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
}

// The n (at most 8) bytes of line at pos, zero-filled; never reads past the line. A short word is
// put together from whole loads that overlap: bytes loaded one by one cost a branch each.
uint64_t LoadWord(std::string_view line, size_t pos, size_t n) {
  const char* p = line.data();
  if (n == 8) return Load8(p + pos);
  if (line.size() >= 8) return Load8(p + line.size() - 8) >> (8 * (8 - n));  // n ends the line
  p += pos;
  if (n >= 4) return Load4(p) | Load4(p + n - 4) << (8 * (n - 4));
  return n ? Byte(p, 0) | Byte(p, n / 2) | Byte(p, n - 1) : 0;
}

struct UpperTable {
  std::array<char, 256> Upper{};
  UpperTable() {
    for (int c = 0; c < 256; ++c) Upper[c] = UpperAnsiChar(static_cast<char>(c));
  }
};

}  // namespace

MatchingPrefix::MatchingPrefix(std::string_view line) {
  // Whole words while the line is plain ASCII without spaces (only little-endian hosts, where
  // memory order matches the words' character order).
  if constexpr (std::endian::native == std::endian::little) {
    constexpr size_t kSlowWay = std::string_view::npos;
    size_t length = 0;
    for (size_t pos = 0; pos < kMatchPrefixSize && pos < line.size(); pos += 8) {
      const size_t n = std::min<size_t>(8, line.size() - pos);
      const uint64_t x = LoadWord(line, pos, n);
      const uint64_t equals = BytesEqual(x, '=');  // the zero fill holds no '='
      // The word's bytes in the prefix: up to the first '=', else all it holds.
      const uint64_t taken = equals ? equals ^ (equals - 1) : LowBytes(n);
      if (((x & kHighBits) | BytesEqual(x, ' ')) & taken) {
        length = kSlowWay;
        break;
      }
      Words[pos / 8] = UpperAscii(x) & taken;
      length = pos + (equals ? static_cast<size_t>(std::countr_zero(equals)) / 8 + 1 : n);
      if (equals) {
        EqualsPos = length - 1;
        break;
      }
    }
    if (length != kSlowWay) {
      Length = length;
      LastChar =
          length ? static_cast<char>(Words[(length - 1) / 8] >> (8 * ((length - 1) % 8))) : 0;
      return;
    }
  }

  // Character by character, from the start: the words taken so far come out the same.
  size_t pos = 0;
  size_t length = 0;
  static const UpperTable table;
  uint64_t word = 0;
  unsigned shift = 0;
  size_t full = 0;
  char last = 0;
  for (; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == ' ') continue;
    last = table.Upper[static_cast<unsigned char>(c)];
    word |= static_cast<uint64_t>(static_cast<unsigned char>(last)) << shift;
    ++length;
    shift += 8;
    if (shift == 64) {
      Words[full++] = word;
      word = 0;
      shift = 0;
    }
    if (c == '=') {
      EqualsPos = pos;
      break;
    }
    if (length == kMatchPrefixSize) break;
  }
  if (full < 3) Words[full] = word;
  Length = length;
  LastChar = last;
}

}  // namespace folvane
