// Script lines per second: a While loop of 100,000 iterations doing Math, SetVar and If on pages
// without a window, against the same loop in bash and in python3, timed in the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "actions/variables.h"
#include "platform/services.h"

using namespace folvane;

namespace {

constexpr int kIterations = 100000;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a shell command and returns its wall time in seconds, or -1 when it failed.
double TimeCommand(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int rc = std::system(command.c_str());
  const double seconds = Seconds(start);
  return rc == 0 ? seconds : -1;
}

}  // namespace

int main() {
  const std::string n = std::to_string(kIterations);
  const std::string script = "SetVar \"i\" \"0\"|While \"[i]\" \"<\" \"" + n +
                             "\"|Math \"[i]+1\" \"0\" \"i\"|SetVar \"s\" \"[i]\"|"
                             "If \"[i]\" \">\" \"50000\"|SetVar \"h\" \"1\"|EndIf|EndWhile";
  StillPages pages;
  NullWaiter waiter;
  ScopedServices services({.Waiter = &waiter});
  VariableStore vars;
  Interpreter interpreter(pages, vars);

  const auto start = std::chrono::steady_clock::now();
  interpreter.RunActionScript(script);
  const double scriptSeconds = Seconds(start);
  const long lines = waiter.eventRounds;  // events are handled once before every line
  if (vars.GetVar("i") != n) {
    std::fprintf(stderr, "loop ended early: i = %s\n", vars.GetVar("i").c_str());
    return 1;
  }

  const double bashSeconds =
      TimeCommand("bash -c 'i=0; while [ $i -lt " + n +
                  " ]; do i=$((i+1)); s=$i; if [ $i -gt 50000 ]; then h=1; fi; done'");
  const double pythonSeconds =
      TimeCommand("python3 -c '\ni=0\nwhile i < " + n +
                  ":\n    i = i + 1\n    s = str(i)\n    if i > 50000:\n        h = \"1\"\n'");

  std::printf("interpreter_throughput: %d iterations, %ld script lines\n", kIterations, lines);
  std::printf("  action script: %8.3f s  (%.0f lines/s)\n", scriptSeconds, lines / scriptSeconds);
  if (bashSeconds >= 0)
    std::printf("  bash:          %8.3f s  script/bash = %.2f\n", bashSeconds,
                scriptSeconds / bashSeconds);
  else
    std::printf("  bash:          failed\n");
  if (pythonSeconds >= 0)
    std::printf("  python3:       %8.3f s  script/python3 = %.2f\n", pythonSeconds,
                scriptSeconds / pythonSeconds);
  else
    std::printf("  python3:       failed\n");
  return 0;
}
