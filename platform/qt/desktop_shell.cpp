/*
 * Maps a file, a Windows program or an address to a list of types, asks DefaultApplication for the
 * desktop entry that opens the first of them, and builds its command with DesktopEntryCommand.
 * Each lookup reads the environment and the association files anew. Start runs the command, or the
 * launcher with the command as its arguments, detached.
 */
#include "platform/qt/desktop_shell.h"

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>

#include "platform/qt/desktop_applications.h"

namespace folvane {

namespace {

// Every file that is not text is also "application/octet-stream"; the desktop opens no file
// with whatever handles any bytes.
constexpr const char* kAnyBytes = "application/octet-stream";

// none is the result when no entry is found or its command is empty; on success the command is
// overwritten with the entry's words.
int CommandForTypes(const std::vector<std::string>& types, const std::string& target,
                    CommandLine& command, int none) {
  const std::string application = DefaultApplication(DesktopDirs::FromEnvironment(), types);
  if (application.empty()) return none;
  command = DesktopEntryCommand(application, target);
  return command.empty() ? none : kStartSucceeded;
}

// Converts with the local file name encoding, so bytes of names on disk pass through unchanged.
QString Local(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace

int DesktopShell::FindProgram(const std::string& path, CommandLine& command) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(Local(path));
  std::vector<std::string> types;
  // A file of unknown type, or only octet-stream, leaves the list empty and so ends in
  // kStartNoAssociation.
  if (type.isValid() && type.name() != kAnyBytes) {
    types.push_back(type.name().toStdString());
    for (const QString& parent : type.allAncestors())
      if (parent != kAnyBytes) types.push_back(parent.toStdString());
  }
  return CommandForTypes(types, path, command, kStartNoAssociation);
}

int DesktopShell::FindWindowsProgramHandler(const std::string& path, CommandLine& command) {
  return CommandForTypes({"application/x-ms-dos-executable", "application/x-msdownload"}, path,
                         command, kStartOtherSystem);
}

int DesktopShell::FindAddressProgram(const std::string& address, CommandLine& command) {
  std::vector<std::string> types;
  // "Mailto:x" tries the mailto handler first; every address then falls back to the web handler
  // and the HTML viewer.
  if (const size_t colon = address.find(':'); colon != std::string::npos) {
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    types.push_back("x-scheme-handler/" + scheme);
  }
  types.push_back("x-scheme-handler/http");
  types.push_back("text/html");
  return CommandForTypes(types, address, command, kStartNoAssociation);
}

int DesktopShell::Start(const CommandLine& command, const std::string& workingDir) {
  // An empty command never reaches QProcess.
  if (command.empty()) return kStartFileNotFound;
  QStringList arguments;
  for (const std::string& word : command) arguments << Local(word);
  QString program = Local(launcher_);
  // Without a launcher the first word is the program and is taken out of the argument list.
  if (launcher_.empty()) program = arguments.takeFirst();
  return QProcess::startDetached(program, arguments, Local(workingDir)) ? kStartSucceeded
                                                                        : kStartFailed;
}

}  // namespace folvane
