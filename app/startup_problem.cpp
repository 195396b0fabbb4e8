/*
 * Reports a publication that cannot start: one standard error line always, plus a message box when
 * a desktop user would otherwise see nothing.
 */
#include "app/startup_problem.h"

#include <unistd.h>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/player.h"

namespace folvane {

void PrintStartupProblem(const std::string& file, const std::string& problem) {
  std::fprintf(stderr, "folvane: %s: %s\n", file.c_str(), problem.c_str());
}

int ReportStartupProblem(const std::string& file, const std::string& problem, bool headless,
                         int argc, char** argv) {
  PrintStartupProblem(file, problem);
  // The box needs a non-headless run, a display and a standard error not on a terminal; its
  // QApplication lives only for the box.
  if (!headless && DisplayAvailable() && !isatty(STDERR_FILENO)) {
    QApplication app(argc, argv);
    QMessageBox::critical(nullptr, "Folvane Player",
                          QString::fromStdString(file) + "\n\n" + QString::fromStdString(problem));
  }
  return 1;
}

}  // namespace folvane
