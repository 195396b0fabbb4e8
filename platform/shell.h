// Starting other programs and opening documents and web addresses on the desktop. The real
// service asks the desktop's default applications (platform/qt/desktop_shell.h); the null one
// answers from what a test sets and records what it was asked to start.
//
// Results follow the program-start codes: above 32 is success, anything else is the code of the
// failure (2 no such file, 3 no such folder, 5 not permitted, 12 made for another system, 31 no
// application for the file's type, 0 the program could not be started).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace folvane {

constexpr int kStartSucceeded = 33;
constexpr int kStartFailed = 0;
constexpr int kStartFileNotFound = 2;
constexpr int kStartPathNotFound = 3;
constexpr int kStartNotPermitted = 5;
constexpr int kStartOtherSystem = 12;
constexpr int kStartNoAssociation = 31;

// A program with its arguments, each a separate text (UTF-8, never a shell command line).
using CommandLine = std::vector<std::string>;

class ShellService {
 public:
  virtual ~ShellService() = default;
  // The command line of the application the desktop opens the file or folder with, the file's
  // path in its place: kStartSucceeded, or kStartNoAssociation.
  virtual int FindProgram(const std::string& path, CommandLine& command) = 0;
  // The command line that runs a Windows program (.EXE, .COM, .BAT, .LNK) through the handler the
  // desktop registers for them: kStartSucceeded, or kStartOtherSystem when there is none.
  virtual int FindWindowsProgramHandler(const std::string& path, CommandLine& command) = 0;
  // The command line of the application the desktop opens the address with (its scheme's
  // handler, else the web browser): kStartSucceeded, or kStartNoAssociation.
  virtual int FindAddressProgram(const std::string& address, CommandLine& command) = 0;
  // Starts command[0] with the rest as its arguments in the working directory, detached: its end
  // is not awaited. kStartSucceeded, or the failure's code.
  virtual int Start(const CommandLine& command, const std::string& workingDir) = 0;
};

// Knows the applications a test sets, starts nothing and records every start.
class NullShell : public ShellService {
 public:
  struct Started {
    CommandLine command;
    std::string workingDir;
  };
  int FindProgram(const std::string& path, CommandLine& command) override;
  int FindWindowsProgramHandler(const std::string& path, CommandLine& command) override;
  int FindAddressProgram(const std::string& address, CommandLine& command) override;
  int Start(const CommandLine& command, const std::string& workingDir) override;

  // Applications by the upper-cased extension of the file, with its dot (".TXT"); a folder's is
  // "/". The file's path is put after the application's own words.
  std::map<std::string, CommandLine> applications;
  // Runs Windows programs when set (the program's path is put after it).
  CommandLine windowsHandler;
  // Opens addresses when set (the address is put after it).
  CommandLine browser;
  int startResult = kStartSucceeded;  // what Start answers
  std::vector<Started> started;
};

}  // namespace folvane
