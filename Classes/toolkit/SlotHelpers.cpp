/*
 * Changes slot visibility and answers questions about animations on skeleton nodes. The four show
 * and hide functions differ only in the alpha they pass and in whether they match a whole name or
 * a fragment; both routes end in setSlotAlpha, once for the node and once for its overlay. The
 * animation queries read either track 0 or the skeleton's data and do not consult the overlay.
 * Null skeletons are turned away before the inner helpers run, since those dereference their
 * argument unchecked.
 */
#include "toolkit/SlotHelpers.h"

#include "base/Log.h"
#include "base/Random.h"
#include "core/GameLog.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/ToolkitTags.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

using engine::SkeletonAnimation;

namespace game {

namespace {

// The cast gives nullptr both when no child has the tag and when the tagged child is another kind
// of node. The caller must pass a non-null skeleton.
SkeletonAnimation* overlayOf(const SkeletonAnimation* skeleton)
{
    return dynamic_cast<SkeletonAnimation*>(skeleton->getChildByTag(TAG_SKELETON_OVERLAY));
}

void setSlotAlpha(SkeletonAnimation* skeleton, const std::string& slotName, float alpha)
{
    engine::Slot* slot = skeleton->findSlot(slotName);
    if (slot == nullptr)
        return;
    // The colour is read, changed and written back whole, so the slot keeps its red, green and
    // blue.
    engine::Color4F color = slot->getColor();
    color.a = alpha;
    slot->setColor(color);
}

void setNamedSlotAlpha(SkeletonAnimation* skeleton, const std::string& slotName, float alpha)
{
    if (skeleton == nullptr)
        return;
    setSlotAlpha(skeleton, slotName, alpha);
    // Runs even if the node itself lacks the slot, so a slot that exists only on the overlay is
    // still changed.
    if (SkeletonAnimation* overlay = overlayOf(skeleton))
        setSlotAlpha(overlay, slotName, alpha);
}

// Takes the names from the skeleton's data, then changes the node's own slot of each matching
// name. An empty fragment is found in every name and so affects all slots.
void setFragmentAlpha(SkeletonAnimation* skeleton, const std::string& fragment, float alpha)
{
    const engine::SkeletonData* data = skeleton->getSkeletonData();
    if (data == nullptr)
        return;
    for (const engine::SlotData& slot : data->getSlots())
    {
        if (slot.name.find(fragment) != std::string::npos)
            setSlotAlpha(skeleton, slot.name, alpha);
    }
}

void setFragmentSlotsAlpha(SkeletonAnimation* skeleton, const std::string& fragment, float alpha)
{
    if (skeleton == nullptr)
        return;
    setFragmentAlpha(skeleton, fragment, alpha);
    // The overlay is matched against its own data, so its slots need not be the same as the
    // node's.
    if (SkeletonAnimation* overlay = overlayOf(skeleton))
        setFragmentAlpha(overlay, fragment, alpha);
}

// The result points at the animation held by the track entry; the caller does not own it. nullptr
// covers both a missing skeleton and an empty track.
const engine::Animation* runningOnTrackZero(const SkeletonAnimation* skeleton)
{
    if (skeleton == nullptr)
        return nullptr;
    const engine::TrackEntry* entry = skeleton->getCurrent(0);
    return entry != nullptr ? &entry->getAnimation() : nullptr;
}

std::string lowerCased(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void HideSlot(SkeletonAnimation* skeleton, const std::string& slotName)
{
    setNamedSlotAlpha(skeleton, slotName, 0.0f);
}

void ShowSlot(SkeletonAnimation* skeleton, const std::string& slotName)
{
    setNamedSlotAlpha(skeleton, slotName, 1.0f);
}

void HideSlotSubStr(SkeletonAnimation* skeleton, const std::string& fragment)
{
    setFragmentSlotsAlpha(skeleton, fragment, 0.0f);
}

void ShowSlotSubStr(SkeletonAnimation* skeleton, const std::string& fragment)
{
    setFragmentSlotsAlpha(skeleton, fragment, 1.0f);
}

float GetAnimationDuration(SkeletonAnimation* skeleton, const std::string& animationName)
{
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->getSkeletonData() : nullptr;
    if (data == nullptr)
        return 0.0f;
    const engine::Animation* animation = data->findAnimation(animationName);
    return animation != nullptr ? animation->getDuration() : 0.0f;
}

bool CompareRunningAnimation(SkeletonAnimation* skeleton, const std::string& name)
{
    const engine::Animation* animation = runningOnTrackZero(skeleton);
    return animation != nullptr && animation->getName() == name;
}

bool getRunningAnimation(SkeletonAnimation* skeleton)
{
    return runningOnTrackZero(skeleton) != nullptr;
}

std::string GetRandomTapAnimation(SkeletonAnimation* skeleton)
{
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->getSkeletonData() : nullptr;
    if (data == nullptr)
        return "NOTFOUND";
    std::vector<std::string> taps;
    for (const auto& animation : data->getAnimations())
    {
        // Lower case is used only for matching; the list keeps the original spelling, so "HeadTap"
        // matches and is returned as "HeadTap".
        if (lowerCased(animation->getName()).find("tap") != std::string::npos)
            taps.push_back(animation->getName());
    }
    // Must come before the draw, because a modulo by an empty list's size would divide by zero.
    // The node's user data stays as it was.
    if (taps.empty())
        return "NOTFOUND";
    // With three matches, a draw of 7 gives 7 % 3 = 1, the second name in the list.
    const std::uint32_t index = engine::random32() % static_cast<std::uint32_t>(taps.size());
    // The pointer carries a number, not an address: readers must cast it back to an integer and
    // never dereference it. Any earlier user data on the node is replaced.
    skeleton->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)));
    return taps[index];
}

void PrintAllAnimation(SkeletonAnimation* skeleton)
{
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->getSkeletonData() : nullptr;
    if (data == nullptr)
        return;
    // Names go in as arguments to "%s", so a percent sign within a name is printed as it is.
    for (const auto& animation : data->getAnimations())
        engine::log::print(kLogTag, "%s", animation->getName().c_str());
}

void PrintAllSlots(SkeletonAnimation* skeleton)
{
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->getSkeletonData() : nullptr;
    if (data == nullptr)
        return;
    for (const engine::SlotData& slot : data->getSlots())
        engine::log::print(kLogTag, "%s", slot.name.c_str());
}

void PrintAllBones(SkeletonAnimation* skeleton)
{
    const engine::SkeletonData* data = skeleton != nullptr ? skeleton->getSkeletonData() : nullptr;
    if (data == nullptr)
        return;
    for (const engine::BoneData& bone : data->getBones())
        engine::log::print(kLogTag, "%s", bone.name.c_str());
}

} // namespace game
