// libFuzzer target for the skeleton JSON loader, and for posing and animating whatever loads.
// The regions come from the skeleton test fixtures' atlases, so the fixtures' attachments resolve.
#include "FuzzSupport.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/Skin.h"
#include "skeleton/TrackEntry.h"

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

std::string g_atlasText;

void pose(SkeletonData* data, std::size_t choice)
{
    Skeleton skeleton(data);
    AnimationState state(data, choice % 3 == 0 ? AnimationState::Policy::EmptyTrack : AnimationState::Policy::Hold);
    // Crossfades, listeners that queue more, and skins that switch skin-only bones on.
    state.setDefaultMix(choice % 4 < 2 ? 0.0f : 0.2f);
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
    fuzzsupport::silenceLog();
    // Pages are separated by a blank line, so the fixture atlases read as one atlas of three pages.
    for (const char* name : {"character.atlas", "example.atlas", "example4.atlas"})
    {
        std::ifstream in(std::string(TOVILI_SKELETON_FIXTURES) + "/" + name);
        std::ostringstream page;
        page << in.rdbuf();
        g_atlasText += "\n" + page.str() + "\n";
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    SkeletonJson reader(Atlas::createFromText(g_atlasText, ""));
    // Half the inputs (by their length) at another scale, which every reader multiplies in.
    reader.setScale(size % 2 == 0 ? 1.0f : 0.5f);
    if (SkeletonData* data = reader.readSkeletonData(fuzzsupport::text(bytes, size)))
        pose(data, size);
    fuzzsupport::drainPool();
    return 0;
}
