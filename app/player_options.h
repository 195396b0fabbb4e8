// The player's own command-line options (those beginning with "--"), taken out of the command
// line wherever they stand, before the publication reads its switches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace folvane {

struct PlayerOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool mute = false;  // sounds and tones into a silent sink that keeps real time
  int screenWidth = 0, screenHeight = 0;  // 0: the real screen (headless: 1024 x 768)
  std::string eventsFile;
  std::string traceFile;
  std::string screenshotFile;
  // Runs every program start instead: CMD PROGRAM ARGUMENTS..., straight, without a shell.
  std::string launcher;
  std::optional<DateTime> clock;
  std::vector<std::string> rest;  // every other argument, in order
};

// Returns false with a message for a malformed option.
bool ParsePlayerOptions(const std::vector<std::string>& args, PlayerOptions& options,
                        std::string& error);

// The text of --help.
std::string HelpText();

// Run mode from the program file's name and its first argument:
// 0 ordinary, 1 ".SCR" without a recognised switch, 2 configure, 3 screen saver,
// 4 preview, 5 password change.
int DecideRunMode(const std::string& programPath, const std::vector<std::string>& switches);

}  // namespace folvane
