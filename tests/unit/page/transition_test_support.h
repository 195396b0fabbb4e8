// Helpers for transition tests: a waiter that records instead of sleeping and checks that every
// changed pixel was presented before the wait, the page pictures, and the step counts and waits
// each effect must make, worked out from the effect's geometry in closed form.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "page/transitions.h"

namespace folvane::test {

constexpr QRgb kOldPage = 0xFFFFFFFF;  // the page on screen before the transition: all white
constexpr QRgb kOutside = 0xFFABCDEF;  // surface around the page

// The new page: every pixel distinct and different from kOldPage and kOutside.
inline QImage NewPage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | uint32_t(x * 1024 + y));
  return image;
}

// Records waits and presents. With checkPresents, each wait (and Finish) checks that every pixel
// changed since the previous wait lies in a rectangle presented since then.
class RecordingWaiter : public TransitionWaiter {
 public:
  explicit RecordingWaiter(const QImage* surface = nullptr) : surface_(surface) {
    if (surface_) shown_ = *surface_;
  }

  void Present(const Rect& changed) override {
    presents.push_back(changed);
    pending_ += QRect(changed.left, changed.top, changed.Width(), changed.Height());
  }
  void Wait(int ms) override {
    CheckChangesWerePresented();
    waits.push_back(ms);
    if (onWait) onWait(static_cast<int>(waits.size()) - 1);
  }
  // Checks the changes made after the last wait.
  void Finish() { CheckChangesWerePresented(); }

  std::vector<int> waits;
  std::vector<Rect> presents;
  std::function<void(int stepIndex)> onWait;  // called after wait number stepIndex (0-based)

 private:
  void CheckChangesWerePresented() {
    if (!surface_) return;
    for (int y = 0; y < surface_->height(); ++y) {
      const QRgb* now = reinterpret_cast<const QRgb*>(surface_->constScanLine(y));
      const QRgb* before = reinterpret_cast<const QRgb*>(shown_.constScanLine(y));
      for (int x = 0; x < surface_->width(); ++x)
        if (now[x] != before[x] && !pending_.contains(QPoint(x, y))) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed but was not presented";
          return;
        }
    }
    shown_ = *surface_;
    pending_ = QRegion();
  }

  const QImage* surface_;
  QImage shown_;
  QRegion pending_;
};

inline int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

// The waits effect makes at speed s (0..10) on a width x height page.
inline std::vector<int> ExpectedWaits(int effect, int s, int width, int height) {
  auto repeat = [](int count, int ms) { return std::vector<int>(std::max(count, 0), ms); };
  const int v = 14 - s;  // slides, explode, implode, vertical split
  const int h = height / v == 0 ? width : std::max(1, width / (height / v));
  switch (effect) {
    case 1:
      return repeat(8, 10 * s);
    case 2:
    case 3:
      return repeat(CeilDiv(width, 14 - s), s + 2);
    case 4:
      return repeat(CeilDiv(height, 14 - s), s + 3);
    case 5:
      return repeat(CeilDiv(height, 14 - s), s + 2);
    case 6:  // until the half sizes (rounded up on the right and bottom) are covered
      return repeat(std::max(CeilDiv(CeilDiv(width, 2), h), CeilDiv(CeilDiv(height, 2), v)), s);
    case 7:  // until the hole's width and height are both gone
      return repeat(std::max(CeilDiv(width, 2 * h), CeilDiv(height, 2 * v)), s);
    case 8:
      return repeat(CeilDiv(width, 10), 6 * s);
    case 9:
      return repeat(CeilDiv(height, 10), 6 * s);
    case 10:
      return repeat(CeilDiv(width / 2, (10 - s) / 2 + 4), 6 * s);
    case 11:
      return repeat(CeilDiv(height / 2, 14 - s), 6 * s);
    case 12:
    case 13:
      return repeat(CeilDiv(width, 11 - s), s + 1);
    case 14:
    case 15:
      return repeat(CeilDiv(height, 11 - s), s + 1);
  }
  return {};
}

}  // namespace folvane::test
