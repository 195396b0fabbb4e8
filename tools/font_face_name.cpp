/*
 * Finds the 'name' table through the font's table directory, then walks its records for family
 * names (id 1). It keeps the best one: a Windows Unicode record scores 3 for US English and 2
 * otherwise, and a Mac Roman record scores 1. Every read goes through helpers that give 0 past the
 * end of the data.
 */
#include "tools/font_face_name.h"

#include "store/ansi_text.h"

namespace folvane {

namespace {
uint32_t Be16(const std::vector<uint8_t>& d, size_t at) {
  // A read past the end gives 0, which the caller then takes as no tables, no name table or an
  // empty count.
  return at + 2 <= d.size() ? (uint32_t(d[at]) << 8) | d[at + 1] : 0;
}
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return at + 4 <= d.size() ? (Be16(d, at) << 16) | Be16(d, at + 2) : 0;
}
}  // namespace

std::string FontFaceName(const std::vector<uint8_t>& d) {
  uint32_t tables = Be16(d, 4);
  size_t nameTable = 0;
  for (uint32_t i = 0; i < tables; ++i) {
    // Directory records follow the 12-byte offset table at 16 bytes each, and the table's offset
    // sits at byte 8 of its record.
    size_t rec = 12 + size_t(i) * 16;
    if (rec + 16 > d.size()) return "";
    if (d[rec] == 'n' && d[rec + 1] == 'a' && d[rec + 2] == 'm' && d[rec + 3] == 'e') {
      nameTable = Be32(d, rec + 8);
      break;
    }
  }
  if (nameTable == 0 || nameTable + 6 > d.size()) return "";
  uint32_t count = Be16(d, nameTable + 2);
  size_t strings = nameTable + Be16(d, nameTable + 4);
  std::string best;
  int bestScore = -1;
  for (uint32_t i = 0; i < count; ++i) {
    size_t rec = nameTable + 6 + size_t(i) * 12;
    if (rec + 12 > d.size()) break;
    uint32_t platform = Be16(d, rec), encoding = Be16(d, rec + 2), language = Be16(d, rec + 4);
    uint32_t nameId = Be16(d, rec + 6), length = Be16(d, rec + 8), offset = Be16(d, rec + 10);
    if (nameId != 1 || strings + offset + length > d.size()) continue;
    std::string text;
    int score;
    if (platform == 3 && (encoding == 1 || encoding == 0)) {
      std::string utf8;
      // Each 16-bit unit is encoded as one, two or three UTF-8 bytes; with an odd length the last
      // byte is left out, as length 5 reads units at 0 and 2 only.
      for (uint32_t k = 0; k + 1 < length; k += 2) {
        uint32_t cp = Be16(d, strings + offset + k);
        if (cp < 0x80) {
          utf8 += char(cp);
        } else if (cp < 0x800) {
          utf8 += char(0xC0 | (cp >> 6));
          utf8 += char(0x80 | (cp & 0x3F));
        } else {
          utf8 += char(0xE0 | (cp >> 12));
          utf8 += char(0x80 | ((cp >> 6) & 0x3F));
          utf8 += char(0x80 | (cp & 0x3F));
        }
      }
      text = Utf8ToCp1252(utf8);
      score = language == 0x409 ? 3 : 2;
    } else if (platform == 1 && encoding == 0) {
      text.assign(d.begin() + long(strings + offset), d.begin() + long(strings + offset + length));
      // A Mac Roman record is copied byte for byte, with no conversion.
      score = 1;
    } else {
      continue;
    }
    // The strict comparison keeps the first record of the highest score, and empty strings never
    // win, so a lower-scoring record can still supply the name.
    if (score > bestScore && !text.empty()) {
      best = text;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace folvane
