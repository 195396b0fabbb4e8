/*
 * Tests the player's command line: how the run mode follows from the program's extension and first
 * argument, and how "--" options are taken out of the argument list wherever they stand.
 * Unrecognised arguments are left in order, and malformed options fail with a reason.
 */
#include <gtest/gtest.h>

#include "app/player_options.h"

namespace folvane {
namespace {

struct RunModeCase {
  const char* program;
  std::vector<std::string> args;
  int mode;
};

// Only a .scr extension, in any case, selects screen-saver modes. There, no argument or a plain
// word gives 1, /c or -C:n gives 2, /s, -S or an unknown switch gives 3, /p gives 4 and /a gives
// 5. Every other program is 0, even when a directory name contains "scr".
TEST(RunMode, FromExtensionAndFirstArgument) {
  const RunModeCase cases[] = {
      {"/opt/pub/tour", {}, 0},
      {"/opt/pub/tour", {"/s"}, 0},
      {"/opt/pub/tour.exe", {"/c"}, 0},
      {"/opt/pub/tour.scr", {}, 1},
      {"/opt/pub/TOUR.SCR", {"x"}, 1},
      {"/opt/pub/tour.Scr", {"/s"}, 3},
      {"/opt/pub/tour.scr", {"-S"}, 3},
      {"/opt/pub/tour.scr", {"/x"}, 3},
      {"/opt/pub/tour.scr", {"/c"}, 2},
      {"/opt/pub/tour.scr", {"-C:1234"}, 2},
      {"/opt/pub/tour.scr", {"/p", "1234"}, 4},
      {"/opt/pub/tour.scr", {"/P"}, 4},
      {"/opt/pub/tour.scr", {"/a", "99"}, 5},
      {"/opt/scr.d/tour", {"/s"}, 0},
  };
  for (const RunModeCase& c : cases)
    EXPECT_EQ(DecideRunMode(c.program, c.args), c.mode) << c.program << " " << c.args.size();
}

TEST(PlayerOptions, TakenOutWhereverTheyStand) {
  PlayerOptions o;
  std::string error;
  // Options are accepted both as "--trace=value" and with the value as the next argument. The
  // non-option arguments "/s", "pub.scr" and "/Kintro" stay in rest.
  ASSERT_TRUE(ParsePlayerOptions({"/s", "--headless", "pub.scr", "--screen", "800x600",
                                  "--trace=t.jsonl", "/Kintro", "--clock", "2026-03-01T15:07:09"},
                                 o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenWidth, 800);
  EXPECT_EQ(o.screenHeight, 600);
  EXPECT_EQ(o.traceFile, "t.jsonl");
  ASSERT_TRUE(o.clock.has_value());
  EXPECT_EQ(o.clock->Hour, 15);
  EXPECT_EQ(o.rest, (std::vector<std::string>{"/s", "pub.scr", "/Kintro"}));
}

TEST(PlayerOptions, MalformedOptionsAreRefusedWithAReason) {
  // Each is refused: a size with no height, a zero width, 30 February, a clock that is not a date,
  // a missing value, an unknown option and an empty value after "=".
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "800"}, {"--screen", "0x600"}, {"--clock", "2026-02-30T10:00:00"},
      {"--clock", "noon"}, {"--events"},          {"--frobnicate"},
      {"--trace="},
  };
  for (const auto& args : bad) {
    PlayerOptions o;
    std::string error;
    EXPECT_FALSE(ParsePlayerOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace folvane
