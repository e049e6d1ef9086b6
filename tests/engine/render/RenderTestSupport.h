/*
 * Gives the render tests a shared fixture that draws a scene without a window and lets them read
 * single pixels back. A test writes small PNG files into a temporary folder, builds sprites from
 * them under the scene, calls drawFrame and then looks at pixel. The screenshot belongs to the
 * fixture and is replaced by each drawFrame, so pixel is valid only after a successful one.
 * Helpers beside it compare and print colours and capture log output.
 */
#pragma once

#include "EngineTestScene.h"
#include "TempFolder.h"
#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

/// Collects log lines while it lives.
class LogLines
{
public:
    // The sink captures this object's address, so the object must stay where it is while it
    // listens.
    LogLines()
    {
        engine::log::setSink(
            [this](engine::log::Priority, const std::string&, const std::string& text) { m_lines.push_back(text); });
    }
    // A copy's destructor would remove the sink while the first object still expects lines.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // Removes the sink before m_lines is gone. Collectors should not overlap, since the end of one
    // stops logging to the other as well.
    ~LogLines() { engine::log::setSink(nullptr); }

    const std::vector<std::string>& lines() const { return m_lines; }
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int count(const std::string& fragment) const
    {
        int n = 0;
        for (const std::string& line : m_lines)
            if (line.find(fragment) != std::string::npos)
                ++n;
        return n;
    }

private:
    std::vector<std::string> m_lines;
};

/// A running scene drawn by a headless 768 × 1024 renderer, fresh caches and a temporary folder for
/// fixture images.
class RenderTest : public testsupport::EngineTestScene
{
protected:
    // A failed assertion here makes GoogleTest skip the test body but still run TearDown, which
    // therefore has to cope with a missing renderer or screenshot.
    void SetUp() override
    {
        EngineTestScene::SetUp();
        engine::TextureCache::reset();
        engine::SpriteFrameCache::reset();
        renderer = engine::Renderer::createHeadless();
        ASSERT_NE(renderer, nullptr);
        ASSERT_FALSE(folder.empty());
    }

    void TearDown() override
    {
        // The director and the caches are let go while the renderer still exists, and the renderer
        // goes last.
        engine::Director::reset();
        engine::SpriteFrameCache::reset();
        engine::TextureCache::reset();
        releaseShot();
        renderer.reset();
    }

    /// Writes a width × height PNG whose pixel (x, y from the top) is colorAt(x, y); returns its path.
    std::string writePng(const std::string& name, int width, int height,
                         const std::function<engine::Color4B(int x, int y)>& colorAt) const
    {
        // Four bytes per pixel, rows from the top without padding, so a 40 × 40 image takes 6400
        // bytes.
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const engine::Color4B c = colorAt(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        auto* image = engine::Image::create();
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        // The two are joined as they are, so the folder's path has to end in a separator.
        const std::string path = folder + name;
        EXPECT_TRUE(image->saveToFile(path, false));
        return path;
    }

    std::string writeSolidPng(const std::string& name, int width, int height, engine::Color4B color) const
    {
        return writePng(name, width, height, [color](int, int) { return color; });
    }

    /// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    std::string writeQuadrantPng(const std::string& name, int width, int height) const
    {
        return writePng(name, width, height, [width, height](int x, int y) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            if (!bottom)
                return right ? engine::Color4B::GREEN : engine::Color4B::RED;
            return right ? engine::Color4B::WHITE : engine::Color4B::BLUE;
        });
    }

    /// Draws the running scene and keeps a screenshot of it.
    void drawFrame()
    {
        renderer->drawScene(scene);
        // The fixture owns one screenshot at a time, so the previous one is released before its
        // pointer is overwritten.
        releaseShot();
        shot = renderer->newImage();
        ASSERT_NE(shot, nullptr);
    }

    /// The pixel whose lower-left corner is (x, y) in GL points, of the last drawn frame.
    engine::Color4B pixel(int x, int y) const { return shot->getPixel(x, shot->getHeight() - 1 - y); }

    void releaseShot()
    {
        if (shot != nullptr)
            shot->release();
        shot = nullptr;
    }

    std::unique_ptr<engine::Renderer> renderer;
    testsupport::TempFolder temporary;
    // Initialised from the member above, so temporary must stay declared first.
    const std::string folder = temporary.path();
    engine::Image* shot = nullptr;
};

// The channels widen to int before subtracting, so 0 against 1 differs by 1 and does not wrap. The
// default tolerance of 1 absorbs rounding; pass 0 for an exact match.
inline bool sameColor(engine::Color4B a, engine::Color4B b, int tolerance = 1)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Prints channels as numbers, where streaming the bytes directly would print characters.
inline std::string describe(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

} // namespace rendertest
