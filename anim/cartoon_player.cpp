#include "anim/cartoon_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "anim/cartoon_file.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/picture_limits.h"
#include "store/archive.h"

namespace folvane {
namespace {

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode).
int64_t Round(double value) {
  return static_cast<int64_t>(std::nearbyint(value));
}

// Page coordinates for the canvas. Arithmetic runs in 64 bits so that coordinates near the ends
// of the 32-bit range cannot overflow; a rectangle that far out lies off any surface whether its
// coordinate is clamped or not, and the canvas must not overflow adding its size.
int ToCanvas(int64_t value) {
  constexpr int64_t kFar = int64_t{1} << 30;
  return static_cast<int>(std::clamp(value, -kFar, kFar));
}

class CartoonPlayer : public PlayerThread {
 public:
  CartoonPlayer(const AnimationRequest& request, AnimationSurface surface, Archive& archive)
      : PlayerThread(std::move(surface)),
        archive_(archive),
        file_(request.file),
        loop_(request.loop),
        // Beyond 2^31 - 1 ms a deadline could not be told from one that has passed.
        delay_(static_cast<uint32_t>(
            std::min<int64_t>(std::llabs(int64_t{request.delayMs}), INT32_MAX))),
        cycles_(std::max<int64_t>(1, std::llabs(int64_t{request.cycles}))),
        x1_(request.x1),
        y1_(request.y1),
        x2_(request.x2),
        y2_(request.y2) {}

  // The thread uses this object's members: it must end before they go.
  ~CartoonPlayer() override {
    RequestStop();
    Join();
  }

 protected:
  int Run() override;

 private:
  struct Position {
    double x = 0, y = 0;
    int64_t X() const { return Round(x); }
    int64_t Y() const { return Round(y); }
  };

  bool Load();  // interface thread; false: nothing to draw
  void DrawFrame();
  void Erase();
  void Finish();
  bool InBox(const Position& p) const {
    return x1_ <= p.X() && p.X() <= x2_ && y1_ <= p.Y() && p.Y() <= y2_;
  }
  // The sprite's rectangle on the page with its centre at the rounded position.
  Rect SpriteRect(const Position& p) const {
    return Rect::FromSize(ToCanvas(p.X() - w_ / 2), ToCanvas(p.Y() - h_ / 2), w_, h_);
  }
  // Copies width x height of the background under p (its top-left) to the surface at rect's
  // top-left.
  void RestoreFromBackground(Canvas& canvas, const Position& p, int width) {
    const Rect at = SpriteRect(p);
    canvas.BitBlt(at.left, at.top, width, h_, &background_, ToCanvas(p.X() - x1_),
                  ToCanvas(p.Y() - y1_), SRCCOPY);
    Show(Rect::FromSize(at.left, at.top, width, h_));
  }

  Archive& archive_;
  const std::string file_;
  const bool loop_;
  const uint32_t delay_;
  const int64_t cycles_;
  int64_t x1_, y1_, x2_, y2_;  // the request's points, after Load the path's box

  CartoonFile cartoon_;
  int w_ = 0, h_ = 0;  // one frame
  double stepX_ = 0, stepY_ = 0;
  Position start_, position_, previous_;
  int64_t frameIndex_ = 0, loopsLeft_ = 0;
  QImage background_;  // the page under the whole path, captured once
  QImage work_;        // one frame composed over its background
};

bool CartoonPlayer::Load() {
  QImage* surface = Surface();
  if (!surface) return false;
  cartoon_ = ReadCartoonEntry(archive_, file_);
  if (!cartoon_.HasPixels()) return false;

  const int64_t pageWidth = surface->width(), pageHeight = surface->height();
  const int64_t half = pageWidth / 2;
  if (x1_ == -1) x1_ = half - half / 2;
  if (y1_ == -1) y1_ = pageHeight / 2;
  if (x2_ == -1) x2_ = x1_ + half;
  if (y2_ == -1) y2_ = y1_;

  w_ = cartoon_.FrameWidth;
  h_ = cartoon_.FrameHeight;
  const double frames = static_cast<double>(cartoon_.FrameCount) * static_cast<double>(cycles_);
  stepX_ = x2_ == x1_ ? 0 : static_cast<double>(x2_ - x1_) / frames;
  stepY_ = y2_ == y1_ ? 0 : static_cast<double>(y2_ - y1_) / frames;
  position_ = {static_cast<double>(x1_), static_cast<double>(y1_)};
  const int64_t startX = position_.X(), startY = position_.Y();
  x1_ = std::min(x1_, x2_);
  y1_ = std::min(y1_, y2_);
  x2_ = std::max(x2_, startX);
  y2_ = std::max(y2_, startY);
  start_ = {static_cast<double>(startX), static_cast<double>(startY)};

  // A path far beyond any page would ask for a background of any size: refused like a strip
  // beyond the limits, so that it draws nothing instead of exhausting memory.
  const int64_t backgroundWidth = (x2_ - x1_) + w_ + 2, backgroundHeight = (y2_ - y1_) + h_ + 2;
  if (!CurrentPictureLimits().Allow(backgroundWidth, backgroundHeight)) return false;
  background_ = QImage(static_cast<int>(backgroundWidth), static_cast<int>(backgroundHeight),
                       QImage::Format_RGB32);
  work_ = QImage(w_, h_, QImage::Format_RGB32);
  if (background_.isNull() || work_.isNull()) return false;
  background_.fill(Qt::black);  // what lies off the page
  Canvas(background_)
      .BitBlt(0, 0, background_.width(), background_.height(), surface, ToCanvas(x1_ - w_ / 2),
              ToCanvas(y1_ - h_ / 2), SRCCOPY);
  frameIndex_ = 0;
  loopsLeft_ = cycles_;
  return true;
}

void CartoonPlayer::DrawFrame() {
  QImage* surface = Surface();
  if (!surface) return;
  const int f = static_cast<int>(frameIndex_) * w_;
  Canvas work(work_);
  work.BitBlt(0, 0, w_, h_, &background_, ToCanvas(position_.X() - x1_),
              ToCanvas(position_.Y() - y1_), SRCCOPY);
  // The mask's 1 (transparent) pixels are drawn in the background colour: all bits set, so the
  // AND keeps what the first XOR made of the background and the second XOR brings it back.
  work.SetTextColor(kBlack);
  work.SetBkColor(kWhite);
  work.BitBlt(0, 0, w_, h_, &cartoon_.Frames, f, 0, SRCINVERT);
  work.BitBlt(0, 0, w_, h_, &cartoon_.Mask, f, 0, SRCAND);
  work.BitBlt(0, 0, w_, h_, &cartoon_.Frames, f, 0, SRCINVERT);
  const Rect at = SpriteRect(position_);
  Canvas(*surface).BitBlt(at.left, at.top, w_, h_, &work_, 0, 0, SRCCOPY);
  Show(at);
}

void CartoonPlayer::Erase() {
  QImage* surface = Surface();
  if (!surface) return;
  Canvas canvas(*surface);
  // The next frame covers the new rectangle: leaving it alone keeps the sprite from flickering.
  canvas.ExcludeClipRect(SpriteRect(position_));
  RestoreFromBackground(canvas, previous_, w_);
  canvas.ResetClip();
}

void CartoonPlayer::Finish() {
  QImage* surface = Surface();
  if (!surface) return;
  Canvas canvas(*surface);
  // One column more: an in-place cartoon ends one pixel left of where it played.
  RestoreFromBackground(canvas, position_, w_ + 1);
}

int CartoonPlayer::Run() {
  bool loaded = false;
  OnInterfaceThread([&] { loaded = Load(); });
  if (!loaded) return 0;

  int shown = 0;
  uint32_t last = TickCount();
  while (!StopRequested() && (loop_ || InBox(position_))) {
    if (!StopRequested() && InBox(position_)) {
      OnInterfaceThread([&] { DrawFrame(); });
      ++shown;
    }
    const uint32_t deadline = last + delay_;
    WaitUntilTick(deadline);  // a stop request ends it early
    // Deadlines follow the previous one so that frame times do not drift; after a stall longer
    // than a frame they start afresh instead of rushing through the missed frames.
    const uint32_t now = TickCount();
    last = static_cast<int32_t>(now - deadline) > static_cast<int64_t>(delay_) ? now : deadline;

    ++frameIndex_;
    previous_ = position_;
    const bool inPlace = stepX_ == 0 && stepY_ == 0;
    if (inPlace) {
      if (frameIndex_ == cartoon_.FrameCount) --loopsLeft_;
      if (loopsLeft_ <= 0) position_.x = static_cast<double>(x1_ - 1);
    }
    if (frameIndex_ == cartoon_.FrameCount) frameIndex_ = 0;
    if (!StopRequested() && loop_ && !InBox(position_)) {
      position_ = start_;
      OnInterfaceThread([&] { Erase(); });
      continue;
    }
    if (!inPlace) {
      position_.x += stepX_;
      position_.y += stepY_;
      OnInterfaceThread([&] { Erase(); });
    }
  }
  OnInterfaceThread([&] { Finish(); });
  return shown;
}

}  // namespace

std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest& request,
                                                AnimationSurface surface, Archive& archive) {
  return std::make_unique<CartoonPlayer>(request, std::move(surface), archive);
}

std::unique_ptr<PlayerThread> MakeCartoonPlayer(const AnimationRequest& request,
                                                AnimationSurface surface) {
  return MakeCartoonPlayer(request, std::move(surface), TheArchive());
}

}  // namespace folvane
