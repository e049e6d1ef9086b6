#pragma once

#include "DriverOptions.h"
#include "ScriptCommand.h"

#include <functional>
#include <optional>
#include <vector>

namespace desktop {

class GameRunner;

/// `tovili --headless`: runs the game without a window, frame by frame, as the script says, and writes the
/// trace. Draws only for a screenshot unless asked to draw every frame.
class HeadlessDriver
{
public:
    /// What runs when there is no script: the launch and this much simulated time.
    static constexpr double kDefaultRunSeconds = 10.0;

    explicit HeadlessDriver(DriverOptions options);

    /// The exit status: done, failed, or bad command line or script line (the reason on standard error).
    int run();

private:
    /// nullopt (and the exit status in `status`) when the script cannot be read or has a bad line.
    std::optional<std::vector<ScriptCommand>> loadScript(int& status) const;
    /// The run on a data folder that exists: opens the trace and, when needed, a surface to draw on.
    int play(const std::vector<ScriptCommand>& commands, const std::string& dataDir);
    bool needsDrawing(const std::vector<ScriptCommand>& commands) const;
    /// Settings written before the launch, the launch, then the script (or the default run).
    int runScript(GameRunner& runner, const std::vector<ScriptCommand>& commands);
    /// False when the run must stop: quit, or a failure (then `status` says which).
    bool execute(GameRunner& runner, const ScriptCommand& command, int& status);

    DriverOptions m_options;
    std::function<void()> m_flushTrace;
};

} // namespace desktop
