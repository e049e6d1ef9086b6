#pragma once

#include "base/Clock.h"
#include "base/Ref.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace game {

/// A point in time (seconds in 64 bits, so dates after 2038 stay right, and microseconds) with its local
/// and UTC calendar fields kept beside it. Reads the engine's replaceable clock and breaks time down in
/// its zone (UTC when the clock is fixed). Made through the creators, autoreleased.
class LocalDate : public engine::Ref
{
public:
    /// All fields zero (day of the month 0) until a sync or a setter runs.
    static LocalDate* create();
    /// The clock's current time, synced from local time.
    static LocalDate* createWithCurrentTime();
    static LocalDate* createWithTimevalWithLocaltime(const engine::Clock::Reading& time);

    /// Local calendar from the time; UTC seconds = time − offset; UTC calendar from those.
    void syncFromLocalTime();
    /// Time from the local calendar; then UTC as above.
    void syncFromLocalDate();
    /// UTC calendar from the UTC seconds; time = UTC seconds + offset; local calendar from the time.
    void syncFromUTCTime();
    /// UTC seconds from the UTC calendar; then time and local calendar as above.
    void syncFromUTCDate();

    void setTimevalWithLocaltime(const engine::Clock::Reading& time);
    /// Whole seconds of `t` (microseconds kept); returns the new seconds.
    double setTime(double t);
    /// Replaces the process-wide offset (seconds east of UTC) for every date, then syncs this one from
    /// its UTC time; returns its seconds.
    double setTimezoneOffset(std::int64_t offset);

    /// Seconds and microseconds as one number.
    double getTime() const;
    /// The process-wide offset, filled from the clock's local time at the first request.
    static std::int64_t getTimezoneOffset();
    /// Back to "not yet known", as in a new process.
    static void forgetTimezoneOffset() { s_timezoneOffset.reset(); }
    int getMicroseconds() const { return m_microseconds; }
    int getSeconds() const { return m_local.tm_sec; }
    int getMinutes() const { return m_local.tm_min; }
    int getHours() const { return m_local.tm_hour; }
    /// Day of the month, 1-31.
    int getDay() const { return m_local.tm_mday; }
    /// Weekday 0-6, 0 = Sunday.
    int getWeek() const { return m_local.tm_wday; }
    /// Month 0-11, January = 0.
    int getMonth() const { return m_local.tm_mon; }
    int getYear() const { return m_local.tm_year + 1900; }
    /// Days in month 1-12 of this date's year; 0 for any other month.
    int getNoofDays(int month) const;
    /// "year month day hours minutes seconds microseconds", the month 0-based.
    std::string description() const;

private:
    LocalDate() = default;

    static std::tm breakDown(std::int64_t seconds);
    static std::int64_t toSeconds(std::tm calendar);

    std::int64_t m_seconds = 0;
    std::int32_t m_microseconds = 0;
    std::int64_t m_utcSeconds = 0;
    std::tm m_local{};
    std::tm m_utc{};

    static inline std::optional<std::int64_t> s_timezoneOffset;
};

} // namespace game
