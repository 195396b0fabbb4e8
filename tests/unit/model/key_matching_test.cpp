// Key matching and value reading, through whole publication texts.
#include <gtest/gtest.h>

#include <functional>

#include "load_text.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::Loaded;

// Every case starts on a page; a case's own lines follow.
constexpr const char* kOnPage = "NewPage=Start\r\n";

// One integer check: lines follow kOnPage, and field reads the value back from the loaded
// publication, widened to int64_t so signed widths, unsigned colours and boolean flags all compare
// against one expected type.
struct IntCase {
  const char* lines;
  std::function<int64_t(Loaded&)> field;
  int64_t expected;
};

// The first object on the first page; Loaded::Object uses at(), so a case whose lines made no
// object fails with std::out_of_range instead of reading past the vector.
Object_Rec& Obj(Loaded& l) {
  return l.Object(0, 0);
}

// GoogleTest prints a parameter through PrintTo when a case fails; printing the lines avoids
// dumping the bytes of the std::function member.
void PrintTo(const IntCase& c, std::ostream* os) {
  *os << c.lines;
}

class IntegerValues : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerValues, AreReadFromTheMatchingCopy) {
  const IntCase& c = GetParam();
  // kOnPage comes first so page keys have a current page; an object key still needs an ObjectType
  // line among the case's own lines.
  Loaded l = Load(std::string(kOnPage) + c.lines);
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(c.field(l), c.expected) << c.lines;
}

auto Width = [](Loaded& l) -> int64_t { return l.Pub->Settings.PubWidth; };
auto AllowEsc = [](Loaded& l) -> int64_t { return l.Pub->Settings.AllowESC; };
auto LineColor = [](Loaded& l) -> int64_t { return Obj(l).LineColor; };
auto PageColor = [](Loaded& l) -> int64_t { return l.Page(0).PageColor; };

// Worked readings: '8 00' gives 800 because spaces are dropped, '12abc' stops at the first
// non-digit, '$' starts hex so '$1f' is 31, 4294967297 is 2^32 + 1 and wraps to 1, and -2147483647
// is stored as 0x80000001. Narrow fields keep only the low bits: LineStyle 258 (0x102) gives 2,
// FontStyle 21 (binary 10101) gives 5, Key 65601 (65536 + 65) gives 65, and ObjectType 258 gives
// type 2, an article.
const IntCase kIntCases[] = {
    IntCase{"ScreenWidth=800", Width, 800}, IntCase{"  screen width = 8 00 ", Width, 800},
    IntCase{"ScreenWidth=12abc", Width, 12}, IntCase{"ScreenWidth=abc", Width, 0},
    IntCase{"ScreenWidth=", Width, 0}, IntCase{"ScreenWidth=-5", Width, -5},
    IntCase{"ScreenWidth=$1f", Width, 31}, IntCase{"ScreenWidth=$", Width, 0},
    IntCase{"ScreenWidth=4294967297", Width, 1},  // wraps to 32 bits
    IntCase{"ScreenWidth=99999999999999999999", Width, 0x630FFFFF},
    IntCase{"allowesc = yes", AllowEsc, 1}, IntCase{"AllowESC=Yes", AllowEsc, 1},
    IntCase{"AllowESC=1", AllowEsc, 0}, IntCase{"AllowESC=", AllowEsc, 0},
    IntCase{"AllowESC=yesno", AllowEsc, 0}, IntCase{"  Page Color = 255", PageColor, 255},
    IntCase{"ObjectType=5\r\nLineColor=-2147483647", LineColor, 0x80000001u},
    IntCase{"ObjectType=5\r\nLineColor=38732627", LineColor, 0x024F0353u},
    IntCase{"ObjectType=5\r\nLineColor=$80000012", LineColor, 0x80000012u},
    IntCase{"ObjectType=5\r\nLineColor=-$1", LineColor, 0xFFFFFFFFu},
    IntCase{"ObjectType=5\r\nFillMode=1", [](Loaded& l) -> int64_t { return Obj(l).FillMode; }, 1},
    IntCase{"ObjectType=5\r\nFillMode=2", [](Loaded& l) -> int64_t { return Obj(l).FillMode; }, 0},
    IntCase{"ObjectType=5\r\nLineStyle=258", [](Loaded& l) -> int64_t { return Obj(l).LineStyle; },
            2},
    IntCase{"ObjectType=8\r\nFontStyle=21",
            [](Loaded& l) -> int64_t { return Obj(l).AsText()->FontStyle; }, 5},
    IntCase{"ObjectType=3\r\nKey=65601",
            [](Loaded& l) -> int64_t { return Obj(l).AsButton()->Key; }, 65},
    IntCase{"ObjectType=258", [](Loaded& l) -> int64_t { return Obj(l).AsArticle() != nullptr; },
            1},
    IntCase{"ObjectType=4", [](Loaded& l) -> int64_t { return Obj(l).FillPattern; }, 1},
    IntCase{"ObjectType=2", [](Loaded& l) -> int64_t { return Obj(l).AsArticle()->MaxLineHeight; },
            1},
    // "TEXT=" does not take a TextColor line, nor "FONT=" a FontSize line.
    IntCase{"ObjectType=8\r\nTextColor=7",
            [](Loaded& l) -> int64_t { return Obj(l).AsText()->Text.size(); }, 0},
    IntCase{"ObjectType=8\r\nFontSize=12",
            [](Loaded& l) -> int64_t { return Obj(l).AsText()->FontSize; }, 12}};

INSTANTIATE_TEST_SUITE_P(Table, IntegerValues, ::testing::ValuesIn(kIntCases),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                           return testing::NameOfCase(kIntCases, info.index,
                                                      [](const IntCase& c) { return c.lines; });
                         });

// One text check, like IntCase but with the value read back as a std::string.
struct TextCase {
  const char* lines;
  std::function<std::string(Loaded&)> field;
  const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.lines;
}

class TextValues : public ::testing::TestWithParam<TextCase> {};

// The value is everything after the first '=' with its spaces kept, while spaces in the key are
// dropped: 'l_ok = Fine' yields ' Fine' and 'TI TLE=a = b ' yields 'a = b '.
TEST_P(TextValues, KeepTheLineAfterItsFirstEquals) {
  const TextCase& c = GetParam();
  Loaded l = Load(std::string(kOnPage) + c.lines);
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(c.field(l), c.expected) << c.lines;
}

auto Title = [](Loaded& l) { return l.Pub->Settings.Title; };
// Builds a reader for one interface text, capturing the element by value so each table entry keeps
// its own.
auto Lang = [](LanguageElement e) { return [e](Loaded& l) { return l.Pub->Text(e); }; };

// A line without '=' gives an empty value ('Title', 'NewPage'), yet 'NewPage' still adds a page,
// here the second one after kOnPage's. Quotes and later '=' signs in a value are kept as read.
const TextCase kTextCases[] = {
    TextCase{"Title= My Pub", Title, " My Pub"}, TextCase{"TI TLE=a = b ", Title, "a = b "},
    TextCase{"Title", Title, ""}, TextCase{"L_OK=Okay", Lang(L_OK), "Okay"},
    TextCase{"l_ok = Fine", Lang(L_OK), " Fine"}, TextCase{"L_NO=Nein", Lang(L_NO), "Nein"},
    TextCase{"L_INSTSUBTITLE=Sub|Title", Lang(L_INSTSUBTITLE), "Sub|Title"},
    TextCase{"NewPage", [](Loaded& l) { return l.Page(1).Name; }, ""},
    TextCase{"New Page = Two", [](Loaded& l) { return l.Page(1).Name; }, " Two"},
    TextCase{"ObjectType=3\r\nAction=GotoPage \"A=B\"",
             [](Loaded& l) { return Obj(l).AsButton()->Action; }, "GotoPage \"A=B\""},
    TextCase{"ObjectType=4\r\nFileName=Logo.pcx",
             [](Loaded& l) { return Obj(l).AsPicture()->FileName; }, "Logo.pcx"},
    TextCase{"ObjectType=2\r\nFont=Times New Roman",
             [](Loaded& l) { return Obj(l).AsArticle()->Font; }, "Times New Roman"},
    // Keys for other object types change nothing.
    TextCase{"ObjectType=3\r\nFileName=x.bmp\r\nText=Go",
             [](Loaded& l) { return Obj(l).AsButton()->Text; }, "Go"},
    TextCase{"ObjectType=2\r\nText=x", [](Loaded& l) { return Obj(l).AsArticle()->FileName; }, ""}};

INSTANTIATE_TEST_SUITE_P(Table, TextValues, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           return testing::NameOfCase(kTextCases, info.index,
                                                      [](const TextCase& c) { return c.lines; });
                         });

// After the first ObjectType every line is skipped: known but unused keys, group markers, an
// unknown key, an empty line, a bare '=' and a line of spaces. Only the two ObjectType lines add
// objects, and 'Language=DE' fills no interface text.
TEST(KeyMatching, IgnoredKeysAndUnknownLinesChangeNothing) {
  Loaded l = Load(
      "NewPage=A\r\nObjectType=5\r\nPal=1 2 3\r\nFadeIn=yes\r\nLanguage=DE\r\nGroupBegin\r\n"
      "GroupEnd\r\nUnknownKey=5\r\n\r\n=\r\n   \r\nObjectType=5\r\n");
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(l.Page(0).Objects.size(), 2u);  // the group markers add nothing
  EXPECT_EQ(l.Pub->Settings.Language[L_OK], "");
}

// Text=Hi on a rectangle (type 5) leaves its type data empty; type 9 still becomes an object that
// takes the common key X1 but has no type data, so Font=Arial has nowhere to go.
TEST(KeyMatching, TextAfterAShapeIsIgnoredAndUnknownTypesAreKept) {
  Loaded l = Load("NewPage=A\r\nObjectType=5\r\nText=Hi\r\nObjectType=9\r\nX1=5\r\nFont=Arial\r\n");
  ASSERT_EQ(l.Error, 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(l.Object(0, 0).Data));
  EXPECT_EQ(l.Object(0, 1).Type, 9);
  EXPECT_EQ(l.Object(0, 1).X1, 5);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(l.Object(0, 1).Data));
}

// Three buttons: InitState read before Style=2 is kept as InitState but leaves State 0; after
// Style=3 it sets State to 1; after Style=1 State stays 0.
TEST(KeyMatching, InitStateTakesTheStateOnlyFromAStyleReadBefore) {
  Loaded l = Load(
      "NewPage=A\r\n"
      "ObjectType=3\r\nInitState=1\r\nStyle=2\r\n"
      "ObjectType=3\r\nStyle=3\r\nInitState=1\r\n"
      "ObjectType=3\r\nStyle=1\r\nInitState=1\r\n");
  ASSERT_EQ(l.Error, 0);
  const Button_Rec* late = l.Object(0, 0).AsButton();
  EXPECT_EQ(late->InitState, 1);
  EXPECT_EQ(late->State, 0);
  EXPECT_EQ(l.Object(0, 1).AsButton()->State, 1);
  EXPECT_EQ(l.Object(0, 2).AsButton()->State, 0);
}

}  // namespace
}  // namespace folvane
