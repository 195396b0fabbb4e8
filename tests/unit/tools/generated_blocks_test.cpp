/*
 * Tests the helpers that find, replace, list and strip named blocks of a page, each lying between
 * a "<!-- generated: name -->" line and an "<!-- end generated -->" line.
 */
#include "tools/generated_blocks.h"

#include <gtest/gtest.h>

namespace folvane {
namespace {

struct BlockCase {
  const char* What;
  const char* Page;
  const char* Block;  // the text of block "t", or nullptr when it is not found
};

TEST(GeneratedBlocks, FindsTheLinesBetweenTheMarkers) {
  // A marker counts only as a line of its own, the name must match exactly, and a block with no
  // end marker is not found.
  const BlockCase cases[] = {
      {"a block between prose", "a\n<!-- generated: t -->\nx\ny\n<!-- end generated -->\nb\n",
       "x\ny\n"},
      {"an empty block", "<!-- generated: t -->\n<!-- end generated -->\n", ""},
      {"the second of two blocks",
       "<!-- generated: s -->\ns\n<!-- end generated -->\n<!-- generated: t -->\nt\n"
       "<!-- end generated -->\n",
       "t\n"},
      {"a marker inside a line is prose",
       "see `<!-- generated: t -->`\nx\n<!-- end generated -->\n", nullptr},
      {"no end marker", "<!-- generated: t -->\nx\n", nullptr},
      {"another name only", "<!-- generated: tt -->\nx\n<!-- end generated -->\n", nullptr},
  };
  for (const BlockCase& c : cases) {
    // Every case looks up block "t"; a null Block means the lookup must return nothing.
    const std::optional<std::string> text = GeneratedBlockText(c.Page, "t");
    if (c.Block)
      EXPECT_EQ(text, std::string(c.Block)) << c.What;
    else
      EXPECT_FALSE(text) << c.What;
  }
}

TEST(GeneratedBlocks, ReplacingKeepsTheMarkersAndTheProse) {
  std::string page =
      "a\n<!-- generated: s -->\nold s\n<!-- end generated -->\n"
      "b\n<!-- generated: t -->\nold t\n<!-- end generated -->\nc\n";
  // Only the lines between t's markers change; an unknown name returns false and leaves the page
  // alone.
  ASSERT_TRUE(ReplaceGeneratedBlock(page, "t", "new 1\nnew 2\n"));
  EXPECT_EQ(page,
            "a\n<!-- generated: s -->\nold s\n<!-- end generated -->\n"
            "b\n<!-- generated: t -->\nnew 1\nnew 2\n<!-- end generated -->\nc\n");
  EXPECT_FALSE(ReplaceGeneratedBlock(page, "u", "x\n"));
  EXPECT_EQ(GeneratedBlockNames(page), (std::vector<std::string>{"s", "t"}));
  // Stripping drops the markers and their contents, leaving only the prose lines a, b and c.
  EXPECT_EQ(WithoutGeneratedBlocks(page), "a\nb\nc\n");
}

}  // namespace
}  // namespace folvane
