#pragma once

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game {

// Slot visibility and animation queries on skeleton nodes. A slot is hidden by its colour's alpha 0 and
// shown by alpha 1 (r, g, b stay). The visibility helpers repeat the change on the node's child tagged
// TAG_SKELETON_OVERLAY when there is one. A null skeleton or a missing slot changes nothing.

void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName);
void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName);
/// Every slot whose name contains the fragment, letter case as given.
void HideSlotSubStr(engine::SkeletonAnimation* skeleton, const std::string& fragment);
void ShowSlotSubStr(engine::SkeletonAnimation* skeleton, const std::string& fragment);

/// Seconds of the animation of exactly that name; 0 when there is none (or no skeleton).
float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const std::string& animationName);
/// Track 0 plays an animation of that name.
bool CompareRunningAnimation(engine::SkeletonAnimation* skeleton, const std::string& name);
/// Track 0 plays an animation.
bool getRunningAnimation(engine::SkeletonAnimation* skeleton);
/// One of the animations whose lower-cased name contains "tap", chosen at random (32-bit draw modulo their
/// count); its place in that list becomes the node's user data (the index as a pointer-sized integer).
/// "NOTFOUND" when none.
std::string GetRandomTapAnimation(engine::SkeletonAnimation* skeleton);

/// Log the names of the data's animations, slots or bones, one line each, in data order.
void PrintAllAnimation(engine::SkeletonAnimation* skeleton);
void PrintAllSlots(engine::SkeletonAnimation* skeleton);
void PrintAllBones(engine::SkeletonAnimation* skeleton);

} // namespace game
