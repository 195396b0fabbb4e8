// What the reader skips is reported once per cause, with the first line that had it; what is
// loaded stays the same.
#include <gtest/gtest.h>

#include "load_text.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::WithArgs;

// The single warning a case expects: line is the first line with the cause, counting from 1, and
// count is how many lines had it.
struct WarningCase {
  const char* name;
  std::string text;
  LoadWarningKind kind;
  int line;
  int count;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
  *os << c.name;
}

const WarningCase kCases[] = {
    {"garbage line", "NewPage=A\r\n#!%junk\r\nObjectType=5\r\n", LoadWarningKind::NotAKey, 2, 1},
    {"garbage lines counted", "NewPage=A\r\nfoo\r\nbar\r\nbaz\r\n", LoadWarningKind::NotAKey, 2, 3},
    {"page key before a page", "PageColor=255\r\nNewPage=A\r\n",
     LoadWarningKind::PageKeyOutsidePage, 1, 1},
    {"object key before an object", "NewPage=A\r\nX1=5\r\n",
     LoadWarningKind::ObjectKeyWithoutObject, 2, 1},
    {"text on a rectangle", "NewPage=A\r\nObjectType=5\r\nText=Hi\r\n",
     LoadWarningKind::KeyNotForObjectType, 3, 1},
    {"unknown object type", "NewPage=A\r\nObjectType=9\r\n", LoadWarningKind::UnknownObjectType, 2,
     1},
    {"linux line ends", "Title=T\nNewPage=A\nObjectType=5\n", LoadWarningKind::BareLineFeeds, 1, 1},
    {"nul byte", std::string("NewPage=A\r\nObjectType=5\r\nX1=\0\r\nObjectType=6\r\n", 42),
     LoadWarningKind::NulByte, 3, 1},
};

class LoadWarningReport : public ::testing::TestWithParam<WarningCase> {};

TEST_P(LoadWarningReport, NamesTheFirstLineOfEachCause) {
  const WarningCase& c = GetParam();
  LoadWarnings warnings;
  LoadOptions options;
  options.Warnings = &warnings;
  testing_model::Loaded l = Load(c.text, options);
  // Exactly one warning is expected per case; on failure the first formatted line shows what was
  // reported instead.
  ASSERT_EQ(warnings.List().size(), 1u) << warnings.Lines("RUNTIME.PUB")[0];
  const LoadWarning& w = warnings.List()[0];
  EXPECT_EQ(w.Kind, c.kind);
  EXPECT_EQ(w.Line, c.line);
  EXPECT_EQ(w.Count, c.count);
  // The same text loads the same without a collector.
  testing_model::Loaded quiet = Load(c.text);
  EXPECT_EQ(quiet.Error, l.Error);
  EXPECT_EQ(quiet.Pub->ObjectCount, l.Pub->ObjectCount);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadWarningReport, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) {
                           return testing::NameOfCase(kCases, info.index,
                                                      [](const WarningCase& c) { return c.name; });
                         });

// A page named A exists for the /KA switch, and the master page key, a text object and its keys
// are all valid, so nothing is reported.
TEST(LoadWarningReport, ACleanFileHasNone) {
  LoadWarnings warnings;
  LoadOptions options = WithArgs({"/KA"});
  options.Warnings = &warnings;
  Load("Title=T\r\nMasterPage\r\nPageColor=1\r\nNewPage=A\r\nObjectType=8\r\nText=Hi\r\nX1=1\r\n",
       options);
  EXPECT_TRUE(warnings.List().empty());
}

// /K names a start page; no page is called 'nowhere', so StartPage falls back to the first page
// and the warning quotes the name upper-cased.
TEST(LoadWarningReport, AMissingStartPageIsNamedAndTheFirstPageStarts) {
  LoadWarnings warnings;
  LoadOptions options = WithArgs({"/Knowhere"});
  options.Warnings = &warnings;
  testing_model::Loaded l = Load("NewPage=A\r\nNewPage=B\r\n", options);
  EXPECT_EQ(l.Pub->StartPage, &l.Page(0));
  ASSERT_TRUE(warnings.Has(LoadWarningKind::StartPageMissing));
  EXPECT_EQ(warnings.Lines("RUNTIME.PUB")[0],
            "RUNTIME.PUB: the publication has no page \"NOWHERE\" (switch /K); it starts at its "
            "first page");
}

TEST(LoadWarningReport, LinesSayHowManyMoreHadTheCause) {
  LoadWarnings warnings;
  warnings.Add(LoadWarningKind::NotAKey, 7, "x");
  warnings.Add(LoadWarningKind::NotAKey, 9, "y");
  warnings.Add(LoadWarningKind::NotAKey, 12, "z");
  EXPECT_EQ(warnings.Lines("F")[0], "F line 7: x (2 more lines like it)");
}

}  // namespace
}  // namespace folvane
