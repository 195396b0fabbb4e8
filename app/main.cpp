// Program entry: a publication program file runs its own publication; the bare player is also
// the tool that packs, lists and runs publication program files.
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/player.h"
#include "app/player_options.h"
#include "app/startup_problem.h"
#include "store/executable_image.h"
#include "store/program_file_check.h"
#include "tools/cartoon_tool.h"
#include "tools/layout_tool.h"
#include "tools/pack.h"

namespace {

std::string OwnProgramPath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

// The FILE argument of the bare player: the first argument naming an existing path; else the
// first with a '/' after its first character (a path, not a switch such as "/K..."); else the
// first that is not a switch.
int FindFileArgument(const std::vector<std::string>& args) {
  std::error_code ec;
  for (size_t i = 0; i < args.size(); ++i)
    if (!args[i].empty() && std::filesystem::exists(args[i], ec)) return static_cast<int>(i);
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i].find('/', 1) != std::string::npos) return static_cast<int>(i);
  for (size_t i = 0; i < args.size(); ++i)
    if (!args[i].empty() && args[i][0] != '-' && args[i][0] != '/') return static_cast<int>(i);
  return -1;
}

bool IsToolCommand(const std::vector<std::string>& args) {
  return !args.empty() &&
         (args[0] == "pack" || args[0] == "list" || args[0] == "layout" || args[0] == "cartoon");
}

int RunTool(const std::vector<std::string>& args, int argc, char** argv) {
  std::vector<std::string> toolArgs(args.begin() + 1, args.end());
  if (args[0] == "layout") {
    // Fonts need the Gui application; the tool shows no window, so no display either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    folvane::InstallQtMessageFilter();
    QGuiApplication app(argc, argv);
    return folvane::RunLayout(toolArgs);
  }
  QCoreApplication app(argc, argv);  // image readers for picture sizes and strips
  if (args[0] == "cartoon") return folvane::RunCartoon(toolArgs);
  return args[0] == "pack" ? folvane::RunPack(toolArgs) : folvane::RunList(toolArgs);
}

std::string AskForPublication(int argc, char** argv) {
  QApplication app(argc, argv);
  QString file = QFileDialog::getOpenFileName(nullptr, "Open a publication");
  return file.toStdString();
}

int Main(int argc, char** argv) {
  using namespace folvane;
  std::vector<std::string> args(argv + 1, argv + argc);

  // Bytes after the player's own executable image make it a publication program file, which
  // runs its publication (a damaged archive gets the start-up failure message). A program file
  // cut short inside its image has lost its publication: it says so rather than acting as the
  // bare player.
  std::string self = OwnProgramPath(argv[0]);
  std::error_code ec;
  uint64_t selfSize = std::filesystem::file_size(self, ec);
  uint64_t image = ExecutableImageSize(self), tablesEnd = 0;
  bool carriesPublication = image > 0 && selfSize > image;
  bool cutShort = !ec && IsExecutableImage(self, &tablesEnd) && tablesEnd > selfSize;

  // The author's tools read their own arguments and options ("folvane pack --help").
  if (!carriesPublication && !cutShort && IsToolCommand(args)) return RunTool(args, argc, argv);

  PlayerOptions options;
  std::string error;
  if (!ParsePlayerOptions(args, options, error)) {
    std::fprintf(stderr, "folvane: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("folvane %s\n", FOLVANE_VERSION);
    return 0;
  }

  if (carriesPublication) return RunPublication(self, options.rest, options, argc, argv);
  if (cutShort)
    return ReportStartupProblem(self, ProgramFileProblem(self), options.headless, argc, argv);

  // The bare player.
  std::vector<std::string>& rest = options.rest;
  if (IsToolCommand(rest)) return RunTool(rest, argc, argv);
  int fileIndex = FindFileArgument(rest);
  std::string file;
  if (fileIndex >= 0) {
    file = rest[static_cast<size_t>(fileIndex)];
    rest.erase(rest.begin() + fileIndex);
  } else if (rest.empty() && !options.headless && DisplayAvailable()) {
    file = AskForPublication(argc, argv);
    if (file.empty()) return 0;
  } else {
    std::fputs(HelpText().c_str(), stderr);
    return 2;
  }
  if (std::string problem = ProgramFileProblem(file); !problem.empty())
    return ReportStartupProblem(file, problem, options.headless, argc, argv);
  return RunPublication(std::filesystem::absolute(file, ec).string(), rest, options, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // A file written beyond the size limit fails with "The disk is full!" instead of ending the run.
  std::signal(SIGXFSZ, SIG_IGN);
  // Memory exhausted outside any event handler (while the publication loads, say) ends the run
  // with a message rather than an abort.
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("folvane: Not enough memory!\n", stderr);
    return 1;
  }
}
