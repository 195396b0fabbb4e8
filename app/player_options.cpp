/*
 * Splits the command line into the player's "--" options and everything else, checks the sizes,
 * file names and clock values those options carry, and chooses the screen-saver run mode from the
 * program file's name and first switch. ParsePlayerOptions fills a PlayerOptions in one pass and
 * stops at the first malformed option with its message. The arguments it leaves in rest keep their
 * order as the publication's switches, which DecideRunMode then reads.
 */
#include "app/player_options.h"

#include <cstdio>

#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

namespace {
// Accepts exactly WIDTH, an x or X, and HEIGHT, each 1..32767; w and h change only on success.
// "1024x768" scans 3 fields and passes; "1024x768px" scans a fourth, the tail, and fails, as does
// "1024" with only 1.
bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, tail = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &tail) != 3) return false;
  if ((x != 'x' && x != 'X') || a < 1 || b < 1 || a > 32767 || b > 32767) return false;
  w = a;
  h = b;
  return true;
}
}  // namespace

bool ParsePlayerOptions(const std::vector<std::string>& args, PlayerOptions& options,
                        std::string& error) {
  // Options may stand anywhere and may repeat; a later one overwrites an earlier one's value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "--" and single-dash or slash switches such as "/S" or "-Kpage" belong to the
    // publication and are passed on untouched.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      options.rest.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    bool hasValue = false;
    // --name=value splits at the first '=', so the value may itself hold '=' or be empty.
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Without '=', the next argument is taken as the value whatever it looks like, even when it
    // begins with "--"; at the end of the list it is an error.
    auto takeValue = [&]() {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--mute") {
      options.mute = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--screen") {
      if (!takeValue()) return false;
      if (!ParseSize(value, options.screenWidth, options.screenHeight)) {
        error = "--screen expects WIDTHxHEIGHT, for example 1024x768, not '" + value + "'";
        return false;
      }
    } else if (name == "--events" || name == "--trace" || name == "--screenshot" ||
               name == "--launcher") {
      if (!takeValue()) return false;
      if (value.empty()) {
        error = "option " + name + " needs a file name";
        return false;
      }
      (name == "--events"     ? options.eventsFile
       : name == "--trace"    ? options.traceFile
       : name == "--launcher" ? options.launcher
                              : options.screenshotFile) = value;
    } else if (name == "--clock") {
      if (!takeValue()) return false;
      DateTime dt;
      if (!ParseClock(value.c_str(), dt)) {
        error = "--clock expects YYYY-MM-DDTHH:MM:SS, for example 2026-03-01T15:07:09, not '" +
                value + "'";
        return false;
      }
      options.clock = dt;
    } else {
      // An unknown "--" name stops parsing at once; later arguments are not looked at.
      error = "unknown option " + name + " (see folvane --help)";
      return false;
    }
  }
  return true;
}

// Only a file name whose extension is ".scr" in any letter case gives a screen-saver mode. Index 1
// of the first switch is read past its introducer: "saver.scr /p" gives 4, "saver.scr -c" 2, "/S"
// or any other letter 3, and no switch or a one-character one gives 1.
int DecideRunMode(const std::string& programPath, const std::vector<std::string>& switches) {
  if (UpperAnsi(ExtensionPart(FileNamePart(programPath))) != ".SCR") return 0;
  if (switches.empty() || switches[0].size() < 2) return 1;
  switch (UpperAnsiChar(switches[0][1])) {
    case 'C':
      return 2;
    case 'P':
      return 4;
    case 'A':
      return 5;
    default:
      return 3;
  }
}

std::string HelpText() {
  return R"(Usage:
  folvane FILE [switches] [options]   run the publication appended to FILE
  folvane pack DIR -o OUT             build a publication program file from the files in DIR
  folvane list FILE                   print the archive directory of FILE
  folvane layout SOURCE -o OUT        lay out a formatted source text for a text window
  folvane cartoon STRIP.PNG FRAMES -o OUT.CAR
                                      make a cartoon file of a strip of frames
  folvane --help | --version

A publication program file (made by "folvane pack") runs its own publication; its
arguments are the publication's switches and options.
FILE is the first argument naming an existing file or folder, or else containing a "/"
after its first character. With no argument at all on a desktop, a file dialog asks for
a publication. A FILE that cannot run is named with what is wrong with it (exit status 1).
"folvane pack --help", "folvane list --help", "folvane layout --help" and
"folvane cartoon --help" describe the tools.

Publication switches (introduced by "-" or "/", letter case ignored):
  /Kpage        start at the page named "page"
  /B            print without the printer set-up dialog
  /S /C /P /A   screen-saver modes, when the program file's name ends in ".scr":
                /S runs full screen, /C starts at the page "Config",
                /P (preview) and /A (password change) end at once

Options:
  --headless            no window on any screen; everything else runs as usual. Without
                        --events the player ends once the start page is shown
  --screen WxH          the screen size the player believes it has
                        (default: the real one; headless: 1024x768)
  --events FILE         replay the input events of FILE once the start page is shown,
                        then end (see docs/automation.md)
  --trace FILE          write the run's trace to FILE (JSON Lines)
  --screenshot FILE     when the player ends, save the page area as PNG
  --mute                sounds, music and tones play in real time into silence (the
                        default headless and when no sound device answers)
  --clock YYYY-MM-DDTHH:MM:SS
                        the date and time the player believes it started at
  --launcher CMD        every program, document or web address the publication starts
                        runs CMD instead, without a shell: CMD PROGRAM ARGUMENTS..., the
                        command line that would have run (see docs/automation.md)
  --help, --version
)";
}

}  // namespace folvane
