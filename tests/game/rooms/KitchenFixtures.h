#pragma once

#include "Harness.h"
#include "core/GameGlobals.h"
#include "input/EventDispatcher.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/HUDLayer.h"
#include "rooms/KitchenView.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kitchentest {

using Counts = std::vector<std::pair<std::string, int>>;

/// The game launched, the stored food counts and hunger meter written, then a kitchen replacing the first
/// scene, as the room bar opens it, and running for one frame.
inline game::KitchenView* openKitchen(testsupport::Harness& harness, const Counts& counts, float hunger = 50.0f)
{
    harness.frames(1);
    for (const auto& [key, count] : counts)
        harness.setInt(key, count);
    harness.setFloat("View114", hunger);
    LastView = 3;
    engine::Director::getInstance().replaceScene(game::KitchenView::createScene());
    harness.frames(1);
    return harness.findFirst<game::KitchenView>();
}

/// `count` plates in catalogue order (category 1 items 1..8, then category 2 ...), each with `units`.
inline Counts platesOf(int count, int units = 3)
{
    Counts counts;
    for (int i = 0; i < count; ++i)
        counts.push_back({"Food_" + std::to_string(1 + i / 8) + "_Item_" + std::to_string(1 + i % 8), units});
    return counts;
}

/// The screen point (GL, y up) of a point in the node's own space.
inline engine::Vec2 onScreen(const engine::Node* node, engine::Vec2 point)
{
    return node->convertToWorldSpace(point);
}

/// The screen point of a point of the room layer.
inline engine::Vec2 inRoom(const game::KitchenView* room, engine::Vec2 point)
{
    return onScreen(room, point);
}

inline void tapRoom(testsupport::Harness& harness, const game::KitchenView* room, engine::Vec2 point)
{
    const engine::Vec2 screen = inRoom(room, point);
    harness.tap(screen.x, screen.y);
}

/// The screen point of the middle of a node's bounding box.
inline engine::Vec2 middleOf(const engine::Node* node)
{
    const engine::Rect box = node->getBoundingBox();
    return onScreen(node->getParent(), engine::Vec2(box.getMidX(), box.getMidY()));
}

inline void tapNode(testsupport::Harness& harness, const engine::Node* node)
{
    const engine::Vec2 screen = middleOf(node);
    harness.tap(screen.x, screen.y);
}

/// Where a touch takes the food of a plate: inside its hit box, above the plate's centre.
inline engine::Vec2 grabPoint(const game::KitchenView* room, int plate)
{
    const engine::Vec2 at = room->getPlate(plate).plate->getPosition();
    return onScreen(room->getPlateLayer(), engine::Vec2(at.x, at.y + 40.0f));
}

/// A point inside the pet's mouth area (layer space 340 < x < 420, 384 < y < 509).
inline engine::Vec2 mouth(const game::KitchenView* room)
{
    return inRoom(room, engine::Vec2(380.0f, 450.0f));
}

/// Drags the food of a plate to the screen point over a quarter second and lets go there.
inline void feed(testsupport::Harness& harness, const game::KitchenView* room, int plate, engine::Vec2 to)
{
    const engine::Vec2 from = grabPoint(room, plate);
    harness.drag(from.x, from.y, to.x, to.y, 0.25);
}

inline engine::ProgressTimer* hungerMeter(const game::KitchenView* room)
{
    return dynamic_cast<engine::ProgressTimer*>(
        room->getHud()->getChildByTag(game::TAG_BUTTON_KITCHEN)->getChildByTag(game::TAG_METER));
}

inline bool shows(const engine::Node* node, const std::string& file)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().addImage(file);
}

inline int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

inline bool inputOn()
{
    return engine::Director::getInstance().getEventDispatcher().isEnabled();
}

/// The plates of the room standing on one of the three table places, by place (−1 for a free place), and
/// how many stand on the table in all.
struct TableView
{
    std::vector<int> byPlace = {-1, -1, -1};
    int onTable = 0;
};

inline TableView tableOf(const game::KitchenView* room)
{
    TableView view;
    for (int i = 0; i < room->getPlateCount(); ++i)
    {
        const engine::Vec2 at = room->getPlate(i).plate->getPosition();
        for (int place = 1; place <= 3; ++place)
        {
            if (at.distance(game::PlateCarousel::place(place)) < 1.0f)
            {
                view.byPlace[static_cast<std::size_t>(place - 1)] = i;
                ++view.onTable;
            }
        }
    }
    return view;
}

/// The window the first visible index names: plates s, s + 1, s + 2 modulo the count.
inline std::vector<int> windowOf(const game::KitchenView* room)
{
    const int n = room->getPlateCount();
    const int s = room->getFirstVisible();
    return {s % n, (s + 1) % n, (s + 2) % n};
}

} // namespace kitchentest
