// Page palettes: every page starts with the palette buffer, which PagePalette changes.
#include <gtest/gtest.h>

#include "load_text.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::Loaded;

LoadOptions Initial() {
  LoadOptions options;
  for (int i = 0; i < 256; ++i)
    options.InitialPalette[i] = {static_cast<uint8_t>(i), 1, 2, 0};  // flags are forced to 4
  return options;
}

void ExpectEntry(const Page_Rec& page, int i, int r, int g, int b) {
  const PaletteEntry& e = page.Palette[i];
  EXPECT_EQ(e.Red, r) << page.Name << " entry " << i;
  EXPECT_EQ(e.Green, g) << page.Name << " entry " << i;
  EXPECT_EQ(e.Blue, b) << page.Name << " entry " << i;
  EXPECT_EQ(e.Flags, 4) << page.Name << " entry " << i;
}

TEST(PagePalette, PagesStartWithTheInitialPalette) {
  Loaded l = Load("PagePalette=255 \r\nNewPage=A\r\n", Initial());  // no page yet: ignored
  ASSERT_EQ(l.Error, 0);
  ExpectEntry(l.Page(0), 0, 0, 1, 2);
  ExpectEntry(l.Page(0), 200, 200, 1, 2);
}

TEST(PagePalette, AColourCountsOnlyWithASpaceAfterIt) {
  Loaded l = Load(
      "NewPage=Before\r\nNewPage=Spaced\r\nPagePalette=255 65280 \r\nNewPage=Later\r\n"
      "NewPage=Unspaced\r\nPagePalette=255 65280\r\nNewPage=Empty\r\nPagePalette=\r\n",
      Initial());
  ASSERT_EQ(l.Error, 0);
  ExpectEntry(l.Page(0), 0, 0, 1, 2);  // earlier pages keep their palette
  ExpectEntry(l.Page(1), 0, 255, 0, 0);
  ExpectEntry(l.Page(1), 1, 0, 255, 0);
  ExpectEntry(l.Page(1), 2, 0, 0, 0);
  ExpectEntry(l.Page(1), 255, 0, 0, 0);
  ExpectEntry(l.Page(2), 1, 0, 255, 0);  // later pages start with the new colours
  ExpectEntry(l.Page(3), 0, 255, 0, 0);
  ExpectEntry(l.Page(3), 1, 0, 0, 0);
  ExpectEntry(l.Page(4), 0, 255, 0, 0);  // an empty value copies the buffer
  ExpectEntry(l.Page(4), 1, 0, 0, 0);
}

TEST(PagePalette, ColoursAreWholeNumbersAndTheirRgbBytes) {
  Loaded l =
      Load("MasterPage\r\nPagePalette=$030201 abc 16777215 -1 12x  5 \r\nNewPage=A\r\n", Initial());
  ASSERT_EQ(l.Error, 0);
  ExpectEntry(l.Pub->MasterPage, 0, 1, 2, 3);
  ExpectEntry(l.Page(0), 0, 1, 2, 3);  // the master page's palette carries on too
  ExpectEntry(l.Page(0), 1, 0, 0, 0);
  ExpectEntry(l.Page(0), 2, 255, 255, 255);
  ExpectEntry(l.Page(0), 3, 255, 255, 255);
  ExpectEntry(l.Page(0), 4, 0, 0, 0);
  ExpectEntry(l.Page(0), 5, 0, 0, 0);  // the empty text between two spaces
  ExpectEntry(l.Page(0), 6, 5, 0, 0);
}

}  // namespace
}  // namespace folvane
