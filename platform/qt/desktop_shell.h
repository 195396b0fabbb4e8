// Programs, documents and web addresses on the desktop: the applications come from the desktop's
// default applications (platform/qt/desktop_applications.h), and every program starts detached,
// straight from its argument list, never through a shell.
#pragma once

#include <string>

#include "platform/shell.h"

namespace folvane {

class DesktopShell : public ShellService {
 public:
  // launcher: a program that every start runs instead, with the command line as its arguments
  // (its first argument is the program); "" runs the command lines themselves.
  explicit DesktopShell(std::string launcher = {}) : launcher_(std::move(launcher)) {}

  int FindProgram(const std::string& path, CommandLine& command) override;
  int FindWindowsProgramHandler(const std::string& path, CommandLine& command) override;
  int FindAddressProgram(const std::string& address, CommandLine& command) override;
  int Start(const CommandLine& command, const std::string& workingDir) override;

 private:
  std::string launcher_;
};

}  // namespace folvane
