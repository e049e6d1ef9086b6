// libFuzzer target for the atlas and skeleton JSON loaders, and for posing whatever loads.
// The first input byte picks the loader (even: atlas, odd: skeleton JSON); the rest is the file text.
// Build from the repository root with clang, ASan and UBSan, then run on a corpus folder:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Iengine
//           tests/fuzz/SkeletonLoaderFuzz.cpp engine/skeleton/*.cpp engine/skeleton/detail/*.cpp
//           engine/base/*.cpp -o build/skeleton_fuzz
//   build/skeleton_fuzz -max_len=4096 -max_total_time=120 build/fuzz-corpus
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/Skin.h"
#include "skeleton/TrackEntry.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace engine;

namespace {

const char* const kAtlas = "p.png\nsize: 64,64\nbody\n  xy: 2, 2\n  size: 40, 60\nhand-fist\n  rotate: true\n"
                           "  xy: 44, 2\n  size: 18, 22\n  orig: 20, 24\n  offset: 1, 1\n";

void pose(SkeletonData* data, std::uint8_t choice)
{
    Skeleton skeleton(data);
    AnimationState state(data, choice % 3 == 0 ? AnimationState::Policy::EmptyTrack : AnimationState::Policy::Hold);
    // Crossfades, listeners that queue more, and skins that switch skin-only bones on.
    state.setDefaultMix(choice % 2 == 0 ? 0.0f : 0.2f);
    int heard = 0;
    state.addListener([&](TrackEntry&, EventType type, const AnimationEvent*) {
        if (type == EventType::Complete && ++heard < 4)
            state.addEmptyAnimation(1, 0.1f, 0.0f);
    });
    if (!data->getSkins().empty())
        skeleton.setSkin(data->getSkins().back()->getName());
    int track = 0;
    for (const auto& animation : data->getAnimations())
    {
        state.setAnimation(track % 2, animation->getName(), track % 3 == 0);
        state.addAnimation(track % 2, animation->getName(), false, -0.1f);
        ++track;
    }
    for (int frame = 0; frame < 8; ++frame)
    {
        state.update(0.3f);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        skeleton.getBounds();
    }
    skeleton.setToSetupPose();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    log::setSink([](log::Priority, const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    if (bytes[0] % 2 == 0)
    {
        Atlas::createFromText(text, "");
    }
    else
    {
        SkeletonJson reader(Atlas::createFromText(kAtlas, ""));
        reader.setScale(bytes[0] % 4 == 1 ? 1.0f : 0.5f);
        if (SkeletonData* data = reader.readSkeletonData(text))
            pose(data, bytes[0]);
    }
    AutoreleasePool::getInstance().clear();
    return 0;
}
