// The worker thread of one animation player. The thread only decodes, computes and waits; what it
// draws it hands to the interface thread (OnInterfaceThread), which must keep handling events
// while players run. A stop request is noticed at the player's next check and ends its waits at
// once; the player then restores the page and ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/animation.h"

namespace folvane {

class PlayerThread {
 public:
  explicit PlayerThread(AnimationSurface surface);
  virtual ~PlayerThread();  // asks to stop and joins; the thread must not wait for this thread
  PlayerThread(const PlayerThread&) = delete;
  PlayerThread& operator=(const PlayerThread&) = delete;

  // Starts the thread. onEnded runs on the interface thread as the thread's last act, with the
  // frames Run reported and the area the player said it drew in.
  void Start(AnimationEnded onEnded);
  void RequestStop();
  // True once the thread's work, onEnded included, is done (it may still need joining).
  bool Ended() const { return ended_.load(); }
  void Join();

 protected:
  // The player's work on the worker thread; returns the number of frames shown.
  virtual int Run() = 0;

  bool StopRequested() const { return stop_.load(); }
  // Where the player draws (page coordinates): the area the page is drawn again in after it.
  void SetDrawnArea(const Rect& area) { drawn_ = area; }
  // Runs work on the interface thread and waits for it.
  void OnInterfaceThread(const std::function<void()>& work);
  // Waits until the tick count (TickCount()) reaches deadline or a stop is requested, without
  // spinning; false when the wait ended by a stop request.
  bool WaitUntilTick(uint32_t deadline);
  // On the interface thread only: the page surface (nullptr without a page) and showing a
  // changed rectangle of it.
  QImage* Surface() const { return surface_.image ? surface_.image() : nullptr; }
  void Show(const Rect& changed) const {
    if (surface_.show) surface_.show(changed);
  }

 private:
  AnimationSurface surface_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  Rect drawn_{};  // written by the worker before its last hand-over
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace folvane
