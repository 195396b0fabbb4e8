// Parameters are cut into arguments by the rules Windows programs cut their command lines by.
#include <gtest/gtest.h>

#include "store/command_line.h"

namespace folvane {
namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> args;
};

TEST(CommandLine, SplitsAsWindowsProgramsDo) {
  const SplitCase cases[] = {
      // Spaces and tabs separate, runs of them count once, none at either end.
      {"", {}},
      {"   \t ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"  a   b  ", {"a", "b"}},
      // Quotes group and are dropped, also in the middle of a word; "" is an empty argument.
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"a b"y)", {"xa by"}},
      {R"(a "" b)", {"a", "", "b"}},
      {R"("unclosed text)", {"unclosed text"}},
      {R"("a""b")", {"a\"b"}},  // a doubled quote inside quotes is one quote
      // Backslashes are literal unless they come before a quote.
      {R"(c:\dir\file.txt)", {"c:\\dir\\file.txt"}},
      {R"("c:\my dir\\" x)", {"c:\\my dir\\", "x"}},  // 2n: n backslashes, the quote closes
      {R"(a\"b)", {"a\"b"}},                          // 2n+1: a literal quote
      {R"(a\\\"b)", {"a\\\"b"}},
      {R"("a\\\\" b)", {"a\\\\", "b"}},
      {R"(trailing\)", {"trailing\\"}},
      // Shell characters are plain text: nothing here is ever read by a shell.
      {R"(x; rm -rf ~ $(id) `id` | > "c:\list.txt")",
       {"x;", "rm", "-rf", "~", "$(id)", "`id`", "|", ">", "c:\\list.txt"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.args) << c.text;
}

TEST(CommandLine, LongTextsSplitWhole) {
  const std::string word(10000, 'x');
  EXPECT_EQ(SplitCommandLine(word + " " + word), (std::vector<std::string>{word, word}));
  EXPECT_EQ(SplitCommandLine(std::string(10000, '"')),
            std::vector<std::string>{std::string(4999, '"')});
}

}  // namespace
}  // namespace folvane
