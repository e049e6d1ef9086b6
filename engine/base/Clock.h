#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

/// The wall clock the game reads. Real time by default; tests and the driver fix it and advance it
/// with the frames. A fixed clock breaks local time down as UTC so that a clock of 10:00 is hour 10.
class Clock
{
public:
    struct Reading
    {
        std::int64_t seconds = 0;      // since the epoch
        std::int32_t microseconds = 0; // 0..999999
    };

    static Clock& getInstance();

    Reading now() const;
    /// Stops following real time: from now on the clock reads `secondsSinceEpoch` plus what advance() adds.
    void setFixed(std::int64_t secondsSinceEpoch);
    /// Back to the real clock and the system's local zone.
    void setReal();
    bool isFixed() const { return m_fixed; }
    /// Moves a fixed clock forward; ignored on the real clock.
    void advance(double seconds);
    /// Local-time breakdown of now().
    std::tm localTime() const;
    /// Local-time breakdown of any instant, in the same zone as localTime().
    std::tm breakDown(std::int64_t secondsSinceEpoch) const;

private:
    bool m_fixed = false;
    std::int64_t m_fixedMicros = 0;
};

} // namespace engine
