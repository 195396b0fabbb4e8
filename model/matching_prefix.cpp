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

// The n (at most 8) bytes at p, zero-filled; never reads past them.
uint64_t LoadWord(const char* p, size_t n) {
  uint64_t x = 0;
  if (n == 8) {
    std::memcpy(&x, p, 8);
  } else {
    for (size_t i = 0; i < n; ++i)
      x |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  return x;
}

struct UpperTable {
  std::array<char, 256> Upper{};
  UpperTable() {
    for (int c = 0; c < 256; ++c) Upper[c] = UpperAnsiChar(static_cast<char>(c));
  }
};

}  // namespace

MatchingPrefix::MatchingPrefix(std::string_view line) {
  size_t pos = 0;
  size_t length = 0;
  // Whole words while the line is plain ASCII without spaces (only little-endian hosts, where
  // memory order matches the words' character order).
  if constexpr (std::endian::native == std::endian::little) {
    while (length < kMatchPrefixSize && pos < line.size()) {
      size_t n = std::min<size_t>(8, line.size() - pos);
      uint64_t x = LoadWord(line.data() + pos, n);
      uint64_t valid = LowBytes(n);
      if ((x & kHighBits & valid) || (BytesEqual(x, ' ') & valid)) break;  // the slow way
      uint64_t equals = BytesEqual(x, '=') & valid;
      size_t taken = equals ? static_cast<size_t>(std::countr_zero(equals)) / 8 + 1 : n;
      Words[length / 8] = UpperAscii(x) & LowBytes(taken);
      length += taken;
      pos += taken;
      if (equals) {
        EqualsPos = pos - 1;
        Length = length;
        LastChar = '=';
        return;
      }
    }
    if (pos == line.size() || length == kMatchPrefixSize) {
      Length = length;
      LastChar =
          length ? static_cast<char>(Words[(length - 1) / 8] >> (8 * ((length - 1) % 8))) : 0;
      return;
    }
  }

  // Character by character from here (length is a multiple of 8 on this way).
  static const UpperTable table;
  uint64_t word = 0;
  unsigned shift = 0;
  size_t full = length / 8;
  char last = full ? static_cast<char>(Words[full - 1] >> 56) : 0;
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
