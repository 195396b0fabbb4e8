// Searching laid-out text and the pages of a publication for what a reader typed in Find.
#include "text/find_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/variables.h"
#include "store/archive.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

TEST(StripForSearch, KeepsWhatAReaderSees) {
  struct Case {
    const char* line;
    const char* plain;
  };
  const Case cases[] = {
      {"^Z015012Plain words   ", "Plain words   "},
      {"^z015012lower header", "lower header"},
      {"^C120~^BCentred^b and ^Iitalic^i", "Centred and italic"},
      {"^P4navy^p ^F12~big^f ^T8~tab ^A-20far ^S3wide", "navy big tab far wide"},
      {"^O360~indented ^otext", "indented text"},
      {"a ^Llabel=GotoPage \"x\"^l after", "a label after"},
      {"^Mhidden^manchor visible", "anchor visible"},
      {"caret ^^ and ^Q unknown", "caret ^ and ^Q unknown"},
      {"a caret at the end ^", "a caret at the end ^"},
      {"= outside a link stays", "= outside a link stays"},
  };
  for (const Case& c : cases) {
    SearchStripState state;
    EXPECT_EQ(StripForSearch(c.line, state), c.plain) << c.line;
  }
}

TEST(StripForSearch, LinkTargetsAndHiddenTextGoOnOverALineBreak) {
  SearchStripState state;
  EXPECT_EQ(StripForSearch("^Z015012see ^Lthe label=AlertBox \"a\"", state), "see the label");
  EXPECT_EQ(StripForSearch("^Z015012\"b\"^l then ^Mname", state), " then ");
  EXPECT_EQ(StripForSearch("^Z015012still hidden^m shown", state), " shown");
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::vector<std::string> kText = {
    "^Z015012The first line of a text   ",        // line 0
    "^Z020016^F14~with a phrase that runs     ",  // 1, padded as laid-out lines are
    "^Z015012over a break, and a ^Llabel=target word^l",
    "^Z015012^Manchor name^mthe phrase again ",
    "^Z015012last line                ",
};

TEST(SearchLaidOutText, FindsLineByLineAndGoesOnAfterTheMatchLine) {
  struct Case {
    const char* search;
    std::vector<int32_t> lines;  // the lineIndex of each match, in order
    std::vector<int> heights;
  };
  const Case cases[] = {
      {"FIRST LINE", {1}, {15}},
      {"PHRASE", {2, 4}, {20, 15}},
      // Over a line break the break is one space; the match belongs to the line it began in.
      {"RUNS OVER A BREAK", {2}, {15}},
      {"LABEL", {3}, {15}},
      // Link targets and anchor names are never found.
      {"TARGET WORD", {}, {}},
      {"ANCHOR NAME", {}, {}},
      {"^", {}, {}},
      {"^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^", {}, {}},
      {"MISSING", {}, {}},
  };
  for (const Case& c : cases) {
    TextSearchPosition position;
    std::vector<int32_t> lines;
    std::vector<int> heights;
    const std::string text = Lines(kText);
    for (int guard = 0; guard < 10; ++guard) {
      Reader_Rec reader;
      OpenMemoryReader(reader, text);
      if (!SearchLaidOutText(reader, c.search, position)) break;
      lines.push_back(position.lineIndex);
      heights.push_back(position.matchLineHeight);
    }
    EXPECT_EQ(lines, c.lines) << c.search;
    EXPECT_EQ(heights, c.heights) << c.search;
    EXPECT_EQ(position.lineIndex, 0) << c.search;
  }
}

// A publication in an archive: pages with text windows, buttons opening floating texts and text
// objects.
class FindSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/folvane_find_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ArchiveWriter writer;
    auto add = [&](const std::string& name, const std::string& text) {
      writer.Add(name, 0, std::vector<uint8_t>(text.begin(), text.end()));
    };
    add("ONE.TXT", Lines({"^Z015012nothing here   ", "^Z015012a needle in line 1"}));
    add("TWO.TXT", Lines({"^Z015012needle at the top", "^Z015012and another needle"}));
    add("HELP.TXT.V", "Some help with a needle inside.\r\nAnd more.\r\n");
    ASSERT_EQ(writer.WriteTo(folder_ + "/program"), 0);
    ASSERT_EQ(archive_.Open(folder_ + "/program"), 0);

    one_ = pub_.CreatePage("One");
    two_ = pub_.CreatePage("Two");
    three_ = pub_.CreatePage("Three");
    Window(*one_, "ONE.TXT");
    Object_Rec* shape = pub_.CreateObject(*two_, kTypeRectangle);
    ASSERT_NE(shape, nullptr);
    Window(*two_, "TWO.TXT");
    Object_Rec* button = pub_.CreateObject(*three_, kTypeButton);
    button->AsButton()->Action =
        R"(TextWindow "Gone" "-1" "-1" "300" "200" "missing.txt" "wordwrap"|SetVar "a" "1"|)"
        R"(TextWindow "Help" "-1" "-1" "300" "200" "help.txt" "wordwrap")";
    text_ = pub_.CreateObject(*three_, kTypeText);
    text_->AsText()->Text = "A needle|in a [Where]";
    SetVar("Where", "haystack");
  }
  void TearDown() override {
    archive_.Close();
    ClearVars();
    fs::remove_all(folder_);
  }
  void Window(Page_Rec& page, const std::string& file) {
    Object_Rec* window = pub_.CreateObject(page, kTypeArticle);
    window->AsArticle()->FileName = file;
  }
  // Every match of one search to its end, as "page:object:line" (line of text windows).
  std::vector<std::string> All(FindSearch& search, const std::string& text, Page_Rec* shown,
                               FindOutcome& end) {
    std::vector<std::string> found;
    FindMatch match;
    for (int guard = 0; guard < 20; ++guard) {
      end = search.Search(text, shown, match);
      if (end != FindOutcome::kFound) break;
      found.push_back(match.page->Name + ":" + std::to_string(match.objectNumber) + ":" +
                      std::to_string(match.line));
    }
    return found;
  }

  std::string folder_;
  Archive archive_;
  Publication pub_;
  Page_Rec *one_ = nullptr, *two_ = nullptr, *three_ = nullptr;
  Object_Rec* text_ = nullptr;
};

TEST_F(FindSearchTest, ScopesWalkTheirPagesAndEndWithTheNotFoundOutcome) {
  struct Case {
    const char* scope;
    const char* text;
    std::vector<std::string> found;
    FindOutcome end;
  };
  const Case cases[] = {
      // "ALL" starts at the first page whatever page is shown (Two here).
      {"all",
       "needle",
       {"One:1:1", "Two:2:0", "Two:2:1", "Three:2:0", "Three:3:0"},
       FindOutcome::kNotFound},
      {"", "needle", {"Two:2:0", "Two:2:1"}, FindOutcome::kNotFound},
      {"Current", "NEEDLE", {"Two:2:0", "Two:2:1"}, FindOutcome::kNotFound},
      {"Three|One", "needle", {"Three:2:0", "Three:3:0", "One:1:1"}, FindOutcome::kNotFound},
      // A listed name that is no page ends the search with its own outcome.
      {"One|Nowhere|Two", "needle", {"One:1:1"}, FindOutcome::kNoSuchPage},
      // Variables are substituted in text objects, and '|' is a space there. (On page Three the
      // button's first text is missing: skipped; its second counts as the next object.)
      {"Three", "needle in a haystack", {"Three:3:0"}, FindOutcome::kNotFound},
      {"all", "absent", {}, FindOutcome::kNotFound},
  };
  for (const Case& c : cases) {
    FindSearch search(pub_, &archive_, folder_);
    search.SetScope(c.scope);
    FindOutcome end{};
    EXPECT_EQ(All(search, c.text, two_, end), c.found) << c.scope << " " << c.text;
    EXPECT_EQ(end, c.end) << c.scope;
    EXPECT_FALSE(search.Underway());
    // After the end the next press starts again from the beginning.
    if (!c.found.empty()) {
      FindMatch match;
      ASSERT_EQ(search.Search(c.text, two_, match), FindOutcome::kFound);
      EXPECT_EQ(match.page->Name + ":" + std::to_string(match.objectNumber) + ":" +
                    std::to_string(match.line),
                c.found.front());
    }
  }
}

TEST_F(FindSearchTest, AButtonsTextIsLaidOutForTheSearchAndItsFileGoesWithTheSearch) {
  FindSearch search(pub_, &archive_, folder_);
  search.SetScope("Three");
  FindMatch match;
  ASSERT_EQ(search.Search("needle", two_, match), FindOutcome::kFound);
  EXPECT_EQ(match.kind, FindMatch::Kind::kButtonText);
  EXPECT_EQ(match.command.file, "help.txt");
  EXPECT_EQ(TextWindowKey(match.command), 300);
  EXPECT_EQ(match.line, 0);
  auto laidOut = [&] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder_))
      count += entry.path().extension() == ".$$$";
    return count;
  };
  EXPECT_EQ(laidOut(), 1);
  search.Reset();
  EXPECT_EQ(laidOut(), 0);
}

}  // namespace
}  // namespace folvane
