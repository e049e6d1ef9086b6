#pragma once

#include "DriverOptions.h"
#include "ScriptCommand.h"

#include <optional>
#include <vector>

namespace desktop {

class GameRunner;

/// `tovili --headless`: runs the game without a window, frame by frame, as the script says, and writes the
/// trace. Draws only for a screenshot unless asked to draw every frame.
class HeadlessDriver
{
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadInput = 2;
    /// What runs when there is no script: the launch and this much simulated time.
    static constexpr double kDefaultRunSeconds = 10.0;

    explicit HeadlessDriver(DriverOptions options);

    /// The exit status: done, failed, or bad command line or script line (the reason on standard error).
    int run();

private:
    /// nullopt (and the exit status in `status`) when the script cannot be read or has a bad line.
    std::optional<std::vector<ScriptCommand>> loadScript(int& status) const;
    /// The status for the rest of the run after the game's data folder and trace are in place.
    int play(const std::vector<ScriptCommand>& commands, const std::string& dataDir);
    /// False when the run must stop: quit, or a failure (then `status` says which).
    bool execute(GameRunner& runner, const ScriptCommand& command, int& status);

    DriverOptions m_options;
};

} // namespace desktop
