#pragma once

#include "core/SceneTable.h"

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace game {

/// The scenes the room bar and the home room lead to, each by its createScene. A scene that is not in the
/// game yet has no factory: asking for it logs one line and leaves the running scene as it is.
class RoomScenes
{
public:
    using Factory = SceneTable::Factory;

    /// A scene class and its createScene (nullptr while the class is not in the game).
    struct Entry
    {
        std::string name;
        Factory create = nullptr;
    };

    /// The `LastView` value of the home room.
    static constexpr int kHomeRoom = 1;

    RoomScenes() = delete;

    /// The room of a `LastView` value (1 care, 2 dress-up, 3 kitchen, 4 friends, 5 bath, 6 bedroom); an
    /// entry without name or factory for any other value.
    static Entry room(int lastView);
    static Entry title();
    static Entry miniGameChooser();
    static Entry djRoom();

    /// True when the entry has a factory; otherwise false and one log line.
    static bool available(const Entry& entry);
    /// Replaces the running scene by a new scene of the entry. False (one log line) without a factory.
    static bool replace(const Entry& entry);
    /// Pushes a new scene of the entry over the running one. False (one log line) without a factory.
    static bool push(const Entry& entry);
    /// A room's back key: stops the room's actions and every playing effect, then the title replaces the room.
    static bool leaveToTitle(engine::Node& room);
};

} // namespace game
