// libFuzzer target for sprite-sheet property lists: every frame the sheet names becomes a sprite drawn by a
// small headless renderer on a 32 × 32 sheet texture.
#include "FuzzSupport.h"
#include "base/Geometry.h"
#include "platform/PlistReader.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Created once and used for the inputs that follow, as is the sheet picture at g_sheet, so a
// single input does no set-up of its own.
std::unique_ptr<Renderer> g_renderer;
std::string g_sheet;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    g_renderer = Renderer::createHeadless(64, 64);
    // mkdtemp writes the final folder name over the six X characters, so the template must be a
    // writable array and not a pointer to a literal.
    char folder[] = "/tmp/tovili-sheet-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    g_sheet = std::string(folder) + "/sheet.png";
    std::vector<unsigned char> pixels(32 * 32 * 4);
    // The cast keeps the low byte, so the pattern wraps: byte 36 is 252 and byte 37 is 259 - 256 =
    // 3.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    Image* image = Image::create();
    if (!image->initWithRawData(pixels.data(), pixels.size(), 32, 32) || !image->saveToFile(g_sheet, false))
        std::abort();
    fuzzsupport::drainPool();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const ValueMap dictionary = PlistReader::readValueMap(fuzzsupport::text(bytes, size), "fuzz.plist");
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithDictionary(dictionary, g_sheet);
    const auto frames = dictionary.find("frames");
    // The input may lack this key or hold another type under it, so both are ruled out before
    // asValueMap is called.
    if (frames != dictionary.end() && frames->second.getType() == Value::Type::Map)
    {
        g_renderer->beginFrame();
        for (const auto& [name, entry] : frames->second.asValueMap())
            if (Sprite* sprite = Sprite::createWithSpriteFrameName(name))
            {
                sprite->setPosition(32, 32);
                sprite->visit(*g_renderer, AffineTransform::IDENTITY);
            }
    }
    // The frame cache outlives a call. Resetting it keeps the names registered by one input from
    // resolving in the next, so a failing input can be replayed alone.
    SpriteFrameCache::reset();
    fuzzsupport::drainPool();
    return 0;
}
