#pragma once

#include <span>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

/// The game's screens by their layer class name ("CareView"), each with its createScene: how one screen
/// opens another without including it. The rows live in GameScenes.cpp at the top of Classes/, the one
/// file that includes every screen; a new room or game joins the game with one row there.
class SceneTable
{
public:
    using Factory = engine::Scene* (*)();

    struct Row
    {
        std::string_view name;
        Factory create = nullptr;
    };

    SceneTable() = delete;

    /// The createScene of a layer class; nullptr while the class is not in the game.
    static Factory find(std::string_view className);
    /// Every screen of the game (defined in GameScenes.cpp).
    static std::span<const Row> rows();
};

} // namespace game
