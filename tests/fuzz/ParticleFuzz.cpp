// libFuzzer target for particle files: an emitter read from the property list runs two simulated seconds
// and is drawn by a small headless renderer.
#include "FuzzSupport.h"
#include "base/Geometry.h"
#include "base/Random.h"
#include "platform/PlistReader.h"
#include "render/ParticleSystemQuad.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"

#include <memory>

using namespace engine;

namespace {

std::unique_ptr<Renderer> g_renderer;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    g_renderer = Renderer::createHeadless(64, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Random::getInstance().seed(1);
    const ValueMap dictionary = PlistReader::readValueMap(fuzzsupport::text(bytes, size), "fuzz.plist");
    if (ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary))
    {
        system->setPosition(32, 32);
        for (int frame = 0; frame < 120; ++frame)
        {
            system->update(1.0f / 60.0f);
            if (frame % 40 == 0)
            {
                g_renderer->beginFrame();
                system->visit(*g_renderer, AffineTransform::IDENTITY);
            }
        }
    }
    fuzzsupport::drainPool();
    // Embedded images are cached by their data: one input's texture must not feed the next.
    TextureCache::reset();
    return 0;
}
