// libFuzzer target for the atlas reader: every region it reads is looked up again by its name.
#include "FuzzSupport.h"
#include "skeleton/Atlas.h"
#include "skeleton/AtlasRegion.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (Atlas* atlas = Atlas::createFromText(fuzzsupport::text(bytes, size), ""))
    {
        for (const auto& region : atlas->getRegions())
            atlas->findRegion(region.name);
    }
    fuzzsupport::drainPool();
    return 0;
}
