#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock.h"
#include "platform/waiter.h"

namespace folvane {
namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The waits keep to their time: never shorter, and a deadline passed (or nothing to wait) costs
// nothing. Upper bounds are loose: the machine may be busy.
TEST(SleepingWaiter, SleepsUntilItsTimeAndNoLonger) {
  struct Case {
    const char* name;
    int ms;
    bool untilDeadline;  // SleepUntil(TickCount() + ms) instead of Sleep(ms)
    long long atLeast, below;
  };
  const Case cases[] = {
      {"sleep", 30, false, 30, 1000},
      {"nothing to sleep", 0, false, 0, 1000},
      {"negative", -5, false, 0, 1000},
      {"deadline ahead", 30, true, 30, 1000},
      {"deadline passed", -10, true, 0, 1000},
      {"deadline half the tick range back", -(1 << 30), true, 0, 1000},
  };
  SleepingWaiter waiter;
  for (const Case& c : cases) {
    const auto start = Clock::now();
    if (c.untilDeadline) {
      waiter.SleepUntil(TickCount() + static_cast<uint32_t>(c.ms));
    } else {
      waiter.Sleep(c.ms);
    }
    const long long took = MsSince(start);
    EXPECT_GE(took, c.atLeast) << c.name;
    EXPECT_LT(took, c.below) << c.name;
  }
}

}  // namespace
}  // namespace folvane
