// Pages, objects and what the current page and object are while a file is read.
#include <gtest/gtest.h>

#include "load_text.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::Loaded;

// Keys before any page go nowhere, so page One's PageColor stays 0. The master page is number 0,
// named 'Master Page' and kept out of Pages, yet its object counts in ObjectCount (1 + 2 = 3).
// Type 7 is a line and type 8 a text.
TEST(PageStructure, PagesAreNumberedInFileOrderAndTheMasterPageStandsApart) {
  Loaded l = Load(
      "PageColor=5\r\nObjectType=5\r\nX1=3\r\n"  // no current page yet: ignored
      "MasterPage\r\nObjectType=6\r\nPageColor=9\r\n"
      "NewPage=One\r\nObjectType=7\r\nObjectType=8\r\nNewPage=Two\r\n");
  ASSERT_EQ(l.Error, 0);
  Publication& pub = *l.Pub;
  ASSERT_EQ(pub.Pages.size(), 2u);
  EXPECT_EQ(pub.MasterPage.Number, 0);
  EXPECT_EQ(pub.MasterPage.Name, "Master Page");
  EXPECT_EQ(pub.MasterPage.PageColor, 9u);
  ASSERT_EQ(pub.MasterPage.Objects.size(), 1u);
  EXPECT_EQ(l.Page(0).Number, 1);
  EXPECT_EQ(l.Page(1).Number, 2);
  EXPECT_EQ(l.Page(0).PageColor, 0u);
  ASSERT_EQ(l.Page(0).Objects.size(), 2u);
  EXPECT_EQ(l.Object(0, 0).Type, kTypeLine);
  EXPECT_EQ(l.Object(0, 1).Type, kTypeText);
  EXPECT_EQ(pub.ObjectCount, 3);
  EXPECT_EQ(pub.StartPage, &l.Page(0));
}

// The current object outlives NewPage and MasterPage until the next ObjectType: X1=7 after
// NewPage=B and Y1=8 after MasterPage both land on page A's rectangle, and page B gets no object.
TEST(PageStructure, AnObjectKeyAfterNewPageChangesThePreviousPagesLastObject) {
  Loaded l = Load(
      "NewPage=A\r\nObjectType=5\r\nX1=1\r\nNewPage=B\r\nX1=7\r\nMasterPage\r\nY1=8\r\n"
      "NewPage=C\r\nObjectType=5\r\n");
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(l.Object(0, 0).X1, 7);
  EXPECT_EQ(l.Object(0, 0).Y1, 8);
  EXPECT_EQ(l.Object(2, 0).X1, 0);
  EXPECT_TRUE(l.Page(1).Objects.empty());
}

// Two pages match 'intro' in any case and the first is returned; 'master page' finds the master
// page, and an empty name finds nothing.
TEST(PageStructure, FindPageComparesWithoutCaseAndTheFirstOfEqualNamesWins) {
  Loaded l = Load("NewPage=Intro\r\nNewPage=Other\r\nNewPage=INTRO\r\n");
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(l.Pub->FindPage("intro"), &l.Page(0));
  EXPECT_EQ(l.Pub->FindPage("OTHER"), &l.Page(1));
  EXPECT_EQ(l.Pub->FindPage("master page"), &l.Pub->MasterPage);
  EXPECT_EQ(l.Pub->FindPage("Missing"), nullptr);
  EXPECT_EQ(l.Pub->FindPage(""), nullptr);
}

std::string Repeat(const std::string& line, int n) {
  std::string text;
  text.reserve(line.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) text += line;
  return text;
}

// kMaxPages pages load; the next NewPage fails with 8, keeps the page count at the limit and stops
// reading, so Title=After is never set.
TEST(PageStructure, ThePageAfterTheLimitStopsLoadingWithError8) {
  Loaded full = Load(Repeat("NewPage=P\r\n", kMaxPages));
  EXPECT_EQ(full.Error, 0);
  EXPECT_EQ(full.Pub->Pages.size(), static_cast<size_t>(kMaxPages));

  Loaded over = Load(Repeat("NewPage=P\r\n", kMaxPages + 1) + "Title=After\r\n");
  EXPECT_EQ(over.Error, 8);
  EXPECT_EQ(over.Pub->Pages.size(), static_cast<size_t>(kMaxPages));
  EXPECT_EQ(over.Pub->Settings.Title, "");  // nothing after the failing line is read
}

// The master page's one object plus kMaxObjects - 1 page objects reach exactly kMaxObjects, so the
// ObjectType=8 line below is the first past the limit.
TEST(PageStructure, TheObjectAfterTheLimitStopsLoadingWithError8) {
  // The master page's objects count too.
  std::string objects =
      "MasterPage\r\nObjectType=5\r\nNewPage=A\r\n" + Repeat("ObjectType=5\r\n", kMaxObjects - 1);
  Loaded full = Load(objects);
  EXPECT_EQ(full.Error, 0);
  EXPECT_EQ(full.Pub->ObjectCount, kMaxObjects);

  Loaded over = Load(objects + "ObjectType=8\r\nAuthor=After\r\n");
  EXPECT_EQ(over.Error, 8);
  EXPECT_EQ(over.Pub->ObjectCount, kMaxObjects);
  EXPECT_EQ(over.Pub->Settings.Author, "");
}

TEST(PageStructure, FreePublicationRemovesEveryPageAndObject) {
  Loaded l = Load("MasterPage\r\nObjectType=3\r\nNewPage=A\r\nObjectType=2\r\nObjectType=4\r\n");
  ASSERT_EQ(l.Error, 0);
  l.Pub->FreePublication();
  EXPECT_EQ(l.Pub->ObjectCount, 0);
  EXPECT_TRUE(l.Pub->Pages.empty());
  EXPECT_TRUE(l.Pub->MasterPage.Objects.empty());
  EXPECT_EQ(l.Pub->StartPage, nullptr);
}

// 5000 bytes of (i * 7919) % 256 followed by a 100000-byte key ending in '='; no page comes of
// them, so the load ends with kErrNoPages.
TEST(PageStructure, GarbageLoadsWithoutPages) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  garbage += std::string(100000, 'X') + "=\r\n";
  Loaded l = Load(garbage);
  EXPECT_EQ(l.Error, kErrNoPages);
}

}  // namespace
}  // namespace folvane
