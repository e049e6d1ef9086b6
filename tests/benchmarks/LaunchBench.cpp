// The launch to its first drawn frame headless, beside reading and decoding the files that launch reads.
// Which files those are is watched (inotify) during one launch before measuring.
#include "GameRunner.h"
#include "Harness.h"
#include "RendererCanvas.h"
#include "TempFolder.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <png.h>
#include <pugixml.hpp>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string assets()
{
    return testsupport::Harness::defaultAssets();
}

/// A first launch on an empty writable folder, drawn into a software surface, up to its first frame.
/// Returns the seconds from the launch's start to its first drawn frame: what comes after (quitting, which
/// waits for the settings file to reach the disk) is not the launch.
double launchOnce(const std::string& dataDir)
{
    // Every launch of the process starts from nothing, as a new process would.
    engine::TextureCache::reset();
    engine::SpriteFrameCache::reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const auto start = std::chrono::steady_clock::now();
    desktop::SessionOptions options;
    options.assetsDir = assets();
    options.dataDir = dataDir;
    options.clockEpoch = testsupport::Harness::parseClock("2026-03-02T10:00");
    options.seed = 7;
    desktop::RendererCanvas canvas(engine::Renderer::createHeadless());
    desktop::GameRunner runner(options, {}, &canvas);
    runner.setDrawEveryFrame(true);
    runner.launch();
    runner.step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The asset files one launch opens.
std::vector<std::string> filesTheLaunchReads(const std::string& dataDir)
{
    const int watch = inotify_init1(IN_NONBLOCK);
    std::vector<std::string> files;
    if (watch < 0)
        return files;
    inotify_add_watch(watch, assets().c_str(), IN_OPEN);
    launchOnce(dataDir);
    std::set<std::string> seen;
    alignas(inotify_event) char buffer[65536];
    for (;;)
    {
        const ssize_t length = read(watch, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && (event->mask & IN_ISDIR) == 0)
                seen.insert(assets() + "/" + event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    files.assign(seen.begin(), seen.end());
    return files;
}

std::vector<char> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Reads the file and decodes it as the launch must at the least: images to pixels, JSON and property
/// lists to documents; other text is read alone.
void readAndDecode(const std::string& path)
{
    const std::vector<char> bytes = readAll(path);
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".png")
    {
        // Straight to RGBA8888, the pixels every image ends as.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
            return;
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    else if (extension == ".json")
    {
        nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        benchmark::DoNotOptimize(document.is_discarded());
    }
    else if (extension == ".plist" || extension == ".xml")
    {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size()));
    }
    else
    {
        benchmark::DoNotOptimize(bytes.data());
    }
}

struct Quiet
{
    Quiet()
    {
        engine::log::setSink([](engine::log::Priority, const std::string&, const std::string&) {});
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    ~Quiet() { engine::log::setSink({}); }
};

void BM_Launch(benchmark::State& state)
{
    Quiet quiet;
    testsupport::TempFolder folder;
    const std::string dataDir = folder.path() + "data";
    for (auto _ : state)
        state.SetIterationTime(launchOnce(dataDir));
}
BENCHMARK(BM_Launch)->Name("Launch/ours")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadAndDecode(benchmark::State& state)
{
    Quiet quiet;
    testsupport::TempFolder folder;
    const std::vector<std::string> files = filesTheLaunchReads(folder.path() + "data");
    for (auto _ : state)
        for (const std::string& file : files)
            readAndDecode(file);
    state.SetLabel(std::to_string(files.size()) + " files");
}
BENCHMARK(BM_ReadAndDecode)->Name("Launch/baseline")->Unit(benchmark::kMillisecond);

} // namespace
