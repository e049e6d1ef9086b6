/*
 * Keeps one point in time as local and UTC seconds with a calendar for each. A setter changes one
 * form and a sync method then rebuilds the other three, using the engine clock's breakdown and one
 * offset shared by all dates. The syncs leave the microseconds alone.
 */
#include "core/LocalDate.h"

#include <cmath>
#include <cstdio>

namespace game {

LocalDate* LocalDate::create()
{
    auto* date = new LocalDate();
    date->autorelease();
    return date;
}

LocalDate* LocalDate::createWithCurrentTime()
{
    return createWithTimevalWithLocaltime(engine::Clock::getInstance().now());
}

LocalDate* LocalDate::createWithTimevalWithLocaltime(const engine::Clock::Reading& time)
{
    LocalDate* date = create();
    date->setTimevalWithLocaltime(time);
    return date;
}

std::tm LocalDate::breakDown(std::int64_t seconds)
{
    return engine::Clock::getInstance().breakDown(seconds);
}

// Takes the calendar by value because timegm and mktime normalize the struct they receive; the
// caller's fields stay as they were.
std::int64_t LocalDate::toSeconds(std::tm calendar)
{
    // The inverse of the clock's breakdown, in the same zone.
    if (engine::Clock::getInstance().isFixed())
        return static_cast<std::int64_t>(timegm(&calendar));
    return static_cast<std::int64_t>(mktime(&calendar));
}

std::int64_t LocalDate::getTimezoneOffset()
{
    // Read once and then kept, so a later zone change counts only after the offset is forgotten or
    // set.
    if (!s_timezoneOffset)
        s_timezoneOffset = static_cast<std::int64_t>(engine::Clock::getInstance().localTime().tm_gmtoff);
    return *s_timezoneOffset;
}

void LocalDate::syncFromLocalTime()
{
    m_local = breakDown(m_seconds);
    // breakDown() applies the local zone itself, so the offset comes off first. In a zone two
    // hours east, 10000 becomes 2800, which breaks down to 02:46:40, the UTC time of 10000.
    m_utcSeconds = m_seconds - getTimezoneOffset();
    m_utc = breakDown(m_utcSeconds);
}

void LocalDate::syncFromLocalDate()
{
    m_seconds = toSeconds(m_local);
    m_utcSeconds = m_seconds - getTimezoneOffset();
    m_utc = breakDown(m_utcSeconds);
}

void LocalDate::syncFromUTCTime()
{
    m_utc = breakDown(m_utcSeconds);
    m_seconds = m_utcSeconds + getTimezoneOffset();
    m_local = breakDown(m_seconds);
}

void LocalDate::syncFromUTCDate()
{
    m_utcSeconds = toSeconds(m_utc);
    m_seconds = m_utcSeconds + getTimezoneOffset();
    m_local = breakDown(m_seconds);
}

void LocalDate::setTimevalWithLocaltime(const engine::Clock::Reading& time)
{
    m_seconds = time.seconds;
    m_microseconds = time.microseconds;
    syncFromLocalTime();
}

double LocalDate::setTime(double t)
{
    // Truncation goes toward zero: 1.9 gives 1 and -1.5 gives -1.
    m_seconds = static_cast<std::int64_t>(std::trunc(t));
    syncFromLocalTime();
    return static_cast<double>(m_seconds);
}

double LocalDate::setTimezoneOffset(std::int64_t offset)
{
    s_timezoneOffset = offset;
    // The UTC seconds stay fixed and the local side moves: with UTC seconds 1000, an offset of
    // 3600 makes the time 4600.
    syncFromUTCTime();
    return static_cast<double>(m_seconds);
}

double LocalDate::getTime() const
{
    return static_cast<double>(m_seconds) + m_microseconds / 1000000.0;
}

int LocalDate::getNoofDays(int month) const
{
    // Months count from 1 here but from 0 in getMonth(), so a caller passing that value adds 1.
    switch (month)
    {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
    {
        const int year = getYear();
        // Century years are leap years only when divisible by 400: 2000 has 29 days in February,
        // 1900 has 28.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default:
        return 0;
    }
}

std::string LocalDate::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d %ld", getYear(), getMonth(), getDay(), getHours(), getMinutes(),
                  getSeconds(), static_cast<long>(m_microseconds));
    return text;
}

} // namespace game
