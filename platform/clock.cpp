/*
 * Gives the player its clocks: a millisecond tick count, the time elapsed since start-up, and the
 * local date and time. Now() reads the system clock unless SetClockStart has fixed a start. In
 * that case it adds the steady time elapsed since that call to the start's time_t. ParseClock
 * checks a command-line date before it is passed to SetClockStart.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace folvane {

namespace {
using SteadyClock = std::chrono::steady_clock;
// Set during static initialisation, so ElapsedMs counts from program start-up.
const SteadyClock::time_point g_start = SteadyClock::now();

// These three are set together by SetClockStart; Now() reads the other two only when this is true.
bool g_fixedStart = false;
SteadyClock::time_point g_fixedAt;
std::time_t g_fixedEpoch = 0;  // the --clock start as a local time_t

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // A year divisible by 100 is a leap year only when it is also divisible by 400. So 2000 gives
  // February 29 days and 1900 gives 28.
  return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

// The cast keeps the low 32 bits, so the count wraps about every 49.7 days.
uint32_t TickCount() {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch())
          .count());
}

int64_t ElapsedMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - g_start)
      .count();
}

DateTime Now() {
  std::time_t seconds;
  int millis;
  if (g_fixedStart) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - g_fixedAt)
                  .count();
    // Elapsed steady milliseconds run on from the fixed start. For example, 2500 ms gives two
    // seconds more and millis 500.
    seconds = g_fixedEpoch + static_cast<std::time_t>(ms / 1000);
    millis = static_cast<int>(ms % 1000);
  } else {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    seconds = static_cast<std::time_t>(ms / 1000);
    millis = static_cast<int>(ms % 1000);
  }
  std::tm tm{};
  // Converts to local time, so the fields follow the host's time zone.
  localtime_r(&seconds, &tm);
  DateTime dt;
  dt.Year = tm.tm_year + 1900;
  dt.Month = tm.tm_mon + 1;
  dt.Day = tm.tm_mday;
  dt.Hour = tm.tm_hour;
  dt.Minute = tm.tm_min;
  dt.Second = tm.tm_sec;
  dt.Millisecond = millis;
  dt.DayOfWeek = tm.tm_wday;
  return dt;
}

void SetClockStart(const DateTime& start) {
  std::tm tm{};
  tm.tm_year = start.Year - 1900;
  tm.tm_mon = start.Month - 1;
  tm.tm_mday = start.Day;
  tm.tm_hour = start.Hour;
  tm.tm_min = start.Minute;
  tm.tm_sec = start.Second;
  // Lets mktime decide whether daylight saving applies. The start's Millisecond and DayOfWeek are
  // not used.
  tm.tm_isdst = -1;
  g_fixedEpoch = std::mktime(&tm);
  g_fixedAt = SteadyClock::now();
  g_fixedStart = true;
}

bool ParseClock(const char* text, DateTime& out) {
  int y, mo, d, h, mi, s;
  char tail;
  // A character after the seconds makes sscanf return 7 instead of 6, so trailing text is
  // rejected.
  if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  // DaysInMonth rejects days such as 2001-02-29 or 04-31.
  if (y < 1601 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
      mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    return false;
  out = DateTime{y, mo, d, h, mi, s, 0, 0};
  return true;
}

}  // namespace folvane
