/*
 * Turns a mini-game kind into a scene and puts it on the director's stack. Both push and restart
 * first ask available(), which resolves the kind through game(): a registered entry wins,
 * otherwise the class name of the kind is looked up in the scene table. Chooser values are
 * numbered differently and need kindOfChooserValue() first.
 */
#include "minigames/MiniGameScenes.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "core/SceneTable.h"
#include "scene/Director.h"

namespace game {

namespace {

// The scene class of each kind, by kind.
constexpr std::array<const char*, MiniGameScenes::kLastKind + 1> kGameClasses = {
    "",
    "Tap_Tap_Cat",
    "Jump_the_kitty",
    "Connect_the_kitty",
    "Build_with_kitty",
    "Bounce_the_kitty",
    "Double_tap_the_kitty",
    "Drive_the_kitty",
    "L8_TreatKitty",
    "L9_LeapKitty",
    "L4_FeedTheCandy",
};

// The chooser's value (button 1..7, then 8..10) → kind.
constexpr std::array<int, 11> kKindOfChooserValue = {0, 1, 3, 4, 5, 6, 8, 9, 2, 7, 10};

} // namespace

MiniGameScenes& MiniGameScenes::getInstance()
{
    static MiniGameScenes instance;
    return instance;
}

MiniGameScenes::Entry MiniGameScenes::game(int kind) const
{
    if (!isKind(kind))
        return {};
    const auto index = static_cast<std::size_t>(kind);
    // The name alone decides: a registered entry with a name but a null factory still hides the
    // table's scene, so available() refuses that kind.
    if (!m_registered[index].name.empty())
        return m_registered[index];
    return {kGameClasses[index], SceneTable::find(kGameClasses[index])};
}

bool MiniGameScenes::available(int kind) const
{
    const Entry entry = game(kind);
    if (entry.create != nullptr)
        return true;
    // The name is empty only for a kind outside 1..10.
    if (entry.name.empty())
        engine::log::info(kLogTag, "no mini-game of kind " + std::to_string(kind) + ": the scene stays");
    else
        engine::log::info(kLogTag, entry.name + " is not in the game yet: the scene stays");
    return false;
}

bool MiniGameScenes::push(int kind) const
{
    if (!available(kind))
        return false;
    engine::Director::getInstance().pushScene(game(kind).create());
    return true;
}

bool MiniGameScenes::restart(int kind) const
{
    if (!available(kind))
        return false;
    // The check above has to come before the pop, or a refused kind would already have closed the
    // running game.
    engine::Director& director = engine::Director::getInstance();
    director.popScene();
    director.pushScene(game(kind).create());
    return true;
}

void MiniGameScenes::registerGame(int kind, const Entry& entry)
{
    if (isKind(kind))
        m_registered[static_cast<std::size_t>(kind)] = entry;
}

void MiniGameScenes::reset()
{
    m_registered = {};
}

// For example, value 2 gives kind 3, Connect_the_kitty, and value 8 gives kind 2, Jump_the_kitty.
int MiniGameScenes::kindOfChooserValue(int value)
{
    if (value < 1 || value >= static_cast<int>(kKindOfChooserValue.size()))
        return 0;
    return kKindOfChooserValue[static_cast<std::size_t>(value)];
}

} // namespace game
