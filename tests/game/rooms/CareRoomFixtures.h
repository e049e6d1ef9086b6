#pragma once

#include "Harness.h"
#include "input/EventDispatcher.h"
#include "platform/AudioEngine.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/HUDLayer.h"
#include "scene/Director.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace roomtest {

/// The game launched, then a new scene of the room replacing the first one and running for one frame.
template <class Room> Room* enterRoom(testsupport::Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(Room::createScene());
    harness.frames(1);
    return harness.findFirst<Room>();
}

/// The screen point of a point of a room layer squeezed to a y scale of 0.8 about the window's middle.
inline engine::Vec2 onScreen(engine::Vec2 layerPoint)
{
    return {layerPoint.x, 512.0f + (layerPoint.y - 512.0f) * 0.8f};
}

inline void tapAt(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    const engine::Vec2 screen = onScreen(layerPoint);
    harness.tap(screen.x, screen.y);
}

inline void downAt(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    const engine::Vec2 screen = onScreen(layerPoint);
    harness.down(screen.x, screen.y);
    harness.frames(1);
}

inline void moveTo(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    const engine::Vec2 screen = onScreen(layerPoint);
    harness.move(screen.x, screen.y);
    harness.frames(1);
}

inline void upAt(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    const engine::Vec2 screen = onScreen(layerPoint);
    harness.up(screen.x, screen.y);
    harness.frames(1);
}

inline void cancelAt(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    harness.session().touchCancel(onScreen(layerPoint));
    harness.frames(1);
}

inline engine::ProgressTimer* meter(game::HUDLayer* hud, int tag)
{
    return dynamic_cast<engine::ProgressTimer*>(hud->getChildByTag(tag)->getChildByTag(game::TAG_METER));
}

inline int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

/// An effect of the file is sounding (started, not stopped), looped when `looped`.
inline bool sounding(const std::string& file, bool looped)
{
    for (const engine::AudioEngine::Effect& effect : engine::AudioEngine::getInstance().getActiveEffects())
        if (effect.file == file && effect.loop == looped)
            return true;
    return false;
}

/// The ids given to the file's effects so far, in order.
inline std::vector<unsigned> effectIds(const testsupport::Harness& harness, const std::string& file)
{
    std::vector<unsigned> ids;
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("op", "") == "playEffect" && event.value("file", "") == file)
            ids.push_back(event.value("id", 0u));
    return ids;
}

inline bool wasStopped(const testsupport::Harness& harness, unsigned id)
{
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("op", "") == "stopEffect" && event.value("id", 0u) == id)
            return true;
    return false;
}

/// The animation track 0 (or another track) plays now; "" when none.
inline std::string playing(const engine::SkeletonAnimation* skeleton, int track = 0)
{
    const engine::TrackEntry* entry = skeleton->getCurrent(track);
    return entry == nullptr ? "" : entry->getAnimation().getName();
}

/// The animations queued behind the current one on a track, in order.
inline std::vector<std::string> queuedAfter(const engine::SkeletonAnimation* skeleton, int track = 0)
{
    std::vector<std::string> names;
    const engine::TrackEntry* entry = skeleton->getCurrent(track);
    for (entry = entry == nullptr ? nullptr : entry->getNext(); entry != nullptr; entry = entry->getNext())
        names.push_back(entry->getAnimation().getName());
    return names;
}

/// Whether the sprite shows the image file.
inline bool shows(const engine::Node* node, const std::string& file)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().addImage(file);
}

inline bool inputOn()
{
    return engine::Director::getInstance().getEventDispatcher().isEnabled();
}

} // namespace roomtest
