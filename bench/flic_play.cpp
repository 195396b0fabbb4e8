// Playing a 320 x 200 FLI (the outside test data's a.fli, speed 5: a frame every 75 ms, 13.3 frames
// a second) through the animation service with the real interface-thread hand-over: how far each
// frame's presentation is from its deadline, and the processor time the whole process spends
// meanwhile.
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "anim/animation_players.h"
#include "platform/qt/qt_main_thread.h"
#include "platform/qt/qt_waiter.h"
#include "platform/services.h"
#include "store/archive.h"

using namespace folvane;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameMs = 75;
constexpr double kPlayMs = 9000;

std::filesystem::path FlicFile() {
  const char* named = std::getenv("FOLVANE_TESTDATA");
  const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
  return (named && *named ? std::filesystem::path(named)
                          : source.parent_path() / "shared" / "testdata") /
         "flic" / "a.fli";
}

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QtMainThread mainThread;
  QtWaiter waiter;
  ScopedServices services({.Waiter = &waiter, .MainThread = &mainThread});

  std::ifstream in(FlicFile(), std::ios::binary);
  const std::vector<uint8_t> flic{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (flic.empty()) {
    std::printf("flic play: %s missing\n", FlicFile().c_str());
    return 1;
  }
  QTemporaryDir dir;
  ArchiveWriter writer;
  writer.Add("A.FLI", kKindPicture, flic);
  const std::string program = dir.path().toStdString() + "/pub.exe";
  if (writer.WriteTo(program) != 0 || TheArchive().Open(program) != 0) return 1;

  QImage page(640, 480, QImage::Format_RGB32);
  page.fill(Qt::gray);
  std::vector<Clock::time_point> shown;  // on the interface thread only
  shown.reserve(1024);
  AnimationPlayers players;
  players.SetSurface({[&] { return &page; }, [&](const Rect&) { shown.push_back(Clock::now()); }});

  AnimationRequest request;
  request.file = "a.fli";
  int frames = 0;
  const double cpu0 = CpuMs();
  const Clock::time_point start = Clock::now();
  players.Start(request, [&](int n, const folvane::Rect&) { frames = n; });
  while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kPlayMs)
    waiter.WaitForEvents(100);
  players.StopAll();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double cpu = CpuMs() - cpu0;

  // Frames without a picture chunk show nothing, so presentations are not frames one to one.
  // Deadlines are frame times apart and no frame is shown before its deadline: the part of a
  // frame time each presentation comes after the grid, less that of the most punctual one (the
  // grid's phase, unknown from outside; it also takes away the constant cost of decoding and
  // handing over a frame), is how late it is.
  std::vector<double> phases;
  for (const Clock::time_point& at : shown) {
    const double since = std::chrono::duration<double, std::milli>(at - start).count();
    phases.push_back(since - std::floor(since / kFrameMs) * kFrameMs);
  }
  const double phase = phases.empty() ? 0 : *std::min_element(phases.begin(), phases.end());
  double sum = 0, worst = 0;
  for (double p : phases) {
    sum += p - phase;
    worst = std::max(worst, p - phase);
  }
  const double mean = shown.empty() ? 0 : sum / shown.size();
  std::printf(
      "flic play, 320x200 FLI every %.0f ms: %d frames in %.0f ms (%.0f expected), %zu "
      "presentations\n",
      kFrameMs, frames, wall, frames * kFrameMs, shown.size());
  std::printf(
      "  presentation off its deadline: mean %.2f ms (aim < 1 ms), worst %.2f ms (aim < 5 ms)\n",
      mean, worst);
  std::printf("  processor: %.0f ms over %.0f ms = %.2f %% of one core (aim < 3 %%)\n", cpu, wall,
              100 * cpu / wall);
  TheArchive().Close();
  return 0;
}
