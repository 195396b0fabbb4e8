// Button states at start and the model's text utilities.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "load_text.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::Loaded;

// InitObjectStates reports master page buttons first, then page buttons in order, and only bound
// ones: Style=1 with VarName gives its Text, Style=2 with InitState=1 gives 'Checked', and of the
// Style=3 pair named Pick only Blue, whose InitState is 1, is reported. Box reads InitState before
// Style and still ends with State 1, so the state is set here, not only by the loader. An unbound
// Style=1 button still takes its Text as Value; Style=0 takes none.
TEST(InitObjectStates, SetsButtonStatesAndBoundVariablesMasterPageFirst) {
  Loaded l = Load(
      "NewPage=A\r\n"
      "ObjectType=3\r\nStyle=1\r\nVarName=Name\r\nText=Bob\r\n"
      "ObjectType=3\r\nVarName=Box\r\nInitState=1\r\nStyle=2\r\n"
      "ObjectType=3\r\nStyle=3\r\nVarName=Pick\r\nText=Red\r\nInitState=0\r\n"
      "ObjectType=3\r\nStyle=3\r\nVarName=Pick\r\nText=Blue\r\nInitState=1\r\n"
      "ObjectType=3\r\nStyle=1\r\nText=Unbound\r\n"
      "ObjectType=3\r\nStyle=0\r\nVarName=Push\r\nText=Go\r\n"
      "MasterPage\r\nObjectType=3\r\nStyle=1\r\nVarName=Master\r\nText=M\r\n");
  ASSERT_EQ(l.Error, 0);
  std::vector<std::pair<std::string, std::string>> sets;
  InitObjectStates(*l.Pub,
                   [&](const std::string& n, const std::string& v) { sets.emplace_back(n, v); });
  EXPECT_EQ(sets, (std::vector<std::pair<std::string, std::string>>{
                      {"Master", "M"}, {"Name", "Bob"}, {"Box", "Checked"}, {"Pick", "Blue"}}));
  EXPECT_EQ(l.Object(0, 0).AsButton()->Value, "Bob");
  EXPECT_EQ(l.Object(0, 1).AsButton()->State, 1);
  EXPECT_EQ(l.Object(0, 2).AsButton()->State, 0);
  EXPECT_EQ(l.Object(0, 3).AsButton()->State, 1);
  EXPECT_EQ(l.Object(0, 4).AsButton()->Value, "Unbound");
  EXPECT_EQ(l.Object(0, 5).AsButton()->Value, "");
}

TEST(ModelText, ReplaceBarsWithBreaks) {
  EXPECT_EQ(ReplaceBarsWithBreaks("a|b||"), "a\rb\r\r");
  EXPECT_EQ(ReplaceBarsWithBreaks(""), "");
}

TEST(ModelText, ValueAfterEquals) {
  EXPECT_EQ(ValueAfterEquals("Key= a=b"), " a=b");
  EXPECT_EQ(ValueAfterEquals("Key="), "");
  EXPECT_EQ(ValueAfterEquals("Key"), "");
}

// Each word is found as a substring in any case; 'bol d' matches nothing, and all four words
// together give 15.
TEST(ModelText, ParseFontStyleFindsTheWordsAnywhere) {
  struct Case {
    const char* text;
    uint8_t style;
  } cases[] = {{"", 0},
               {"bold", kFontBold},
               {"Italic,Underline", kFontItalic | kFontUnderline},
               {"xxSTRIKEOUTxxboldxx", kFontStrikeOut | kFontBold},
               {"bol d", 0},
               {"BOLD ITALIC UNDERLINE STRIKEOUT", 15}};
  for (const Case& c : cases) EXPECT_EQ(ParseFontStyle(c.text), c.style) << c.text;
}

}  // namespace
}  // namespace folvane
