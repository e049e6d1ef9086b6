/*
 * Picks the seed for a run.
 */
#include "DriverOptions.h"

#include <chrono>

namespace desktop {

std::uint32_t DriverOptions::effectiveSeed() const
{
    if (seed)
        return *seed;
    const std::int64_t micros =
        clock
            ? *clock * 1000000
            : std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // Folds the upper half into the lower, since the cast keeps only the low 32 bits.
    return static_cast<std::uint32_t>(micros ^ (micros >> 32));
}

} // namespace desktop
