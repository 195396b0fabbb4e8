// The authoring guide against the code: its generated tables are those the code gives, and its
// hand-written part has an example for every command and a word on every interface text. With
// FOLVANE_UPDATE_DOCS=1 the tables are rewritten instead of compared (scripts/update-docs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "actions/command_table.h"
#include "model/key_table.h"
#include "tools/authoring_tables.h"
#include "tools/generated_blocks.h"

namespace folvane {
namespace {

// FOLVANE_SOURCE_DIR points at the source tree, so the test reads and rewrites the checked-in
// guide, not a build copy.
const std::string kGuide = std::string(FOLVANE_SOURCE_DIR) + "/docs/authoring.md";

// A missing or unreadable file yields an empty string, which GeneratedTablesMatchTheCode reports
// first.
std::string ReadGuide() {
  std::ifstream in(kGuide, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where the guide's block and the code's text differ, both sides shown.
std::string FirstDifference(const std::string& guide, const std::string& code) {
  // Both sides are read line by line in step. A side that ends early is shown as a placeholder, so
  // a length difference is reported like any other line.
  std::istringstream a(guide), b(code);
  std::string lineA, lineB;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (!moreA) lineA = "(end of block)";
    if (!moreB) lineB = "(end of table)";
    if (lineA != lineB)
      return "line " + std::to_string(n) + " of the block\n  guide: " + lineA +
             "\n  code:  " + lineB;
  }
}

// Only exactly "1" turns on update mode. An unset variable or any other value means comparing.
bool UpdatingDocs() {
  const char* value = std::getenv("FOLVANE_UPDATE_DOCS");
  return value && std::string(value) == "1";
}

TEST(AuthoringGuide, GeneratedTablesMatchTheCode) {
  std::string guide = ReadGuide();
  ASSERT_FALSE(guide.empty()) << kGuide << " is missing or empty";
  const std::vector<GeneratedBlock> blocks = AuthoringGuideBlocks();
  // Each block marked in the guide must have a generator, so a stray marker fails instead of
  // keeping stale text.
  for (const std::string& name : GeneratedBlockNames(guide)) {
    bool known = false;
    for (const GeneratedBlock& b : blocks) known |= b.Name == name;
    EXPECT_TRUE(known) << "docs/authoring.md has a generated block \"" << name
                       << "\" that no code generates; remove its markers or add its generator to "
                          "tools/authoring_tables.cpp";
  }
  const std::string howToUpdate = "; run scripts/update-docs to rewrite it from the code";
  // Blocks are replaced in memory, and the whole guide is written once before returning. A missing
  // marker stops the test before that write, leaving the file untouched.
  if (UpdatingDocs()) {
    for (const GeneratedBlock& b : blocks)
      ASSERT_TRUE(ReplaceGeneratedBlock(guide, b.Name, b.Text))
          << "docs/authoring.md lacks the block \"<!-- generated: " << b.Name
          << " -->\" ... \"<!-- end generated -->\"; add the two marker lines where the table goes";
    std::ofstream(kGuide, std::ios::binary) << guide;
    return;
  }
  // A missing block is reported and the loop goes on, so one run lists every absent or differing
  // block.
  for (const GeneratedBlock& b : blocks) {
    const std::optional<std::string> text = GeneratedBlockText(guide, b.Name);
    if (!text) {
      ADD_FAILURE() << "docs/authoring.md lacks the generated block \"" << b.Name
                    << "\" (marker lines \"<!-- generated: " << b.Name
                    << " -->\" and \"<!-- end generated -->\")";
      continue;
    }
    // EXPECT_TRUE is used instead of EXPECT_EQ, so the message shows only the first differing line
    // rather than both whole blocks.
    EXPECT_TRUE(*text == b.Text) << "the generated block \"" << b.Name
                                 << "\" of docs/authoring.md differs from the code" << howToUpdate
                                 << "\n"
                                 << FirstDifference(*text, b.Text);
  }
}

// An example is a code span that starts with the command's name: `AlertBox "a" "b"`,
// `GotoNextPage`.
TEST(AuthoringGuide, EveryCommandHasAnExample) {
  // The generated tables are removed first, so a command's name in a table does not count as its
  // example.
  const std::string written = WithoutGeneratedBlocks(ReadGuide());
  // Commands are numbered from 1 through kCommandCount inclusive.
  for (int k = 1; k <= kCommandCount; ++k) {
    const std::string name = CommandAt(k).Name;
    // The name must be followed by a space or the closing backtick. A command whose name begins
    // another command's name is therefore not matched by the longer one's example.
    const bool found = written.find("`" + name + " ") != std::string::npos ||
                       written.find("`" + name + "`") != std::string::npos;
    EXPECT_TRUE(found) << "docs/authoring.md has no example of the command " << name
                       << " (a code span starting with `" << name << " outside the tables)";
  }
}

TEST(AuthoringGuide, EveryInterfaceTextIsDescribed) {
  const std::string written = WithoutGeneratedBlocks(ReadGuide());
  // Indices 0 to 29 are the interface texts checked. Each key text ends in '='.
  for (int e = 0; e < 30; ++e) {
    std::string key(LanguageKeyText(e));
    key.pop_back();  // its '='
    EXPECT_NE(written.find("`" + key + "`"), std::string::npos)
        << "docs/authoring.md does not describe the interface text " << key;
  }
}

}  // namespace
}  // namespace folvane
