#pragma once

#include <array>
#include <string>

namespace engine {
class Scene;
}

namespace game {

/// The mini-game scenes by kind (`check_which_minigame` 1 Tap_Tap_Cat ... 10 L4_FeedTheCandy), so that the
/// chooser, the pause layer's restart and the completion popup start games without knowing their classes.
/// A game joins by its row in the scene table (GameScenes.cpp), under the class name of its kind; a kind
/// without one is refused with one log line and the caller stays where it is. Engine thread only.
class MiniGameScenes
{
public:
    using Factory = engine::Scene* (*)();

    /// A game's scene class and its createScene (nullptr while the class is not in the game).
    struct Entry
    {
        std::string name;
        Factory create = nullptr;
    };

    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 10;

    static MiniGameScenes& getInstance();

    static bool isKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }

    /// The entry of a kind; an entry without name or factory outside 1..10.
    Entry game(int kind) const;
    /// True when the kind has a factory; otherwise false and one log line.
    bool available(int kind) const;
    /// Pushes a new scene of the kind over the running one. False (one log line) without a factory.
    bool push(int kind) const;
    /// Pops the running scene (the game) and pushes a new scene of the kind in its place. Without a factory
    /// nothing is popped: false and one log line.
    bool restart(int kind) const;

    /// Puts another scene on a kind until reset(): tests plug a game of their own in, or a name without a
    /// factory to stand for a game not in the game yet. An entry without a name registers nothing. Ignored
    /// outside 1..10.
    void registerGame(int kind, const Entry& entry);
    /// Every kind back to the game's own scene.
    void reset();

    /// The kind that the chooser's navigation value opens: its buttons 1..7 and the values 8..10 that no
    /// button writes; 0 for any other value.
    static int kindOfChooserValue(int value);

private:
    MiniGameScenes() = default;

    std::array<Entry, kLastKind + 1> m_registered; // by kind; [0] unused; empty where none was registered
};

} // namespace game
