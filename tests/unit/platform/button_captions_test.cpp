/*
 * Checks how a caption string splits on bars: empty input gives no captions, empty pieces before
 * or between bars stay, quotes stay literal, and one trailing bar adds nothing.
 */
#include "platform/button_captions.h"

#include <gtest/gtest.h>

namespace folvane {
namespace {

TEST(SplitButtonCaptions, SplitsOnBars) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitButtonCaptions(""), V{});
  EXPECT_EQ(SplitButtonCaptions("OK"), V{"OK"});
  EXPECT_EQ(SplitButtonCaptions("Red|Green|Blue"), (V{"Red", "Green", "Blue"}));
  EXPECT_EQ(SplitButtonCaptions("A||\"B\""), (V{"A", "", "\"B\""}));
  EXPECT_EQ(SplitButtonCaptions("|A"), (V{"", "A"}));
  EXPECT_EQ(SplitButtonCaptions("A|"), V{"A"});
  std::string many = "x";
  for (int i = 0; i < 70; ++i) many += "|x";
  // The string holds 71 captions, so only the cap can make the size equal kMaxQueryButtons.
  EXPECT_EQ(SplitButtonCaptions(many).size(), static_cast<size_t>(kMaxQueryButtons));
}

}  // namespace
}  // namespace folvane
