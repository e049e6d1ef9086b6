#pragma once

#include "Harness.h"
#include "core/GameGlobals.h"
#include "core/Screen.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/HUDLayer.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hudtest {

/// A squeezed room holding nothing but a room bar at z-order 50, as the bar's rooms hold theirs.
class BarRoom : public game::Screen<BarRoom>
{
public:
    bool init() override
    {
        if (!engine::Layer::init())
            return false;
        hud = game::HUDLayer::create();
        addChild(hud, 50);
        applySqueeze();
        return true;
    }

    game::HUDLayer* hud = nullptr;
};

/// The seconds a new bar takes to pop its buttons in.
inline constexpr double kPopInSeconds = 0.75;

/// The game launched, then a BarRoom replacing the first scene and running for one frame. `lastView` is
/// what the bar finds when it is built.
inline game::HUDLayer* runBar(testsupport::Harness& harness, int lastView = 1)
{
    harness.frames(1);
    LastView = lastView;
    engine::Director::getInstance().replaceScene(BarRoom::createScene());
    harness.frames(1);
    auto* room = harness.findFirst<BarRoom>();
    return room == nullptr ? nullptr : room->hud;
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

inline engine::Node* button(game::HUDLayer* hud, int tag)
{
    return hud->getChildByTag(tag);
}

inline void tapButton(testsupport::Harness& harness, game::HUDLayer* hud, int tag)
{
    tapAt(harness, button(hud, tag)->getPosition());
}

inline engine::ProgressTimer* meter(game::HUDLayer* hud, int tag)
{
    return dynamic_cast<engine::ProgressTimer*>(button(hud, tag)->getChildByTag(game::TAG_METER));
}

inline engine::Label* percentLabel(game::HUDLayer* hud, int tag)
{
    return dynamic_cast<engine::Label*>(button(hud, tag)->getChildByTag(game::TAG_PERCENT_LABEL));
}

inline engine::Node* percentFrame(game::HUDLayer* hud, int tag)
{
    return button(hud, tag)->getChildByTag(game::TAG_PERCENT_FRAME);
}

/// Whether the sprite shows the image file.
inline bool shows(const engine::Node* node, const std::string& file)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().addImage(file);
}

/// The first child of the node that shows the image file, or nullptr.
inline engine::Sprite* childShowing(const engine::Node* node, const std::string& file)
{
    for (engine::Node* child : node->getChildren())
        if (shows(child, file))
            return static_cast<engine::Sprite*>(child);
    return nullptr;
}

/// The selection glow of a bar.
inline engine::Sprite* glow(const game::HUDLayer* hud)
{
    return childShowing(hud, "HUDBUTTON_glow.png");
}

inline int countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

/// The room bar's room-number of a button tag (112 → 1 ... 117 → 6).
inline int roomOf(int tag)
{
    return tag - game::TAG_BUTTON_MINIGAME;
}

} // namespace hudtest
