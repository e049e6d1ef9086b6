// The settings store on the frame and behind it, on tmpfs (/dev/shm) where there is one, as a phone's flash
// is not what is measured here:
// - the frame's cost of a flush with one change, beside a bare write-aside, fsync and rename of the same
//   file (what the frame paid before), with the writer busy (flushes back to back) and idle (a frame's
//   worth of time apart: the flush wakes it);
// - a whole write through the writer (flush, then wait for it), beside the bare write, both timed as
//   the processor time of the whole process (every thread): the work a write costs, not the time the
//   two threads take to wake each other;
// - a flush with nothing changed, and the same with the unchanged write before it, alone.
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int kOtherSettings = 200;

/// A folder of its own, on tmpfs when the machine has one.
struct BenchFolder
{
    BenchFolder()
    {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/tovili-bench-XXXXXX";
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string(base) + "/";
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

/// A store of a realistic size in the folder: the food counts, the meters and their last percentages.
UserDefault& filledStore(const BenchFolder& folder)
{
    FileUtils::getInstance().setWritablePath(folder.path);
    UserDefault::reset();
    UserDefault& store = UserDefault::getInstance();
    for (int i = 0; i < kOtherSettings; ++i)
        store.setIntegerForKey("Food_" + std::to_string(i % 6) + "_Item_" + std::to_string(i), i);
    for (int tag = 112; tag <= 117; ++tag)
    {
        store.setFloatForKey("View" + std::to_string(tag), 60.0f);
        store.setFloatForKey("LastPercentage" + std::to_string(tag), 60.0f);
    }
    store.flush();
    store.waitForWrites();
    return store;
}

void ChangedFlushOnTheFrame_ours(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    float value = 50.0f;
    for (auto _ : state)
    {
        value = value == 50.0f ? 49.0f : 50.0f;
        store.setFloatForKey("View112", value);
        store.flush();
    }
    store.waitForWrites();
}

double processSeconds()
{
    timespec now = {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void WholeWrite_ours(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    float value = 50.0f;
    for (auto _ : state)
    {
        const double start = processSeconds();
        value = value == 50.0f ? 49.0f : 50.0f;
        store.setFloatForKey("View112", value);
        store.flush();
        store.waitForWrites();
        state.SetIterationTime(processSeconds() - start);
    }
}

/// Timed by hand around the flush alone: the wait for the writer to go idle is not the frame's.
void ChangedFlushWriterIdle(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    float value = 50.0f;
    for (auto _ : state)
    {
        store.waitForWrites();
        value = value == 50.0f ? 49.0f : 50.0f;
        store.setFloatForKey("View112", value);
        const auto start = std::chrono::steady_clock::now();
        store.flush();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    store.waitForWrites();
}

/// The same file written aside, synced and renamed over, by hand.
void bareWrites(benchmark::State& state, bool processTime)
{
    const BenchFolder folder;
    filledStore(folder);
    std::ifstream in(folder.path + UserDefault::kFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = folder.path + "bare.xml";
    const std::string temp = path + ".tmp";
    for (auto _ : state)
    {
        const double start = processTime ? processSeconds() : 0.0;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), path.c_str());
        if (processTime)
            state.SetIterationTime(processSeconds() - start);
    }
}

void BareWrite(benchmark::State& state)
{
    bareWrites(state, false);
}

void BareWrite_processTime(benchmark::State& state)
{
    bareWrites(state, true);
}

void UnchangedFlush(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    for (auto _ : state)
        store.flush();
}

void UnchangedSetAndFlush(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    for (auto _ : state)
    {
        store.setFloatForKey("View112", 60.0f);
        store.flush();
    }
}

} // namespace

BENCHMARK(ChangedFlushOnTheFrame_ours)->Name("ChangedFlushWriterBusy/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWrite)->Name("ChangedFlushWriterBusy/baseline")->Unit(benchmark::kMicrosecond);
// A fixed count: each round waits a few milliseconds for the writer, and the flush timed is well under a
// microsecond, so a minimum time would take a million rounds.
BENCHMARK(ChangedFlushWriterIdle)
    ->Name("ChangedFlushWriterIdle/ours")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWrite)->Name("ChangedFlushWriterIdle/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeWrite_ours)->Name("WholeWriteThroughTheWriter/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWrite_processTime)
    ->Name("WholeWriteThroughTheWriter/baseline")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedFlush)->Unit(benchmark::kNanosecond);
BENCHMARK(UnchangedSetAndFlush)->Unit(benchmark::kNanosecond);
