// Time as the player believes it: the tick count for waits and timing, and the date and time of
// day (which --clock may set to a fixed start).
#pragma once

#include <cstdint>

namespace folvane {

struct DateTime {
  int Year = 0, Month = 0, Day = 0;  // Month 1..12, Day 1..31
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  int DayOfWeek = 0;  // 0 Sunday .. 6 Saturday
};

// Milliseconds of a monotonic clock (the millisecond tick count).
uint32_t TickCount();
// Milliseconds since the player started.
int64_t ElapsedMs();
// The local date and time, running on from the --clock start when one was given.
DateTime Now();
// Makes Now() start at the given local date and time from this moment on.
void SetClockStart(const DateTime& start);
// Parses YYYY-MM-DDTHH:MM:SS; false when the text is not a valid date and time.
bool ParseClock(const char* text, DateTime& out);

}  // namespace folvane

namespace folvane {

// The clock as a service: the tick count and the date and time. The system clock serves the
// functions above; tests use a manual clock that moves only when told.
class ClockService {
 public:
  virtual ~ClockService() = default;
  virtual uint32_t Ticks() { return TickCount(); }
  virtual DateTime Now() { return folvane::Now(); }
};

class ManualClock : public ClockService {
 public:
  uint32_t Ticks() override { return ticks; }
  DateTime Now() override { return now; }
  uint32_t ticks = 0;
  DateTime now{2000, 1, 1, 12, 0, 0, 0, 6};
};

}  // namespace folvane
