// Text-file and file commands. Names are a publication's (store/host_path.h): reads find what the
// overlay holds first, writes go where ResolveDiskPathForWriting puts them. Reading fails quietly
// (an empty value, 0 lines); writing, erasing and copying show the error's text and let the
// script go on.
#include <optional>
#include <string>

#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "platform/busy_pointer.h"
#include "platform/services.h"
#include "store/ansi_text.h"
#include "store/file_utils.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/text_file_edit.h"
#include "store/text_file_lines.h"
#include "store/write_path.h"

namespace folvane {

namespace {

constexpr const char* kCopyOntoItself = "File cannot be copied onto itself.";

// A name holding a NUL would name another file once handed to the system.
bool UsableName(const std::string& name) {
  return name.find('\0') == std::string::npos;
}

// Waits handling events, so that the window keeps painting while a locked file is waited for.
void PauseHandlingEvents(int ms) {
  ClockService& clock = *TheServices().Clock;
  const uint32_t start = clock.Ticks();
  for (uint32_t waited = 0; waited < static_cast<uint32_t>(ms); waited = clock.Ticks() - start)
    TheServices().Waiter->WaitForEvents(ms - static_cast<int>(waited));
}

void EditLine(const CommandCall& call, LineEdit edit) {
  const std::string& name = call.Arg(1);
  const int64_t n = ScriptToInt(call.Arg(2));  // "APPEND" and other words are 0: append
  const std::string text = edit == LineEdit::Write ? call.Arg(3) : std::string();
  std::optional<BusyPointer> busy;
  LineEditHooks hooks;
  hooks.Pause = PauseHandlingEvents;
  hooks.ShowBusy = [&busy] {
    if (!busy) busy.emplace();
  };
  std::string path;
  int code = UsableName(name) ? PrepareWritePath(name, true, path) : kErrAccessDenied;
  if (code == 0)
    code = IsProgramFile(path) ? kErrAccessDenied : EditTextFileLine(path, edit, n, text, hooks);
  busy.reset();  // the pointer is back before the message shows
  if (code != 0) ShowErrorMessage(IoErrorText(code));
}

// A destination without a folder lies in the source's; one without a file name takes the
// source's.
std::string CompleteDestination(const std::string& source, const std::string& destination) {
  std::string folder = DirectoryPart(destination), name = FileNamePart(destination);
  if (folder.empty()) folder = DirectoryPart(source);
  if (name.empty()) name = FileNamePart(source);
  return JoinPath(folder, name);
}

int CopyPublicationFile(const std::string& source, const std::string& destination) {
  if (!UsableName(source) || !UsableName(destination)) return kErrPathNotFound;
  const std::string from = ResolveDiskPath(source);
  if (!FileExists(from)) return kErrFileNotFound;
  // The same name in another letter case or spelling names the same file.
  if (UpperAnsi(DriveRelativePath(source)) == UpperAnsi(DriveRelativePath(destination)))
    return kErrSamePath;
  std::string to;
  if (int code = PrepareWritePath(destination, false, to)) return code;
  if (!DirectoryExists(DirectoryPart(to))) return kErrPathNotFound;
  if (IsProgramFile(to)) return kErrAccessDenied;
  ForgetTextFileLines();
  return CopyFile(from, to);
}

}  // namespace

void CmdFileRead(const CommandCall& call) {
  const std::string& name = call.Arg(1);
  std::optional<std::string> line;
  if (UsableName(name)) line = ReadTextFileLine(ResolveDiskPath(name), ScriptToInt(call.Arg(2)));
  call.SetResult(call.Arg(3), line.value_or(std::string()));  // empty: the variable goes
}

void CmdFileWrite(const CommandCall& call) {
  EditLine(call, LineEdit::Write);
}

void CmdFileInsLine(const CommandCall& call) {
  EditLine(call, LineEdit::Insert);
}

void CmdFileDelLine(const CommandCall& call) {
  EditLine(call, LineEdit::Delete);
}

void CmdFileLen(const CommandCall& call) {
  const std::string& name = call.Arg(1);
  const int64_t lines = UsableName(name) ? CountTextFileLines(ResolveDiskPath(name)) : 0;
  call.SetResult(call.Arg(2), std::to_string(lines));
}

void CmdFileErase(const CommandCall& call) {
  const std::string& name = call.Arg(1);
  if (name.empty()) return;
  std::optional<BusyPointer> busy(std::in_place);
  int code = kErrPathNotFound;
  if (UsableName(name)) {
    const std::string path = ResolveDiskPath(name);
    if (!FileExists(path)) return;  // nothing to erase is no error
    ForgetTextFileLines();
    code = IsProgramFile(path) ? kErrAccessDenied : DeleteFileRetry(path, false);
  }
  busy.reset();
  if (code != 0) ShowErrorMessage(IoErrorText(code));
}

void CmdFileCopy(const CommandCall& call) {
  const std::string& source = call.Arg(1);
  if (source.empty() || call.Arg(2).empty()) return;
  std::optional<BusyPointer> busy(std::in_place);
  const int code = CopyPublicationFile(source, CompleteDestination(source, call.Arg(2)));
  busy.reset();
  if (code == kErrSamePath)
    ShowErrorMessage(kCopyOntoItself);
  else if (code != 0)
    ShowErrorMessage(IoErrorText(code));
}

}  // namespace folvane
