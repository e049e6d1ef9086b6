/*
 * Plays a script against the game without a window and turns the outcome into an exit status.
 * run() loads the whole script first, so a bad line stops the run before the game starts, then
 * settles the data folder and hands both to play(). play() sets up the trace, a canvas if one is
 * needed and the runner, in an order their lifetimes depend on. runScript() writes the early
 * settings, launches the game and feeds the commands one by one to execute(), which visits each
 * with an Execution.
 */
#include "HeadlessDriver.h"

#include "GameRunner.h"
#include "RendererCanvas.h"
#include "ScriptParser.h"
#include "StateDump.h"
#include "TemporaryFolder.h"
#include "TraceTarget.h"
#include "TraceWriter.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/UserDefault.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

namespace desktop {

namespace {

// Reaching the end of the input is no failure, so an empty script reads as empty text; only a
// broken stream gives false.
bool readWhole(std::istream& in, std::string& text)
{
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void writeSetting(const ScriptCommand::Set& set)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The setter is picked by the exact type held in the variant, so an int never goes through the
    // float or double setter. What is none of the four tested types goes to the string setter.
    std::visit(
        [&store, &key = set.key](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                store.setBoolForKey(key, value);
            else if constexpr (std::is_same_v<T, int>)
                store.setIntegerForKey(key, value);
            else if constexpr (std::is_same_v<T, float>)
                store.setFloatForKey(key, value);
            else if constexpr (std::is_same_v<T, double>)
                store.setDoubleForKey(key, value);
            else
                store.setStringForKey(key, value);
        },
        set.value);
    store.flush();
}

/// Log lines go to the trace; a person may want them on the terminal too.
bool echoLogRequested()
{
    const char* value = std::getenv("TOVILI_LOG");
    return value != nullptr && std::string(value) == "stderr";
}

} // namespace

HeadlessDriver::HeadlessDriver(DriverOptions options) : m_options(std::move(options)) {}

int HeadlessDriver::run()
{
    int status = kExitDone;
    const std::optional<std::vector<ScriptCommand>> commands = loadScript(status);
    if (!commands)
        return status;
    std::error_code error;
    // Only a folder named on the command line is checked; the default set is taken as it is. A
    // failed lookup counts as no folder, since the error_code form does not throw.
    if (m_options.assetsGiven && !std::filesystem::is_directory(m_options.assets, error))
    {
        std::fprintf(stderr, "tovili: no asset folder %s\n", m_options.assets.c_str());
        return kExitBadInput;
    }
    if (m_options.data)
    {
        // This also returns false for a folder that already exists, so only the error code tells a
        // failure.
        std::filesystem::create_directories(*m_options.data, error);
        if (error)
        {
            std::fprintf(stderr, "tovili: cannot make %s: %s\n", m_options.data->c_str(), error.message().c_str());
            return kExitFailed;
        }
        return play(*commands, *m_options.data);
    }
    const TemporaryFolder folder;
    if (folder.path().empty())
    {
        std::fprintf(stderr, "tovili: cannot make a temporary folder\n");
        return kExitFailed;
    }
    return play(*commands, folder.path());
}

std::optional<std::vector<ScriptCommand>> HeadlessDriver::loadScript(int& status) const
{
    // The list is empty here and for an empty script alike; runScript() tells the two apart by
    // m_options.script and gives only the first its default run time.
    if (!m_options.script)
        return std::vector<ScriptCommand>{};
    std::string text;
    bool read = false;
    if (*m_options.script == "-")
        read = readWhole(std::cin, text);
    else
    {
        std::ifstream in(*m_options.script, std::ios::binary);
        read = in && readWhole(in, text);
    }
    if (!read)
    {
        std::fprintf(stderr, "tovili: cannot read the script %s\n", m_options.script->c_str());
        status = kExitBadInput;
        return std::nullopt;
    }
    ScriptParser::Error error;
    std::optional<std::vector<ScriptCommand>> commands = ScriptParser::parse(text, error);
    if (!commands)
    {
        const std::string name = *m_options.script == "-" ? "stdin" : *m_options.script;
        std::fprintf(stderr, "tovili: %s:%d: %s\n", name.c_str(), error.line, error.message.c_str());
        status = kExitBadInput;
    }
    return commands;
}

int HeadlessDriver::play(const std::vector<ScriptCommand>& commands, const std::string& dataDir)
{
    TraceTarget target;
    if (!target.open(m_options.trace.value_or("-")))
        return kExitFailed;
    // The trace outlives the runner, so that the game's last words at shut-down are traced too.
    TraceWriter trace(*target.stream(), GameRunner::kFrameSeconds, echoLogRequested());
    // Declared before the runner, which keeps a bare pointer to it, so that it is destroyed only
    // after the runner has shut the game down.
    std::unique_ptr<RendererCanvas> canvas;
    if (needsDrawing(commands))
    {
        std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createHeadless();
        if (!renderer)
        {
            std::fprintf(stderr, "tovili: cannot make a surface to draw on\n");
            return kExitFailed;
        }
        canvas = std::make_unique<RendererCanvas>(std::move(renderer));
    }
    SessionOptions session;
    session.assetsDir = m_options.assets;
    session.dataDir = dataDir;
    session.clockEpoch = m_options.clock;
    session.seed = m_options.effectiveSeed();
    GameRunner runner(session, m_options.hostMissing, canvas.get());
    trace.setFrameSource([&runner] { return runner.frame(); });
    runner.setDrawEveryFrame(m_options.draw);

    const int status = runScript(runner, commands);
    // A bad trace only turns a success into a failure; a script that failed keeps its own status.
    if (status == kExitDone && !trace.isGood())
    {
        std::fprintf(stderr, "tovili: the trace could not be written\n");
        return kExitFailed;
    }
    return status;
}

bool HeadlessDriver::needsDrawing(const std::vector<ScriptCommand>& commands) const
{
    // Most runs never draw a frame, and then need no surface to draw on.
    return m_options.draw || std::any_of(commands.begin(), commands.end(),
                                         [](const ScriptCommand& c) { return c.is<ScriptCommand::Shot>(); });
}

int HeadlessDriver::runScript(GameRunner& runner, const std::vector<ScriptCommand>& commands)
{
    // The store reads the data folder now; settings written before the first frame are what the game finds.
    engine::UserDefault::reset();
    // Settings ahead of the first command that runs frames are written before the launch,
    // overtaking other commands between them. With set, notice, set, wait, set, the first two
    // settings are written here, then the game launches, the loop runs notice and wait, and the
    // last setting is written in its turn.
    const auto firstFrames =
        std::find_if(commands.begin(), commands.end(), [](const ScriptCommand& c) { return c.runsFrames(); });
    for (auto it = commands.begin(); it != firstFrames; ++it)
    {
        if (const auto* set = std::get_if<ScriptCommand::Set>(&it->action))
            writeSetting(*set);
    }
    engine::log::info("tovili", "seed " + std::to_string(runner.session().options().seed));
    runner.launch();
    if (!m_options.script)
        runner.runSeconds(kDefaultRunSeconds);

    int status = kExitDone;
    for (auto it = commands.begin(); it != commands.end(); ++it)
    {
        // Already written before the launch; writing it again here could undo a value the game has
        // stored since.
        if (it < firstFrames && it->is<ScriptCommand::Set>())
            continue;
        // Checked before every command, quit included, so a script that outlasts the game fails
        // and names the first line that was not run.
        if (runner.hasEnded())
        {
            std::fprintf(stderr, "tovili: the game ended before line %d\n", it->line);
            return kExitFailed;
        }
        if (!execute(runner, *it, status))
            break;
    }
    // Moves at the very end of the script have no later command or frame to push them out, so they
    // are delivered here.
    runner.fingers().flushMoves();
    return status;
}

namespace {

/// Runs one verb; false when the script ends here (quit, or a file that cannot be written).
struct Execution
{
    GameRunner& runner;
    // The exit status kept in runScript(); only succeeded() changes it, so quit leaves it at
    // kExitDone.
    int& status;

    bool operator()(const ScriptCommand::Wait& wait) const
    {
        runner.runSeconds(wait.seconds);
        return true;
    }
    bool operator()(const ScriptCommand::Frames& frames) const
    {
        runner.steps(frames.count);
        return true;
    }
    bool operator()(const ScriptCommand::Tap& tap) const
    {
        runner.fingers().tap(tap.point);
        return true;
    }
    bool operator()(const ScriptCommand::Down& down) const
    {
        runner.fingers().down(down.point, down.finger);
        return true;
    }
    bool operator()(const ScriptCommand::Move& move) const
    {
        runner.fingers().move(move.point, move.finger);
        return true;
    }
    bool operator()(const ScriptCommand::Up& up) const
    {
        runner.fingers().up(up.point, up.finger);
        return true;
    }
    bool operator()(const ScriptCommand::Drag& drag) const
    {
        runner.fingers().drag(drag.from, drag.to, drag.seconds, drag.finger);
        return true;
    }
    bool operator()(const ScriptCommand::Key& key) const
    {
        runner.releaseKey(key.code);
        return true;
    }
    // An unknown entry point is logged by the runner and the script goes on; the same holds for a
    // scene class that cannot be opened.
    bool operator()(const ScriptCommand::Notice& notice) const
    {
        runner.notice(notice.name, notice.argument);
        return true;
    }
    bool operator()(const ScriptCommand::Set& set) const
    {
        writeSetting(set);
        return true;
    }
    bool operator()(const ScriptCommand::Background&) const
    {
        runner.background();
        return true;
    }
    bool operator()(const ScriptCommand::Foreground&) const
    {
        runner.foreground();
        return true;
    }
    bool operator()(const ScriptCommand::Clock& clock) const
    {
        engine::Clock::getInstance().setFixed(clock.epoch);
        return true;
    }
    bool operator()(const ScriptCommand::Shot& shot) const { return succeeded(runner.saveShot(shot.file)); }
    bool operator()(const ScriptCommand::Dump& dump) const
    {
        return succeeded(StateDump::write(dump.file, runner.elapsedSeconds()));
    }
    bool operator()(const ScriptCommand::Open& open) const
    {
        runner.open(open.className);
        return true;
    }
    bool operator()(const ScriptCommand::Quit&) const { return false; }

    bool succeeded(bool written) const
    {
        if (!written)
            status = kExitFailed;
        return written;
    }
};

} // namespace

// Touches and frames flush the moves themselves, but key, notice, shot and dump do not, and would
// overtake earlier moves without the flush here.
bool HeadlessDriver::execute(GameRunner& runner, const ScriptCommand& command, int& status)
{
    // Move lines wait for the frame boundary; whatever comes next goes after them.
    if (!command.is<ScriptCommand::Move>())
        runner.fingers().flushMoves();
    // std::visit compiles only while Execution accepts every kind of action, so a new verb needs
    // its own operator there.
    return std::visit(Execution{runner, status}, command.action);
}

} // namespace desktop
