// Playing animations through the animation service with the real interface-thread hand-over: a
// 320 x 200 FLI (the outside test data's a.fli, speed 5: a frame every 75 ms, 13.3 frames a
// second) and a 64 x 48 cartoon crossing an 800 x 600 page at 20 frames a second. For each, how
// far every presentation is from its deadline, and the processor time the whole process spends
// meanwhile.
#include <sys/resource.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A cartoon file of `frames` frames, each a ball on magenta (the transparent colour) rolling.
std::vector<uint8_t> CartoonFile(int frames, int width, int height) {
  QImage strip(width * frames, height, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  QPainter painter(&strip);
  for (int i = 0; i < frames; ++i) {
    painter.setBrush(QColor(230, 60, 40));
    painter.drawEllipse(i * width + 4, 2, width - 8, height - 4);
    painter.setBrush(Qt::white);
    const double angle = 2 * M_PI * i / frames;
    painter.drawEllipse(QPointF(i * width + width / 2.0 + std::cos(angle) * (width / 4.0),
                                height / 2.0 + std::sin(angle) * (height / 4.0)),
                        5, 5);
  }
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  std::vector<uint8_t> file(12 + png.size());
  const uint32_t offset = 12, size = png.size();
  const uint16_t count = frames;
  std::memcpy(file.data(), "SN", 2);
  std::memcpy(file.data() + 2, &offset, 4);  // little-endian machines only: a bench
  std::memcpy(file.data() + 6, &size, 4);
  std::memcpy(file.data() + 10, &count, 2);
  std::memcpy(file.data() + 12, png.constData(), png.size());
  return file;
}

// Plays the request for kPlayMs on a page of the given size and prints its figures.
void Measure(const char* what, const AnimationRequest& request, double frameMs, int pageWidth,
             int pageHeight, QtWaiter& waiter) {
  QImage page(pageWidth, pageHeight, QImage::Format_RGB32);
  page.fill(Qt::gray);
  std::vector<Clock::time_point> shown;  // on the interface thread only
  shown.reserve(4096);
  AnimationPlayers players;
  players.SetSurface({[&] { return &page; }, [&](const Rect&) { shown.push_back(Clock::now()); }});

  int frames = 0;
  bool ended = false;
  const double cpu0 = CpuMs();
  const Clock::time_point start = Clock::now();
  players.Start(request, [&](int n, const folvane::Rect&) {
    frames = n;
    ended = true;
  });
  while (!ended &&
         std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kPlayMs)
    waiter.WaitForEvents(100);
  players.StopAll();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double cpu = CpuMs() - cpu0;

  // Not every deadline brings a presentation (a FLIC frame without a picture chunk shows nothing;
  // a cartoon shows its erase and its frame), so presentations are not frames one to one.
  // Deadlines are frame times apart and nothing is shown before its deadline, so the part of a
  // frame time each presentation comes after the grid tells how late it is. The grid's phase is
  // unknown from outside: it is where the presentations' phases, on a circle of one frame time,
  // begin after their widest gap (it also takes away the constant cost of decoding and handing
  // over a frame). Taking the smallest phase instead would count a presentation a hair before
  // it, on a grid of whole milliseconds, as a whole frame late.
  std::vector<double> phases;
  for (const Clock::time_point& at : shown) {
    const double since = std::chrono::duration<double, std::milli>(at - start).count();
    phases.push_back(since - std::floor(since / frameMs) * frameMs);
  }
  std::sort(phases.begin(), phases.end());
  double phase = phases.empty() ? 0 : phases.front(), widest = 0;
  for (size_t i = 0; i < phases.size(); ++i) {
    const double next = i + 1 < phases.size() ? phases[i + 1] : phases.front() + frameMs;
    if (next - phases[i] > widest) {
      widest = next - phases[i];
      phase = next;
    }
  }
  double sum = 0, worst = 0;
  for (double p : phases) {
    const double late = std::fmod(p - phase + 2 * frameMs, frameMs);
    sum += late;
    worst = std::max(worst, late);
  }
  const double mean = shown.empty() ? 0 : sum / shown.size();
  std::printf(
      "%s, a frame every %.0f ms: %d frames in %.0f ms (%.0f expected), %zu presentations\n", what,
      frameMs, frames, wall, frames * frameMs, shown.size());
  std::printf(
      "  presentation off its deadline: mean %.2f ms (aim < 1 ms), worst %.2f ms (aim < 5 ms)\n",
      mean, worst);
  std::printf("  processor: %.0f ms over %.0f ms = %.2f %% of one core (aim < 3 %%)\n", cpu, wall,
              100 * cpu / wall);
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
    std::printf("animation play: %s missing\n", FlicFile().c_str());
    return 1;
  }
  constexpr int kCartoonFrames = 8, kCartoonDelayMs = 50, kCartoonCycles = 22;
  QTemporaryDir dir;
  ArchiveWriter writer;
  writer.Add("A.FLI", kKindPicture, flic);
  writer.Add("BALL.CAR", kKindCartoon, CartoonFile(kCartoonFrames, 64, 48));
  const std::string program = dir.path().toStdString() + "/pub.exe";
  if (writer.WriteTo(program) != 0 || TheArchive().Open(program) != 0) return 1;

  AnimationRequest flicRequest;
  flicRequest.file = "a.fli";
  Measure("flic play, 320x200 FLI", flicRequest, 75, 640, 480, waiter);

  // Left to right across the page: 8 frames x 22 cycles = 176 steps of about 4 pixels.
  AnimationRequest cartoon;
  cartoon.kind = AnimationRequest::Kind::Cartoon;
  cartoon.file = "ball.car";
  cartoon.x1 = 32;
  cartoon.y1 = 300;
  cartoon.x2 = 768;
  cartoon.y2 = 300;
  cartoon.cycles = kCartoonCycles;
  cartoon.delayMs = kCartoonDelayMs;
  Measure("cartoon crossing an 800x600 page, 64x48 sprite", cartoon, kCartoonDelayMs, 800, 600,
          waiter);
  TheArchive().Close();
  return 0;
}
