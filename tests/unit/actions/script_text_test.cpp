/*
 * Tests the text helpers that scripts are read with, then the command table. Lines split on bars
 * outside quotes; list items split on every bar; quoted arguments are taken from pairs of double
 * quotes; ScriptToInt reads numbers; FindCommand matches a line to a command by name or short
 * code.
 */
#include <gtest/gtest.h>

#include "actions/command_table.h"
#include "actions/script_text.h"

namespace folvane {
namespace {

// Empty segments and those starting with '.' get no number; lines count from 1, and 0, negatives
// or numbers past the end give "".
TEST(ScriptLines, NumbersSkipEmptyAndCommentSegments) {
  struct Case {
    const char* script;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"A|B", {"A", "B"}},
      {"A||B|", {"A", "B"}},
      {"A|.note|B", {"A", "B"}},             // a comment takes no number
      {"A| .note|B", {"A", " .note", "B"}},  // a leading blank makes it a numbered line
      {"AB \"Note\" \"one|two\"|GN", {"AB \"Note\" \"one|two\"", "GN"}},
      {"AB \"x|GN|GP", {"AB \"x|GN|GP"}},  // an unclosed quote keeps the rest together
      {"A\"|\"|B\"|\"C", {"A\"|\"", "B\"|\"C"}},
      {"|||", {}},
  };
  for (const Case& c : cases) {
    ScriptLines lines(c.script);
    ASSERT_EQ(lines.Count(), c.lines.size()) << c.script;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(lines.Line(static_cast<int64_t>(i + 1)), c.lines[i]) << c.script;
      // GetScriptLine must agree with ScriptLines for every line.
      EXPECT_EQ(GetScriptLine(c.script, static_cast<int64_t>(i + 1)), c.lines[i]);
    }
    EXPECT_EQ(lines.Line(0), "");
    EXPECT_EQ(lines.Line(-5), "");
    EXPECT_EQ(lines.Line(static_cast<int64_t>(c.lines.size()) + 1), "");
  }
}

// Items split on every bar, quotes included, and count from 1: "" holds one empty item, index 0 is
// false, and a trailing bar adds an empty last item.
TEST(ScriptLines, ListItemsIgnoreQuotes) {
  std::string item;
  EXPECT_TRUE(GetListItem("", 1, item));
  EXPECT_EQ(item, "");
  EXPECT_FALSE(GetListItem("", 2, item));
  EXPECT_TRUE(GetListItem("A||\"C|D\"", 3, item));
  EXPECT_EQ(item, "\"C");
  EXPECT_TRUE(GetListItem("A||C", 2, item));
  EXPECT_EQ(item, "");
  EXPECT_FALSE(GetListItem("A|B", 0, item));
  EXPECT_EQ(SplitListItems("Red|Green|"), (std::vector<std::string>{"Red", "Green", ""}));
  EXPECT_EQ(SplitListItems(""), (std::vector<std::string>{""}));
}

TEST(ScriptLines, QuotedArgumentsArePairsOfQuotes) {
  std::string arg;
  // Text between quote pairs is skipped and a lone opening quote counts for nothing, so the second
  // pair here is "NORMAL".
  EXPECT_TRUE(GetQuotedArg("PS\"x\"\"NORMAL\"", 2, arg));
  EXPECT_EQ(arg, "NORMAL");
  EXPECT_TRUE(GetQuotedArg("AB \"\" junk \"b\"", 1, arg));
  EXPECT_EQ(arg, "");
  EXPECT_FALSE(GetQuotedArg("AB \"a\" \"b", 2, arg));  // no closing quote: not counted
  EXPECT_FALSE(GetQuotedArg("AB \"a\"", 0, arg));

  EXPECT_EQ(ReadQuotedArgs("AB \"a\" \"b\" \"c").count, 2);
  EXPECT_EQ(ReadQuotedArgs("GN").count, 0);
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += " \"" + std::to_string(i) + "\"";
  QuotedArgs args = ReadQuotedArgs(nine);
  // The ninth argument is dropped, and args.arg is indexed from 0.
  EXPECT_EQ(args.count, 8);  // at most 8 are read
  EXPECT_EQ(args.arg[7], "8");
}

TEST(ScriptLines, NumberArguments) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Blanks anywhere are ignored, and $ marks hex after an optional sign. Hex wraps to 32 bits, so
  // $FFFFFFFF gives -1, while a decimal value out of range or any stray character gives 0.
  const Case cases[] = {
      {"12", 12},
      {" 1 2 ", 12},
      {"-7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"-$10", -16},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"$100000000", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 0},
      {"", 0},
      {"abc", 0},
      {"1.5", 0},
      {"-", 0},
      {"$", 0},
      {"12x", 0},
      {"--1", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptToInt(c.text), c.value) << c.text;
}

TEST(CommandTable, FindCommandByNameOrCode) {
  struct Case {
    const char* line;
    int command;
  };
  // Names and codes match in any case after leading blanks only, and the name may be followed by a
  // quote, a blank or a digit but not by a letter A to Z. Else, EndIf and EndWhile are not
  // commands here.
  const Case cases[] = {
      {"PS \"x\" \"normal\"", cmdPlaySoundFile},
      {"ps \"x\" \"normal\"", cmdPlaySoundFile},
      {"PlaySoundFile\"x\"", cmdPlaySoundFile},
      {"PS\"x\"\"NORMAL\"", cmdPlaySoundFile},
      {"   alertbox \"a\" \"b\"", cmdAlertBox},
      {"GotoPageX", cmdNone},  // a letter follows the name
      {"GotoPage2 \"x\"", cmdGotoPage},
      {"GotoFirstPage", cmdGotoFirstPage},
      {"GOTOLASTPAGE", cmdGotoLastPage},
      {"GotoLine \"3\"", cmdGotoLine},
      {"GE \"3\"", cmdGotoLine},
      {"Find \"all\"", cmdFind},
      {"FI \"all\"", cmdFind},
      {"FileLen \"a\" \"n\"", cmdFileLen},
      {"If", cmdIf},
      {"IfX", cmdNone},
      {"Else", cmdNone},
      {"EndIf", cmdNone},
      {"EndWhile", cmdNone},
      {"While \"1\" \"=\" \"1\"", cmdWhile},
      {"SetVar \"a\" \"1\"", cmdSetVar},
      {"SE \"a\" \"b\" \"c\"", cmdSearchStr},
      {"MenuEx \"1\"", cmdMenuEx},
      {"Menu \"1\"", cmdMenu},
      {"MN", cmdMenu},
      {":START", cmdNone},
      {"", cmdNone},
      {" ", cmdNone},
      {"X", cmdNone},
      {"\tAB", cmdNone},        // only blanks may lead
      {"Delay\xe9", cmdDelay},  // an accented letter is not A-Z
  };
  for (const Case& c : cases) EXPECT_EQ(FindCommand(c.line), c.command) << c.line;
}

TEST(CommandTable, EveryNameAndCodeFindsItsOwnEntry) {
  // Every table entry from 1 to kCommandCount must be found by its own name and by its own code,
  // so no earlier name or code can shadow it.
  for (int k = 1; k <= kCommandCount; ++k) {
    const CommandEntry& e = CommandAt(k);
    EXPECT_EQ(FindCommand(std::string(e.Name) + " \"x\""), k) << e.Name;
    EXPECT_EQ(FindCommand(std::string(e.Code)), k) << e.Code;
  }
}

}  // namespace
}  // namespace folvane
