/*
 * Tests the packer's helpers: the kind of an archive entry from its name, a FLIC's frame size from
 * its header, a TrueType face name from its naming table, face names turned into plain entry
 * names, and names escaped for listing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/entry_names.h"
#include "tools/flic_size.h"
#include "tools/font_face_name.h"
#include "tools/pack.h"

namespace folvane {
namespace {

TEST(Pack, KindsByName) {
  // Extensions are matched without regard to case, and a name with no extension, such as README,
  // gets the same kind as a text file.
  const std::pair<const char*, int> cases[] = {
      {"runtime.pub", 0}, {"INTRO.V", 1},  {"notes.txt", 1}, {"logo.pcx", 2},
      {"Logo.PNG", 2},    {"a.jpeg", 2},   {"c.cur", 2},     {"ding.wav", 3},
      {"clip.avi", 3},    {"song.mid", 3}, {"walk.car", 4},  {"face.ttf", 5},
      {"x.dll", 7},       {"README", 1},   {"anim.flc", 2},  {"ANIM.FLI", 2},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(EntryKindForName(name), kind) << name;
}

TEST(Pack, FlicSizeFromItsHeader) {
  // The magic goes at byte 4 low byte first, the width 64 + 1 * 256 = 320 at byte 8 and the height
  // 200 at byte 10.
  auto header = [](uint16_t magic, size_t size) {
    std::vector<uint8_t> data(size, 0);
    const uint8_t fields[] = {0, 0, 0, 0, uint8_t(magic), uint8_t(magic >> 8), 0, 0, 64, 1, 200, 0};
    std::copy(std::begin(fields), std::end(fields), data.begin());
    return data;
  };
  // Only magics 0xAF11 and 0xAF12 are known, and a 127-byte buffer is refused; a refused header
  // must also set width and height from 7 to 0.
  const struct {
    uint16_t magic;
    size_t size;
    bool known;
  } cases[] = {{0xAF11, 128, true},
               {0xAF12, 4000, true},
               {0xAF12, 127, false},
               {0xAF13, 128, false},
               {0x11AF, 128, false}};
  for (const auto& c : cases) {
    uint32_t width = 7, height = 7;
    EXPECT_EQ(FlicFrameSize(header(c.magic, c.size), width, height), c.known) << c.magic;
    EXPECT_EQ(width, c.known ? 320u : 0u);
    EXPECT_EQ(height, c.known ? 200u : 0u);
  }
}

TEST(Pack, FontFaceNameFromTheNamingTable) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                   std::ios::binary);
  // The test is skipped, not failed, on machines without that font.
  if (!in) GTEST_SKIP() << "fonts-liberation2 is not installed";
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(FontFaceName(data), "Liberation Sans");
}

TEST(Pack, FontFaceNameOfDamagedDataIsEmpty) {
  // The header claims 50 tables but holds only one tag; padding it with 0xFF records and passing
  // no data at all must both give an empty name too.
  std::vector<uint8_t> data = {0, 1, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 'n', 'a', 'm', 'e'};
  EXPECT_EQ(FontFaceName(data), "");
  data.resize(12 + 16 * 50, 0xFF);
  EXPECT_EQ(FontFaceName(data), "");
  EXPECT_EQ(FontFaceName({}), "");
}

TEST(Pack, FaceNamesBecomePlainEntryNames) {
  // Path parts, separators, control characters and the surrounding spaces and dots are dropped, so
  // ".." and "\x01\x7F" become empty names.
  const std::pair<const char*, const char*> cases[] = {
      {"Liberation Sans", "Liberation Sans"},
      {"../evil\nname", "evilname"},
      {"C:\\Windows\\Fonts", "CWindowsFonts"},
      {" .hidden ", "hidden"},
      {"..", ""},
      {"\x01\x7F", ""},
  };
  for (const auto& [face, clean] : cases) EXPECT_EQ(CleanFaceName(face), clean) << face;
}

TEST(Pack, ListedNamesShowControlCharactersEscaped) {
  // Control bytes are written as \x and two upper-case hex digits; a byte above 0x7F is read as
  // Windows-1252 and written as UTF-8.
  EXPECT_EQ(EscapedName("A\nB\x7F"), "A\\x0AB\\x7F");
  EXPECT_EQ(EscapedName("CAF\xC9.TXT"), "CAF\xC3\x89.TXT");  // Windows-1252 shown as UTF-8
}

}  // namespace
}  // namespace folvane
