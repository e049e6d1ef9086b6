#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// tovili's exit status.
constexpr int kExitDone = 0;     // the script ran to its end, or the player quit
constexpr int kExitFailed = 1;   // anything else
constexpr int kExitBadInput = 2; // a bad command line or script line

/// What the command line asked for.
struct DriverOptions
{
    bool headless = false;
    bool help = false;
    std::optional<std::string> script; // "-": standard input
    std::string assets;                // the asset folder
    bool assetsGiven = false;          // false: the generated placeholder set
    std::optional<std::string> data;   // none: a fresh temporary folder (headless) or the user's folder
    std::optional<std::int64_t> clock; // seconds since the epoch; none: the real clock
    std::optional<std::uint32_t> seed; // none: from the clock
    std::optional<std::string> trace;  // "-": standard output
    std::vector<std::string> hostMissing;
    bool draw = false;

    /// The seed asked for, or one drawn from the launch clock (the fixed one when given, so that a run with
    /// a fixed clock repeats itself).
    std::uint32_t effectiveSeed() const;
};

} // namespace desktop
