#pragma once

#include "MiniGameFixtures.h"
#include "minigames/tap/TapPatternGame.h"

#include <gtest/gtest.h>

#include <functional>

namespace tappatterntest {

using minigametest::onScreen;

/// The screen point of a point in the game layer's own space.
inline engine::Vec2 screenOf(const engine::Node* layer, engine::Vec2 layerPoint)
{
    return layer->convertToWorldSpace(layerPoint);
}

/// The centre of a kitty's hit box, on screen.
inline engine::Vec2 kittyOnScreen(const engine::Node* kitty)
{
    const engine::Rect box = kitty->getBoundingBox();
    return screenOf(kitty->getParent(), {box.getMidX(), box.getMidY()});
}

inline bool parked(const engine::Node* kitty)
{
    return kitty == nullptr || kitty->getPositionX() >= 100000.0f;
}

/// The chooser over the title scene, then its game button (1..7), and on until the game is on screen.
template <class Game> Game* openFromChooser(testsupport::Harness& harness, int button)
{
    harness.frames(1);
    engine::Director::getInstance().pushScene(game::Mini_game_Level_Screen::createScene());
    harness.seconds(1.2);
    static const engine::Vec2 kButtons[8] = {{},         {215, 750}, {215, 390}, {555, 750},
                                             {555, 390}, {215, 750}, {215, 390}, {555, 750}};
    if (button >= 5)
    {
        harness.tap(718, 262); // the next arrow
        harness.seconds(0.8);
    }
    const engine::Vec2 at = onScreen(kButtons[button]);
    harness.tap(at.x, at.y);
    harness.seconds(0.6);
    return harness.findFirst<Game>();
}

/// Frames until the condition holds, at most `limit`; whether it came.
inline bool runUntil(testsupport::Harness& harness, const std::function<bool()>& done, int limit = 600)
{
    for (int frame = 0; frame < limit; ++frame)
    {
        if (done())
            return true;
        harness.frames(1);
    }
    return done();
}

} // namespace tappatterntest
