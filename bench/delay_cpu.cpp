// Processor time used while a script waits in Delay "3000": the wait hands the processor back
// to the system instead of polling.
#include <sys/resource.h>
#include <QApplication>
#include <chrono>
#include <cstdio>

#include "actions/interpreter.h"
#include "platform/qt/qt_waiter.h"
#include "platform/services.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Pages without a window, but waiting and handling events as the window host does.
  folvane::QtWaiter waiter;
  folvane::ScopedServices services({.Waiter = &waiter});
  double cpu0 = CpuSeconds();
  auto wall0 = std::chrono::steady_clock::now();
  folvane::RunActionScript("Delay \"3000\"");
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  double cpu = CpuSeconds() - cpu0;
  std::printf(
      "Delay \"3000\": wall %.0f ms, processor %.1f ms = %.2f %% of the wall time (aim < 2 %%)\n",
      wall * 1000, cpu * 1000, 100 * cpu / wall);
  return 0;
}
