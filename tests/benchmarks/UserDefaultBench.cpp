// The settings store on the frame and behind it. The frame's cost of a flush with one change, beside the
// synchronous write the frame used to wait for; a whole write through the writer (flush, then wait for
// it), beside a bare write-aside, fsync and rename of the same bytes; a flush with nothing changed, alone.
// On tmpfs (/dev/shm) where there is one, as a phone's flash is not what is measured here.
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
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

/// The frame waits for the file, as it did when the store wrote on the frame.
void SynchronousWrite(benchmark::State& state)
{
    const BenchFolder folder;
    UserDefault& store = filledStore(folder);
    float value = 50.0f;
    for (auto _ : state)
    {
        value = value == 50.0f ? 49.0f : 50.0f;
        store.setFloatForKey("View112", value);
        store.flush();
        store.waitForWrites();
    }
}

void FileWrite_baseline(benchmark::State& state)
{
    const BenchFolder folder;
    filledStore(folder);
    std::ifstream in(folder.path + UserDefault::kFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = folder.path + "bare.xml";
    const std::string temp = path + ".tmp";
    for (auto _ : state)
    {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), path.c_str());
    }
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

BENCHMARK(ChangedFlushOnTheFrame_ours)->Name("ChangedFlushOnTheFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SynchronousWrite)->Name("ChangedFlushOnTheFrame/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(SynchronousWrite)->Name("FileWrite/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FileWrite_baseline)->Name("FileWrite/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(UnchangedFlush)->Unit(benchmark::kNanosecond);
BENCHMARK(UnchangedSetAndFlush)->Unit(benchmark::kNanosecond);
