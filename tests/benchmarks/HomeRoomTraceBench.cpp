// One simulated second (60 frames, not drawn) of the home room headless with the trace written to a file,
// beside the same second with no trace: the trace's cost. Simulated seconds per wall second are 1000 / ms.
#include "ClockText.h"
#include "GameRunner.h"
#include "TempFolder.h"
#include "TraceTarget.h"
#include "TraceWriter.h"
#include "platform/UserDefault.h"
#include "rooms/CareView.h"
#include "scene/Director.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// The home room after one simulated second, ready to be timed. A fixed clock and seed give each
// run the same starting conditions.
struct HomeRoom
{
    HomeRoom()
    {
        desktop::SessionOptions options;
        options.assetsDir = std::string(TOVILI_BINARY_DIR) + "/assets";
        options.dataDir = data.path();
        options.clockEpoch = desktop::parseClockText("2026-03-02T10:00");
        options.seed = 7;
        runner = std::make_unique<desktop::GameRunner>(options, std::vector<std::string>{}, nullptr);
        // Clears stored settings before the launch, so values left by an earlier case in the same
        // process do not carry over.
        engine::UserDefault::reset();
        runner->launch();
        runner->steps(1);
        engine::Director::getInstance().replaceScene(game::CareView::createScene());
        runner->steps(60);
    }
    // Declared before the runner, so the folder outlives the runner that uses it.
    testsupport::TempFolder data;
    std::unique_ptr<desktop::GameRunner> runner;
};

// Both cases share this path and differ only in the trace. The room is built before the trace is
// opened, so booting is neither traced nor timed.
void runSeconds(benchmark::State& state, bool traced)
{
    const testsupport::TempFolder traceFolder;
    desktop::TraceTarget target;
    std::optional<desktop::TraceWriter> trace;
    HomeRoom room;
    if (traced)
    {
        target.open(traceFolder.file("trace.jsonl"));
        trace.emplace(*target.stream(), desktop::GameRunner::kFrameSeconds, false, target.fd());
        // The lambda holds a reference to `room` and asks for its runner at each call, giving 0
        // once that is gone.
        trace->setFrameSource([&room] { return room.runner ? room.runner->frame() : 0; });
    }
    for (auto _ : state)
        room.runner->steps(60);
    // Ends the runner while the trace writer and its target still exist.
    room.runner.reset();
}

void HomeRoomSecond_ours(benchmark::State& state)
{
    runSeconds(state, true);
}

void HomeRoomSecond_baseline(benchmark::State& state)
{
    runSeconds(state, false);
}

} // namespace

BENCHMARK(HomeRoomSecond_ours)->Name("HomeRoomSecondTraced/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(HomeRoomSecond_baseline)->Name("HomeRoomSecondTraced/baseline")->Unit(benchmark::kMillisecond);
