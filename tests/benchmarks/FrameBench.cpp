// Frames drawn headless beside the floor of any software frame: clearing the 768 × 1024 surface and copying
// one full-size texture onto it with the same SDL software renderer, in the same pixel format. And 1,000
// sprites beside 1,000 plain copies of the same texture.
#include "Harness.h"
#include "base/AutoreleasePool.h"
#include "core/GameGlobals.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "rooms/CareView.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = engine::Renderer::kDesignWidth;
constexpr int kHeight = engine::Renderer::kDesignHeight;

/// With TOVILI_BENCH_SHOTS=DIR, the last frame of a case is saved there as NAME.png, to look at.
void saveLastFrame(engine::Renderer& renderer, const std::string& name)
{
    // Without the variable nothing is written. Callers run this after their timing loop, so saving
    // does not count in the result.
    const char* folder = std::getenv("TOVILI_BENCH_SHOTS");
    if (folder == nullptr)
        return;
    if (engine::Image* image = renderer.newImage())
    {
        image->saveToFile(std::string(folder) + "/" + name + ".png");
        image->release();
    }
}

// The headless surface's own format: what the engine's software target draws into.
constexpr Uint32 kNativeFormat = SDL_PIXELFORMAT_ARGB8888;

/// An SDL software renderer on a surface of the design size and a texture to copy onto it.
struct SoftwareTarget
{
    // Fills the texture with a fixed pattern. When not opaque, the pixels where x + y is a
    // multiple of 5 get alpha 0x80 and the rest 0xFF, so (0, 0) is half transparent and (1, 0) is
    // solid.
    SoftwareTarget(int textureWidth, int textureHeight, bool opaque)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, kNativeFormat);
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, kNativeFormat, SDL_TEXTUREACCESS_STATIC, textureWidth, textureHeight);
        std::vector<Uint32> pixels(std::size_t(textureWidth) * textureHeight);
        for (int y = 0; y < textureHeight; ++y)
            for (int x = 0; x < textureWidth; ++x)
            {
                const Uint32 alpha = opaque || (x + y) % 5 != 0 ? 0xFFu : 0x80u;
                pixels[std::size_t(y) * textureWidth + x] =
                    alpha << 24 | Uint32(x * 7 % 256) << 16 | Uint32(y * 3 % 256) << 8 | 0x40u;
            }
        // The pitch is in bytes, four per pixel: 256 for a texture 64 wide.
        SDL_UpdateTexture(texture, nullptr, pixels.data(), textureWidth * 4);
        // An opaque texture is copied without blending, which keeps the floor as low as it can be;
        // the other one has to blend.
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    // The order matters: a texture belongs to its renderer, which would free it along with itself,
    // and the renderer draws into the surface, which therefore goes last.
    ~SoftwareTarget()
    {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// The target is built once outside the loop, so only clear, copy and flush are timed.
void BM_Floor(benchmark::State& state)
{
    SoftwareTarget target(kWidth, kHeight, true);
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        SDL_RenderCopy(target.renderer, target.texture, nullptr, nullptr);
        // SDL may queue render commands; the flush makes it carry them out inside the timed
        // iteration.
        SDL_RenderFlush(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
}
// The same floor is registered under two names, so that each of the two frame cases has a baseline
// beside its "ours" entry.
BENCHMARK(BM_Floor)->Name("HomeRoomFrame/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Name("TitleFrame/baseline")->Unit(benchmark::kMillisecond);

/// The game booted headless on the generated assets, with a software renderer of its own.
struct Game
{
    // Steps one frame after the harness is built, before the renderer is created.
    Game()
    {
        harness = std::make_unique<testsupport::Harness>();
        harness->frames(1);
        renderer = engine::Renderer::createHeadless();
    }

    // One iteration covers both the game's step and the drawing, whereas the baseline only draws.
    void frame()
    {
        harness->frames(1);
        renderer->drawScene(harness->runningScene());
    }

    // Declared before the renderer, so it is destroyed after it.
    std::unique_ptr<testsupport::Harness> harness;
    std::unique_ptr<engine::Renderer> renderer;
};

void BM_TitleFrame(benchmark::State& state)
{
    Game game;
    // Lets one simulated second pass before the timing starts, so the boot is not measured.
    game.harness->seconds(1.0);
    for (auto _ : state)
        game.frame();
    // The label shows which scene was really running at the end, which reveals a case that
    // measured the wrong one.
    state.SetLabel(game.harness->sceneClass());
    saveLastFrame(*game.renderer, "title");
}
BENCHMARK(BM_TitleFrame)->Name("TitleFrame/ours")->Unit(benchmark::kMillisecond);

void BM_HomeRoomFrame(benchmark::State& state)
{
    Game game;
    // This setting and LastView are put in place before createScene() is called. The two seconds
    // that follow run untimed.
    game.harness->setBool("CareViewFirstTime", true);
    LastView = 1;
    engine::Director::getInstance().replaceScene(game::CareView::createScene());
    game.harness->seconds(2.0);
    for (auto _ : state)
        game.frame();
    state.SetLabel(game.harness->sceneClass());
    saveLastFrame(*game.renderer, "home");
}
BENCHMARK(BM_HomeRoomFrame)->Name("HomeRoomFrame/ours")->Unit(benchmark::kMillisecond);

constexpr int kSprites = 1000;
constexpr int kSpriteSize = 64;

// Where sprite i stands: on whole pixels, spread over the surface.
SDL_Rect spriteRect(int i)
{
    // The modulus keeps the whole sprite inside the surface. On 768 × 1024, sprite 20 stands at x
    // = 740 % 704 = 36 and y = 1060 % 960 = 100.
    return SDL_Rect{(i * 37) % (kWidth - kSpriteSize), (i * 53) % (kHeight - kSpriteSize), kSpriteSize, kSpriteSize};
}

// The baseline for the sprite case: the same count, size, places and pixel pattern, but drawn with
// bare SDL copies that blend.
void BM_PlainCopies(benchmark::State& state)
{
    SoftwareTarget target(kSpriteSize, kSpriteSize, false);
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (int i = 0; i < kSprites; ++i)
        {
            const SDL_Rect rect = spriteRect(i);
            SDL_RenderCopy(target.renderer, target.texture, nullptr, &rect);
        }
        SDL_RenderFlush(target.renderer);
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    // There is no engine renderer here for saveLastFrame to use, so the surface is written
    // directly, as a BMP.
    if (const char* folder = std::getenv("TOVILI_BENCH_SHOTS"))
        SDL_SaveBMP(target.surface, (std::string(folder) + "/plain-copies.bmp").c_str());
}
BENCHMARK(BM_PlainCopies)->Name("Sprites1000/baseline")->Unit(benchmark::kMillisecond);

/// A scene of 1,000 sprites of one half-transparent 64 × 64 texture, turned by `degrees`.
struct SpriteField
{
    // Builds the whole scene before any timing. The pixels repeat the pattern of SoftwareTarget's
    // texture, here as bytes in the order red, green, blue, alpha.
    explicit SpriteField(float degrees)
    {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < kSpriteSize; ++y)
            for (int x = 0; x < kSpriteSize; ++x)
                pixels.insert(pixels.end(), {std::uint8_t(x * 7 % 256), std::uint8_t(y * 3 % 256), 0x40,
                                             std::uint8_t((x + y) % 5 != 0 ? 0xFF : 0x80)});
        texture = engine::Texture2D::create();
        texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888, kSpriteSize,
                              kSpriteSize, engine::Size(kSpriteSize, kSpriteSize));
        // The texture and the scene are retained because the pool is cleared below, which would
        // otherwise drop their last reference. The sprites need no retain, since the scene holds
        // them as children.
        texture->retain();
        scene = engine::Scene::create();
        scene->retain();
        for (int i = 0; i < kSprites; ++i)
        {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            const SDL_Rect rect = spriteRect(i);
            // spriteRect gives a top left corner with y downwards, the scene wants a center with y
            // upwards. The rectangle at (36, 100) becomes x = 36 + 32 = 68 and y = 1024 - 100 - 32
            // = 892.
            sprite->setPosition(engine::Vec2(rect.x + kSpriteSize / 2, kHeight - rect.y - kSpriteSize / 2));
            sprite->setRotation(degrees);
            scene->addChild(sprite);
        }
        engine::AutoreleasePool::getInstance().clear();
        renderer = engine::Renderer::createHeadless();
    }
    SpriteField(const SpriteField&) = delete;
    SpriteField& operator=(const SpriteField&) = delete;
    ~SpriteField()
    {
        // The renderer goes first, while the scene and texture it has drawn still exist.
        renderer.reset();
        scene->release();
        texture->release();
    }

    engine::Texture2D* texture = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

// Times drawScene alone: the scene is not stepped between iterations, so each one draws the same
// picture.
void drawSprites(benchmark::State& state, float degrees, const std::string& name)
{
    SpriteField field(degrees);
    for (auto _ : state)
        field.renderer->drawScene(field.scene);
    saveLastFrame(*field.renderer, name);
}

void BM_Sprites(benchmark::State& state)
{
    drawSprites(state, 0.0f, "sprites");
}
BENCHMARK(BM_Sprites)->Name("Sprites1000/ours")->Unit(benchmark::kMillisecond);

// Turned sprites take the triangle road; measured alone.
void BM_TurnedSprites(benchmark::State& state)
{
    // Same field as the unturned case apart from the angle, so the difference between the two is
    // the price of turning.
    drawSprites(state, 30.0f, "turned-sprites");
}
BENCHMARK(BM_TurnedSprites)->Name("Sprites1000Turned30")->Unit(benchmark::kMillisecond);

} // namespace
