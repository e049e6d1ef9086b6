/*
 * Serves time from the system clock or from a stored microsecond count, with m_fixed choosing
 * between them; localTime() goes through now() and breakDown(), so both follow the same mode.
 */
#include "base/Clock.h"

#include <chrono>

namespace engine {

Clock& Clock::getInstance()
{
    static Clock instance;
    return instance;
}

Clock::Reading Clock::now() const
{
    std::int64_t micros = m_fixedMicros;
    if (!m_fixed)
    {
        micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    }
    Reading r;
    r.seconds = micros / 1000000;
    r.microseconds = static_cast<std::int32_t>(micros % 1000000);
    return r;
}

void Clock::setFixed(std::int64_t secondsSinceEpoch)
{
    m_fixed = true;
    m_fixedMicros = secondsSinceEpoch * 1000000;
}

void Clock::setReal()
{
    m_fixed = false;
    m_fixedMicros = 0;
}

void Clock::advance(double seconds)
{
    // Adding 0.5 before the cast rounds to the nearest microsecond: a step of 1/60 s is 16666.67
    // and counts as 16667.
    if (m_fixed)
        m_fixedMicros += static_cast<std::int64_t>(seconds * 1000000.0 + 0.5);
}

std::tm Clock::localTime() const
{
    return breakDown(now().seconds);
}

std::tm Clock::breakDown(std::int64_t secondsSinceEpoch) const
{
    std::tm out{};
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    // UTC keeps the result of a fixed clock independent of the machine's time zone.
    if (m_fixed)
        gmtime_r(&t, &out);
    else
        localtime_r(&t, &out);
    return out;
}

} // namespace engine
