// The colouring layer's scan-line fill of a whole portrait picture, beside OpenCV's flood fill of the same
// pixels in the same run. Each iteration fills the same region, alternating between two colours.
#include "Harness.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "rooms/colouring/SpriteFloodFill.h"
#include "scene/Director.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kBlack(0, 0, 0, 255);

/// A colouring page: a border, rings, bars and scattered dots, in canvas orientation (y up). The white
/// around them is one region of most of the page.
std::vector<engine::Color4B> outlinePicture()
{
    std::vector<engine::Color4B> p(std::size_t(kWidth) * kHeight, kWhite);
    // Points outside the picture are dropped, so the shapes below need no clipping of their own.
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            p[std::size_t(y) * kWidth + x] = kBlack;
    };
    for (int x = 0; x < kWidth; ++x)
        for (int t = 0; t < 3; ++t)
            set(x, t), set(x, kHeight - 1 - t);
    for (int y = 0; y < kHeight; ++y)
        for (int t = 0; t < 3; ++t)
            set(t, y), set(kWidth - 1 - t, y);
    // Each ring is a centre x, a centre y and an inner radius. The largest has an outer radius of
    // 152, about 955 pixels around, so 4000 steps move about a quarter of a pixel each and leave
    // no gap for a fill to slip through.
    const int rings[][3] = {{200, 300, 90}, {520, 260, 120}, {380, 640, 150}, {160, 860, 70}, {600, 880, 60}};
    for (const auto& r : rings)
        for (int a = 0; a < 4000; ++a)
        {
            const double t = a * 2 * M_PI / 4000;
            for (int w = 0; w < 3; ++w)
                set(int(r[0] + (r[2] + w) * std::cos(t)), int(r[1] + (r[2] + w) * std::sin(t)));
        }
    // Ten bars, two pixels thick and 260 long, each shifted by its height: the one at y = 80
    // starts at x = 40 + 26 = 66.
    for (int y = 80; y < 980; y += 90)
        for (int x = 40; x < 300; ++x)
            set(x + (y / 3) % 200, y), set(x + (y / 3) % 200, y + 1);
    // The dots come from fixed multipliers rather than a random source, so both benchmarks get the
    // same picture on each call.
    for (int i = 0; i < 3000; ++i)
        set((i * 7919) % kWidth, (i * 104729) % kHeight);
    return p;
}

struct Layer
{
    Layer()
    {
        harness = std::make_unique<testsupport::Harness>();
        harness->frames(1);
        engine::Director::getInstance().replaceScene(game::SpriteFloodFill::scene());
        harness->frames(1);
        layer = harness->findFirst<game::SpriteFloodFill>();
        const std::vector<engine::Color4B> picture = outlinePicture();
        std::vector<std::uint8_t> topFirst;
        // The picture counts y upwards while the texture bytes begin with the top row, so row 1023
        // is copied first.
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x)
            {
                const engine::Color4B c = picture[std::size_t(y) * kWidth + x];
                topFirst.insert(topFirst.end(), {c.r, c.g, c.b, c.a});
            }
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(topFirst.data(), topFirst.size(), engine::Texture2D::PixelFormat::RGBA8888, kWidth,
                              kHeight, engine::Size(kWidth, kHeight));
        engine::Sprite* source = engine::Sprite::createWithTexture(texture);
        layer->addChild(source);
        layer->createTexture(source, "Pencil_Brush.png");
    }
    std::unique_ptr<testsupport::Harness> harness;
    game::SpriteFloodFill* layer = nullptr;
};

Layer& sharedLayer()
{
    // Built on the first call, before that benchmark's timed loop, and reused when the library
    // calls the function again with another iteration count.
    static Layer layer;
    return layer;
}

void FloodFill768x1024_ours(benchmark::State& state)
{
    game::SpriteFloodFill* layer = sharedLayer().layer;
    const engine::Color4B colours[] = {{255, 50, 50, 255}, {50, 50, 255, 255}};
    int turn = 0;
    std::size_t painted = 0;
    for (auto _ : state)
    {
        // The flip picks the index, starting with 1, and the fill below uses the same one; a
        // repeated colour would leave nothing to repaint.
        layer->change_color(colours[turn ^= 1]);
        // The point lies in pixel (10, 10), past the three-pixel border, which is also where the
        // OpenCV fill starts.
        layer->fillFromPoint(engine::Vec2(10.5f, 10.5f), colours[turn]);
        benchmark::DoNotOptimize(layer->getCanvas()->getTexData());
    }
    // Counted after the timed loop. The baseline reports the area of its own fill, so the two
    // counters show whether both painted the same region.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            painted += layer->pictureAt(x, y) == colours[turn] ? 1 : 0;
    state.counters["pixels"] = double(painted);
}

void FloodFill768x1024_baseline(benchmark::State& state)
{
    // The same picture as three-channel bytes, rows in canvas order.
    const std::vector<engine::Color4B> picture = outlinePicture();
    // Alpha is left out because OpenCV's flood fill takes one or three channels.
    cv::Mat image(kHeight, kWidth, CV_8UC3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const engine::Color4B c = picture[std::size_t(y) * kWidth + x];
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(c.r, c.g, c.b);
        }
    const cv::Scalar colours[] = {{255, 50, 50}, {50, 50, 255}};
    int turn = 0;
    int painted = 0;
    for (auto _ : state)
    {
        // The zero differences let only pixels of exactly the region's colour join, and the 4
        // connects them by their sides alone, so the fill cannot pass diagonally between outline
        // pixels. The return value is the number of pixels repainted.
        painted = cv::floodFill(image, cv::Point(10, 10), colours[turn ^= 1], nullptr, cv::Scalar(), cv::Scalar(), 4);
        benchmark::DoNotOptimize(image.data);
    }
    state.counters["pixels"] = double(painted);
}

} // namespace

BENCHMARK(FloodFill768x1024_ours)->Name("FloodFill768x1024/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(FloodFill768x1024_baseline)->Name("FloodFill768x1024/baseline")->Unit(benchmark::kMillisecond);
