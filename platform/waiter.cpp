#include "platform/waiter.h"

#include <time.h>

#include <cerrno>

#include "platform/clock.h"

namespace folvane {

void SleepingWaiter::Sleep(int ms) {
  if (ms <= 0) return;
  // An absolute deadline on the monotonic clock: a signal cannot stretch or shorten the wait.
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += ms / 1000;
  deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_nsec -= 1000000000L;
    ++deadline.tv_sec;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void SleepingWaiter::SleepUntil(uint32_t deadline) {
  // The difference taken as signed keeps working when the tick count wraps around.
  const int32_t remaining = static_cast<int32_t>(deadline - TickCount());
  if (remaining > 0) Sleep(remaining);
}

}  // namespace folvane
