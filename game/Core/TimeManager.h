#pragma once
// Cooldowns and day changes over stored 64-bit file times (100 ns ticks since 1601-01-01 UTC). The clock
// is replaceable so the answers can be checked at any moment, midnight and time zones included.
#include <cstdint>
#include <memory>

class TimeManager {
 public:
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerDay = 86400 * TicksPerSecond;
  // File time of 1970-01-01 00:00 UTC.
  static constexpr int64_t UnixEpochFileTime = 116444736000000000;

  class Clock {
   public:
    virtual ~Clock() = default;
    // Now as a file time (UTC based).
    virtual int64_t NowFileTime() const = 0;
    // Seconds the local time is ahead of UTC at that moment.
    virtual int64_t LocalOffsetSeconds(int64_t fileTime) const = 0;
  };

  // A broken-down local time.
  struct LocalTime {
    int year = 1601, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };

  // The device clock when none is set; nullptr puts it back.
  static void SetClock(std::shared_ptr<const Clock> clock);
  static const Clock& clock();

  static int64_t Now();
  // True while now < start + cooldown seconds.
  static bool OnCoolDown(int64_t startStamp, int64_t cooldownSeconds);
  // Whole seconds left, cut toward zero; negative once over. Saturates at the int range, so a stamp of
  // 0 (never started) reads as long over rather than wrapping.
  static int RemainingCooldawn(int64_t startStamp, int64_t cooldownSeconds);
  // Today's local date is later than the stamp's local date (calendar dates only).
  static bool AnotherDay(int64_t stamp);

  // The local calendar time of a file time, on the current clock's zone.
  static LocalTime ToLocal(int64_t fileTime);
  static LocalTime LocalNow() { return ToLocal(Now()); }
  // Days since 1601-01-01 of the stamp's local date.
  static int64_t LocalDayNumber(int64_t fileTime);
};
