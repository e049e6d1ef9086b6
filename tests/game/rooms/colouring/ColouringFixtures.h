#pragma once

#include "Harness.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "rooms/colouring/SpriteFloodFill.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colouringtest {

using engine::Color4B;
using engine::Vec2;

inline const Color4B kWhite(255, 255, 255, 255);
inline const Color4B kBlack(0, 0, 0, 255);
inline const Color4B kRed(255, 50, 50, 255);
inline const Color4B kClear(0, 0, 0, 0);

inline bool sameRgb(Color4B a, Color4B b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

/// A line picture in canvas orientation: pixel (x, y) is what shows at layer point (x, y), y up.
struct Picture
{
    Picture(int w, int h, Color4B background = kWhite) : width(w), height(h), pixels(std::size_t(w) * h, background) {}

    Color4B& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    Color4B at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    void line(int x1, int y1, int x2, int y2, Color4B c = kBlack)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                at(x, y) = c;
    }
    /// A one-pixel outline around [x1, x2] × [y1, y2].
    void frame(int x1, int y1, int x2, int y2, Color4B c = kBlack)
    {
        line(x1, y1, x2, y1, c);
        line(x1, y2, x2, y2, c);
        line(x1, y1, x1, y2, c);
        line(x2, y1, x2, y2, c);
    }
    /// Rows top first, as a texture or a PNG holds them.
    std::vector<std::uint8_t> topFirst() const
    {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels.size() * 4);
        for (int row = height - 1; row >= 0; --row)
            for (int x = 0; x < width; ++x)
            {
                const Color4B c = at(x, row);
                bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
            }
        return bytes;
    }
    /// A sprite showing the picture.
    engine::Sprite* sprite() const
    {
        const std::vector<std::uint8_t> bytes = topFirst();
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(bytes.data(), bytes.size(), engine::Texture2D::PixelFormat::RGBA8888, width, height,
                              engine::Size(float(width), float(height)));
        return engine::Sprite::createWithTexture(texture);
    }
    /// Saved as a PNG at `path`.
    bool save(const std::string& path) const
    {
        const std::vector<std::uint8_t> bytes = topFirst();
        engine::Image* image = engine::Image::create();
        return image->initWithRawData(bytes.data(), bytes.size(), width, height) && image->saveToFile(path, false);
    }

    int width;
    int height;
    std::vector<Color4B> pixels;
};

/// The game launched, then a scene holding nothing but a colouring layer, one frame on.
struct ColouringRoom
{
    explicit ColouringRoom(testsupport::Harness& harness) : harness(harness)
    {
        harness.frames(1);
        engine::Director::getInstance().replaceScene(game::SpriteFloodFill::scene());
        harness.frames(1);
        layer = harness.findFirst<game::SpriteFloodFill>();
        overlay = harness.writablePath() + "/overlay.png";
        Picture(10, 10, kClear).save(overlay);
    }

    /// The canvas set up from the picture through createTexture, with a see-through 10 × 10 overlay.
    void setUp(const Picture& picture)
    {
        engine::Sprite* source = picture.sprite();
        layer->addChild(source);
        layer->createTexture(source, overlay);
    }

    /// The canvas set up through createTexture1 from the picture saved as the overlay file.
    void setUp1(const Picture& picture)
    {
        const std::string file = harness.writablePath() + "/picture1.png";
        picture.save(file);
        engine::Sprite* source = Picture(picture.width, picture.height).sprite();
        layer->addChild(source);
        layer->createTexture1(source, file, "ignored.png");
    }

    /// A tap on canvas pixel (x, y), at its centre.
    void fill(int x, int y) { layer->fillFromPoint(Vec2(x + 0.5f, y + 0.5f), kClear); }

    Color4B canvas(int x, int y) const { return layer->getCanvas()->pixelAt(Vec2(float(x), float(y))); }

    /// Every canvas pixel, row by row from the bottom.
    std::vector<Color4B> canvasPixels() const
    {
        std::vector<Color4B> all;
        for (int y = 0; y < layer->getCanvasHeight(); ++y)
            for (int x = 0; x < layer->getCanvasWidth(); ++x)
                all.push_back(canvas(x, y));
        return all;
    }

    int effects(const std::string& file) const
    {
        int n = 0;
        for (const std::string& played : harness.playedEffects())
            n += played == file ? 1 : 0;
        return n;
    }

    testsupport::Harness& harness;
    game::SpriteFloodFill* layer = nullptr;
    std::string overlay;
};

} // namespace colouringtest
