/*
 * Answers cooldown and calendar questions by integer arithmetic on file-time ticks. Both the
 * current moment and the zone offset come from one replaceable clock, shared by all callers.
 * Cooldowns compare UTC ticks directly, while day numbers and broken-down times first shift the
 * stamp by the local offset. Additions and multiplications on stamps saturate, and divisions that
 * pick a day or second round down, so odd or early stamps still give ordered results.
 */
#include "Core/TimeManager.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace {

// C++ division cuts toward zero, so one is taken off when a remainder is left and the signs
// differ: FloorDiv(-1, 86400) is -1, the day before, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Stored stamps may hold anything; sums stay at the ends of the range instead of wrapping.
int64_t SatAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SatMul(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  // An overflowing product has no zero factor, so the signs alone tell which end was passed.
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

class DeviceClock : public TimeManager::Clock {
 public:
  int64_t NowFileTime() const override {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return TimeManager::UnixEpochFileTime + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  }
  int64_t LocalOffsetSeconds(int64_t fileTime) const override {
    std::time_t t = static_cast<std::time_t>(FloorDiv(SatAdd(fileTime, -TimeManager::UnixEpochFileTime), TimeManager::TicksPerSecond));
    std::tm local{};
    // A time the C library cannot convert is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
  }
};

int64_t CooldownEnd(int64_t start, int64_t cooldownSeconds) {
  return SatAdd(start, SatMul(cooldownSeconds, TimeManager::TicksPerSecond));
}

int64_t ToLocalTicks(int64_t fileTime) {
  return SatAdd(fileTime, SatMul(TimeManager::clock().LocalOffsetSeconds(fileTime), TimeManager::TicksPerSecond));
}

std::shared_ptr<const TimeManager::Clock>& Current() {
  // Built on first use, so calls made during static initialisation already find a clock.
  static std::shared_ptr<const TimeManager::Clock> clock = std::make_shared<DeviceClock>();
  return clock;
}

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Counts from 0000-03-01, which puts the leap day at the end of the counted year. Day 0 becomes
  // 719468: era 4, year of era 369, day of year 306, mp 10, hence January 1; the last line adds
  // one year for January and February, giving 1970.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

void TimeManager::SetClock(std::shared_ptr<const Clock> clock) {
  Current() = clock ? std::move(clock) : std::make_shared<DeviceClock>();
}

// The reference lives only as long as the clock is held; SetClock may destroy the object behind
// it.
const TimeManager::Clock& TimeManager::clock() { return *Current(); }

int64_t TimeManager::Now() { return clock().NowFileTime(); }

bool TimeManager::OnCoolDown(int64_t startStamp, int64_t cooldownSeconds) {
  return Now() < CooldownEnd(startStamp, cooldownSeconds);
}

int TimeManager::RemainingCooldawn(int64_t startStamp, int64_t cooldownSeconds) {
  int64_t end = CooldownEnd(startStamp, cooldownSeconds);
  int64_t now = Now();
  int64_t diff;
  // On overflow the sign of the wrapped result means nothing, so the end is chosen by comparing
  // the operands.
  if (__builtin_sub_overflow(end, now, &diff))
    diff = end > now ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  int64_t left = diff / TicksPerSecond;  // cut toward zero
  if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(left);
}

int64_t TimeManager::LocalDayNumber(int64_t fileTime) {
  return FloorDiv(ToLocalTicks(fileTime), TicksPerDay);
}

// Two minutes across local midnight count as another day; a clock set back to an earlier date does
// not.
bool TimeManager::AnotherDay(int64_t stamp) { return LocalDayNumber(Now()) > LocalDayNumber(stamp); }

TimeManager::LocalTime TimeManager::ToLocal(int64_t fileTime) {
  int64_t local = ToLocalTicks(fileTime);
  int64_t seconds = FloorDiv(local, TicksPerSecond) - UnixEpochFileTime / TicksPerSecond;
  int64_t days = FloorDiv(seconds, 86400);
  // Because days was rounded down, this stays within 0 to 86399 even before 1970.
  int64_t inDay = seconds - days * 86400;
  LocalTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  return t;
}
