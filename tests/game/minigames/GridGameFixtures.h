#pragma once

#include "MiniGameFixtures.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"

#include <string>
#include <vector>

namespace gridtest {

/// The chooser over the title scene of a launched game, then the chooser's value pushed as its
/// navigation does it (button 6 and 7, or 10, which no button writes); the game's layer after a frame.
template <class Game> Game* openThroughChooser(testsupport::Harness& harness, int chooserValue)
{
    harness.frames(1);
    engine::Director::getInstance().pushScene(game::Mini_game_Level_Screen::createScene());
    harness.frames(1);
    auto* chooser = harness.findFirst<game::Mini_game_Level_Screen>();
    if (chooser == nullptr)
        return nullptr;
    check_which_minigame = chooserValue;
    chooser->Naviagte();
    harness.frames(1);
    return harness.findFirst<Game>();
}

/// Past the help layer's pop-in, Done, and past its closing and input lock.
inline void closeHelp(testsupport::Harness& harness)
{
    minigametest::closeHelp(harness);
}

/// The names on track 1 of the skeleton from its current entry on.
inline std::vector<std::string> trackOne(const game::SkeletonAnimation* skeleton)
{
    std::vector<std::string> names;
    for (const engine::TrackEntry* entry = skeleton->getCurrent(1); entry != nullptr; entry = entry->getNext())
        names.push_back(entry->getAnimation().getName());
    return names;
}

/// A screen point of the game layer's point (the layer is squeezed to 0.8 about the window's middle).
inline void tapLayer(testsupport::Harness& harness, engine::Vec2 layerPoint)
{
    minigametest::tapAt(harness, layerPoint);
}

} // namespace gridtest
