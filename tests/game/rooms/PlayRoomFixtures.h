#pragma once

#include "Harness.h"
#include "HudFixtures.h"
#include "core/GameGlobals.h"
#include "pet/BabyAnimation.h"
#include "render/ParticleSystem.h"
#include "render/ProgressTimer.h"
#include "rooms/HUDLayer.h"
#include "scene/Director.h"
#include "skeleton/Animation.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace playroomtest {

using hudtest::countOf;
using hudtest::meter;

/// A new scene of the room replacing the running one and running for one frame. `lastView` is what the
/// room's bar finds; settings written just before are what the room reads.
template <class Room> Room* replaceWith(testsupport::Harness& harness, int lastView)
{
    LastView = lastView;
    engine::Director::getInstance().replaceScene(Room::createScene());
    harness.frames(1);
    return harness.findFirst<Room>();
}

/// The game launched and past its first frame, then the room as replaceWith gives it.
template <class Room> Room* enterRoom(testsupport::Harness& harness, int lastView)
{
    harness.frames(1);
    return replaceWith<Room>(harness, lastView);
}

/// The particle systems of the file among the node's children.
inline std::vector<const engine::ParticleSystem*> particlesOf(const engine::Node* node, const std::string& file)
{
    std::vector<const engine::ParticleSystem*> found;
    for (const engine::Node* child : node->getChildren())
    {
        const auto* particles = dynamic_cast<const engine::ParticleSystem*>(child);
        if (particles != nullptr && particles->getFile() == file)
            found.push_back(particles);
    }
    return found;
}

/// The screen point of a point in the node's parent space (the layer's squeeze included).
inline engine::Vec2 onScreen(const engine::Node* node, engine::Vec2 point)
{
    return node->getParent()->convertToWorldSpace(point);
}

/// A tap at the centre of the node's bounding box.
inline void tapNode(testsupport::Harness& harness, const engine::Node* node)
{
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 screen = onScreen(node, {box.getMidX(), box.getMidY()});
    harness.tap(screen.x, screen.y);
}

/// A tap at a point of the room layer's own space.
inline void tapInRoom(testsupport::Harness& harness, const engine::Node* room, engine::Vec2 point)
{
    const engine::Vec2 screen = room->convertToWorldSpace(point);
    harness.tap(screen.x, screen.y);
}

/// A tap on the pet's head: the centre of its first hit zone, which rides on the head.
inline void tapPetHead(testsupport::Harness& harness, const game::BabyAnimation* pet)
{
    for (const engine::Node* child : pet->skeleton->getChildren())
    {
        if (dynamic_cast<const game::SkeletonSprite*>(child) == nullptr)
            continue;
        const engine::Rect box = child->getBoundingBox();
        const engine::Vec2 screen = onScreen(child, {box.getMidX(), box.getMidY()});
        harness.tap(screen.x, screen.y);
        return;
    }
    ADD_FAILURE() << "the pet has no hit zone";
}

/// -1 when the skeleton has no such slot.
inline float slotAlpha(const game::SkeletonAnimation* skeleton, const std::string& slot)
{
    const engine::Slot* found = skeleton->findSlot(slot);
    return found == nullptr ? -1.0f : found->getColor().a;
}

/// The animation on the track, "" when the track is empty.
inline std::string playing(const game::SkeletonAnimation* skeleton, int track = 0)
{
    const engine::TrackEntry* entry = skeleton->getCurrent(track);
    return entry == nullptr ? std::string() : entry->getAnimation().getName();
}

/// The animations queued behind the track's current one, in order.
inline std::vector<std::string> queuedOn(const game::SkeletonAnimation* skeleton, int track = 0)
{
    std::vector<std::string> names;
    const engine::TrackEntry* entry = skeleton->getCurrent(track);
    for (const engine::TrackEntry* next = entry == nullptr ? nullptr : entry->getNext(); next != nullptr;
         next = next->getNext())
        names.push_back(next->getAnimation().getName());
    return names;
}

/// The number of the audio events of one operation ("stopAllEffects", ...).
inline int audioOps(const testsupport::Harness& harness, const std::string& op)
{
    int count = 0;
    for (const nlohmann::json& event : harness.events("audio"))
        count += event.value("op", "") == op ? 1 : 0;
    return count;
}

} // namespace playroomtest
