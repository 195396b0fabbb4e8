// Interface texts: the publication's own, or a plain English default where it has none.
#include <gtest/gtest.h>

#include "load_text.h"
#include "model/key_table.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing_model::Load;

struct TextCase {
  const char* lines;
  LanguageElement element;
  const char* shown;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.lines;
}

const TextCase kCases[] = {
    {"", L_OK, "OK"},
    {"", L_YES, "Yes"},
    {"", L_ERRORTITLE, "Error"},
    {"", L_PWORDPROMPT, "Password:"},
    {"", L_INSTSUBTITLE, ""},  // never shown: no default
    {"L_OK=Weiter\r\n", L_OK, "Weiter"},
    {"l_cancel=Abbrechen\r\n", L_CANCEL, "Abbrechen"},
    // A button needs a caption; other texts may be empty on purpose.
    {"L_OK=\r\n", L_OK, "OK"},
    {"L_CLOSE=\r\n", L_CLOSE, "Close"},
    {"L_PWORDMSG=\r\n", L_PWORDMSG, ""},
    {"L_ERRORTITLE=\r\n", L_ERRORTITLE, ""},
};

class InterfaceText : public ::testing::TestWithParam<TextCase> {};

TEST_P(InterfaceText, IsThePublicationsOwnOrTheDefault) {
  const TextCase& c = GetParam();
  testing_model::Loaded l = Load(std::string(c.lines) + "NewPage=A\r\n");
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(l.Pub->Text(c.element), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, InterfaceText, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           return testing::NameOfCase(kCases, info.index, [](const TextCase& c) {
                             return std::string(c.lines) + " " +
                                    std::string(LanguageKeyText(c.element));
                           });
                         });

}  // namespace
}  // namespace folvane
