/*
 * The null shell: its lookups answer from the application table, Windows handler and browser a
 * test fills in. Start records each request and starts nothing.
 */
#include "platform/shell.h"

#include <sys/stat.h>

#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

namespace {

int WithTarget(const CommandLine& application, const std::string& target, CommandLine& command,
               int missing) {
  // An empty application means not found and leaves command as it was. Otherwise the target
  // follows the application's own words; for example, {"edit", "-r"} with "notes.txt" gives
  // {"edit", "-r", "notes.txt"}.
  if (application.empty()) return missing;
  command = application;
  command.push_back(target);
  return kStartSucceeded;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  // A path stat cannot read counts as not a folder, so it is looked up by its extension.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int NullShell::FindProgram(const std::string& path, CommandLine& command) {
  const std::string type = IsFolder(path) ? "/" : UpperAnsi(ExtensionPart(FileNamePart(path)));
  const auto found = applications.find(type);
  return WithTarget(found == applications.end() ? CommandLine{} : found->second, path, command,
                    kStartNoAssociation);
}

int NullShell::FindWindowsProgramHandler(const std::string& path, CommandLine& command) {
  return WithTarget(windowsHandler, path, command, kStartOtherSystem);
}

int NullShell::FindAddressProgram(const std::string& address, CommandLine& command) {
  return WithTarget(browser, address, command, kStartNoAssociation);
}

int NullShell::Start(const CommandLine& command, const std::string& workingDir) {
  started.push_back({command, workingDir});
  // The same preset result is returned for every command, even an empty one.
  return startResult;
}

}  // namespace folvane
