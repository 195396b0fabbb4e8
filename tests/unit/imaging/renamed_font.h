// A TrueType font the system does not have: a system font file whose family name is rewritten in
// its 'name' table (same length, so no offset moves).
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace folvane::testing {

inline uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Replaces every occurrence of from by to (same length) in bytes[begin, end).
inline int ReplaceAll(std::vector<uint8_t>& bytes, size_t begin, size_t end,
                      const std::string& from, const std::string& to) {
  int count = 0;
  for (size_t i = begin; i + from.size() <= end; ++i) {
    if (std::equal(from.begin(), from.end(), bytes.begin() + static_cast<ptrdiff_t>(i))) {
      std::copy(to.begin(), to.end(), bytes.begin() + static_cast<ptrdiff_t>(i));
      ++count;
    }
  }
  return count;
}

inline std::string Utf16BigEndian(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back('\0');
    out.push_back(c);
  }
  return out;
}

// The font file at path with the family from renamed to to (both the same length), in the
// single-byte and the UTF-16 name records; empty when the file is missing or nothing was renamed.
inline std::vector<uint8_t> RenamedFont(const std::string& path, const std::string& from,
                                        const std::string& to) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || from.size() != to.size()) return {};
  const size_t tables = (size_t{bytes[4]} << 8) | bytes[5];
  for (size_t t = 0; t < tables && 12 + 16 * (t + 1) <= bytes.size(); ++t) {
    const size_t record = 12 + 16 * t;
    if (std::string(bytes.begin() + record, bytes.begin() + record + 4) != "name") continue;
    const size_t begin = ReadBigEndian32(bytes, record + 8);
    const size_t end = begin + ReadBigEndian32(bytes, record + 12);
    if (end > bytes.size()) return {};
    int renamed = ReplaceAll(bytes, begin, end, from, to) +
                  ReplaceAll(bytes, begin, end, Utf16BigEndian(from), Utf16BigEndian(to));
    return renamed > 0 ? bytes : std::vector<uint8_t>{};
  }
  return {};
}

}  // namespace folvane::testing
