#include "anim/player_thread.h"

#include <chrono>

#include "platform/clock.h"
#include "platform/services.h"

namespace folvane {

PlayerThread::PlayerThread(AnimationSurface surface) : surface_(std::move(surface)) {}

PlayerThread::~PlayerThread() {
  RequestStop();
  Join();
}

void PlayerThread::Start(AnimationEnded onEnded) {
  thread_ = std::thread([this, onEnded = std::move(onEnded)] {
    const int frames = Run();
    OnInterfaceThread([&] {
      if (onEnded) onEnded(frames, drawn_);
    });
    ended_.store(true);
  });
}

void PlayerThread::RequestStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true);
  }
  wake_.notify_all();
}

void PlayerThread::Join() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void PlayerThread::OnInterfaceThread(const std::function<void()>& work) {
  TheServices().MainThread->RunAndWait(work);
}

bool PlayerThread::WaitUntilTick(uint32_t deadline) {
  using Ms = std::chrono::milliseconds;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stop_.load()) return false;
    // The tick count is the steady clock's whole milliseconds: waking at the instant the deadline's
    // millisecond begins, rather than a whole number of milliseconds from now, keeps frames from
    // coming up to a millisecond late.
    const auto tick = std::chrono::floor<Ms>(std::chrono::steady_clock::now());
    // Signed: the tick count may wrap around meanwhile.
    const int32_t remaining =
        static_cast<int32_t>(deadline - static_cast<uint32_t>(tick.time_since_epoch().count()));
    if (remaining <= 0) return true;
    wake_.wait_until(lock, tick + Ms(remaining));
  }
}

}  // namespace folvane
