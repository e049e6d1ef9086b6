/*
 * Times one frame's worth of settings work: eleven float writes and a flush on a store that
 * already holds two hundred other entries. One benchmark repeats the stored values and the other
 * alters them in each iteration, so the two show what a flush costs without and with changes to
 * save.
 */
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

// The room bar's per-frame pattern: eleven float writes and a flush, on a store of a realistic size.
constexpr int kFrameFloats = 11;
constexpr int kOtherSettings = 200;

void fillStore(UserDefault& store)
{
    for (int i = 0; i < kOtherSettings; ++i)
        store.setIntegerForKey("Food_" + std::to_string(i % 6) + "_Item_" + std::to_string(i), i);
    for (int i = 0; i < kFrameFloats; ++i)
        store.setFloatForKey("Meter" + std::to_string(i), 50.0f);
    // Flushed here so that the timed loop starts with nothing pending.
    store.flush();
}

void runFrames(benchmark::State& state, bool change)
{
    const testsupport::TempFolder folder;
    // Set before the store is created again, so its file lands in the temporary folder.
    FileUtils::getInstance().setWritablePath(folder.path());
    UserDefault::reset();
    UserDefault& store = UserDefault::getInstance();
    fillStore(store);
    // Built ahead of the loop to keep string building out of the timing.
    std::string keys[kFrameFloats];
    for (int i = 0; i < kFrameFloats; ++i)
        keys[i] = "Meter" + std::to_string(i);
    // Equals what fillStore wrote, so the unchanged run stores nothing new; the changed run goes
    // 49, 50, 49 and so on.
    float value = 50.0f;
    for (auto _ : state)
    {
        if (change)
            value = value == 50.0f ? 49.0f : 50.0f;
        for (const std::string& key : keys)
            store.setFloatForKey(key, value);
        store.flush();
    }
}

void BM_UserDefaultFrameUnchanged(benchmark::State& state)
{
    runFrames(state, false);
}

void BM_UserDefaultFrameChanged(benchmark::State& state)
{
    runFrames(state, true);
}

} // namespace

BENCHMARK(BM_UserDefaultFrameUnchanged);
BENCHMARK(BM_UserDefaultFrameChanged)->Unit(benchmark::kMicrosecond);
