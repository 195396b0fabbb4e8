// Starting programs and documents, and opening web addresses, through the shell service. No text
// of a publication ever reaches a shell: a program gets its parameters as separate arguments,
// cut as Windows programs cut their command lines, and the DOS command interpreter's own
// commands are not carried out on this system.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/page_control.h"
#include "actions/program_start.h"
#include "model/publication.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"
#include "store/command_line.h"
#include "store/host_path.h"
#include "store/startable_file.h"

namespace folvane {

namespace {

// The interpreter that the DOS commands would have needed, named in their message.
constexpr const char* kInterpreterName = "COMMAND.COM";

void ShowStartFailure(const std::string& fileName, int code) {
  ShowErrorMessage(fileName + "\r\r" + ProgramStartMessage(code));
}

// Every start is traced with what is started, as a launcher would receive it.
int StartTraced(const CommandLine& command, const std::string& workingDir) {
  std::vector<std::string> parameters;
  for (size_t i = 1; i < command.size(); ++i) parameters.push_back(Utf8ToCp1252(command[i]));
  TraceEvent("run", {{"program", Utf8ToCp1252(command[0])}, {"parameters", parameters}});
  return TheServices().Shell->Start(command, workingDir);
}

// The command line that starts the named file, or the code of why there is none.
int CommandFor(const ProgramCommand& request, const std::string& path, CommandLine& command) {
  ShellService& shell = *TheServices().Shell;
  const StartableKind found = ClassifyStartable(path);
  if (found == StartableKind::Missing) return kStartFileNotFound;
  if (found == StartableKind::MissingFolder) return kStartPathNotFound;
  // A folder opens in the file manager, whatever its name looks like.
  if (found == StartableKind::Folder || request.kind == CommandKind::Document)
    return shell.FindProgram(path, command);
  if (request.kind == CommandKind::WindowsProgram)
    return shell.FindWindowsProgramHandler(path, command);
  if (found == StartableKind::NotPermitted) return kStartNotPermitted;
  if (found != StartableKind::NativeProgram) return kStartNoAssociation;  // not a program here
  command = {path};
  return kStartSucceeded;
}

}  // namespace

void CmdDOSCommand(const CommandCall& call) {
  const ProgramCommand request = ReadProgramCommand(call.Arg(1), call.Arg(2));
  if (request.kind == CommandKind::Nothing) return;
  if (request.kind == CommandKind::Interpreter) {
    ShowStartFailure(kInterpreterName, kStartOtherSystem);
    return;
  }
  const std::string path = ResolveDiskPath(request.name);
  CommandLine command;
  int code = CommandFor(request, path, command);
  if (code <= 32) {
    ShowStartFailure(FileNamePart(request.name), code);
    return;
  }
  for (const std::string& argument : SplitCommandLine(request.parameters))
    command.push_back(Cp1252ToUtf8(argument));
  code = StartTraced(command, DirectoryPart(path));
  if (code <= 32) ShowStartFailure(Utf8ToCp1252(FileNamePart(command[0])), code);
}

void CmdInternetLink(const CommandCall& call) {
  if (TrimSpaces(call.Arg(1)).empty()) return;
  const std::string address = AddressForBrowser(call.Arg(1));
  CommandLine command;
  if (!address.empty() &&
      TheServices().Shell->FindAddressProgram(Cp1252ToUtf8(address), command) > 32 &&
      StartTraced(command, ProgramDir()) > 32)
    return;
  const Publication& pub = call.Pages().Pub();
  Ui().ShowQueryDialog(pub.Text(L_ERRORTITLE), pub.Text(L_INTERNETERROR), pub.Text(L_OK), "error");
}

}  // namespace folvane
