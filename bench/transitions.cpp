// Transition effects with real waits on 640x480 and 1024x768 pages at speeds 0, 5 and 10, beside
// their floor: the sum of the waits the effect asks for. A dry run of the same effect (waits
// recorded, not slept) gives that floor and the cost of the copies and screen pushes; the real
// run should stay within 1.1 of floor + copies. Runs whose floor exceeds 3 s are skipped (the
// slowest wipes and weaves wait well over 10 s), which keeps the whole bench near a minute.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "page/transitions.h"
#include "platform/waiter.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

constexpr int kMaxFloorMs = 3000;

// Stands in for the window: each presented rectangle is copied from the back buffer to a screen
// image, as the host's synchronous repaint would push it.
struct ScreenPush {
  const QImage& backBuffer;
  QImage screen;
  void operator()(const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(screen.scanLine(y) + r.left * 4, backBuffer.constScanLine(y) + r.left * 4,
                  static_cast<size_t>(r.Width()) * 4);
  }
};

// Records the waits instead of sleeping.
class DryWaiter : public TransitionWaiter {
 public:
  explicit DryWaiter(ScreenPush& push) : push_(push) {}
  void Present(const Rect& changed) override { push_(changed); }
  void Wait(int ms) override { totalMs += ms; }
  long long totalMs = 0;

 private:
  ScreenPush& push_;
};

// Sleeps for real and adds up the time spent asleep, which shows how closely the waits keep to
// what was asked.
class TimedSleepingWaiter : public TransitionWaiter {
 public:
  explicit TimedSleepingWaiter(ScreenPush& push) : push_(push) {}
  void Present(const Rect& changed) override { push_(changed); }
  void Wait(int ms) override {
    const auto start = Clock::now();
    sleeper_.Sleep(ms);
    slept += Clock::now() - start;
  }
  Clock::duration slept{};

 private:
  ScreenPush& push_;
  SleepingWaiter sleeper_;
};

QImage NewPage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  return image;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  // A Canvas sets up its font, which needs the application object; no window is shown.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::printf("%-17s %5s %9s %9s %9s %11s %13s %9s %9s\n", "effect", "speed", "page", "floor_ms",
              "copies_ms", "measured_ms", "ratio_to_both", "to_floor", "slept_ms");
  const auto benchStart = Clock::now();
  for (auto [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    const QImage newPage = NewPage(width, height);
    const Rect page{0, 0, width, height};
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    for (int speed : {0, 5, 10})
      for (int effect = 1; effect <= kTransitionEffectCount; ++effect) {
        QImage backBuffer(width, height, QImage::Format_RGB32);
        backBuffer.fill(Qt::white);
        ScreenPush push{backBuffer, backBuffer.copy()};
        Canvas surface(backBuffer);
        // The cheaper of two dry runs: the machine is shared and drawing times wander.
        DryWaiter dry(push);
        double copiesMs = 1e300;
        for (int round = 0; round < 2; ++round) {
          backBuffer.fill(Qt::white);
          dry.totalMs = 0;
          const auto start = Clock::now();
          RunTransition(surface, page, newPage, speed, effect, dry);
          copiesMs = std::min(copiesMs, Ms(Clock::now() - start));
        }
        const std::string name(kTransitionEffectNames[effect]);
        if (dry.totalMs > kMaxFloorMs) {
          std::printf("%-17s %5d %9s %9lld %9.1f %11s\n", name.c_str(), speed, size, dry.totalMs,
                      copiesMs, "skipped");
          continue;
        }
        backBuffer.fill(Qt::white);
        TimedSleepingWaiter real(push);
        const auto start = Clock::now();
        RunTransition(surface, page, newPage, speed, effect, real);
        const double measuredMs = Ms(Clock::now() - start);
        const double floorMs = static_cast<double>(dry.totalMs);
        char toFloor[16] = "-";
        if (floorMs > 0) std::snprintf(toFloor, sizeof toFloor, "%.3f", measuredMs / floorMs);
        std::printf("%-17s %5d %9s %9lld %9.1f %11.1f %13.3f %9s %9.1f\n", name.c_str(), speed,
                    size, dry.totalMs, copiesMs, measuredMs, measuredMs / (floorMs + copiesMs),
                    toFloor, Ms(real.slept));
      }
  }
  std::printf("total %.1f s\n", Ms(Clock::now() - benchStart) / 1000);
  return 0;
}
