#include "minigames/MiniGameScenes.h"

#include "base/Log.h"
#include "scene/Director.h"
#include "shell/GameLog.h"

namespace game {

namespace {

using Entry = MiniGameScenes::Entry;

// By kind. A game joins by naming its createScene on its row.
const std::array<Entry, MiniGameScenes::kLastKind + 1> kBuiltInGames = {{
    {},
    {"Tap_Tap_Cat", nullptr},
    {"Jump_the_kitty", nullptr},
    {"Connect_the_kitty", nullptr},
    {"Build_with_kitty", nullptr},
    {"Bounce_the_kitty", nullptr},
    {"Double_tap_the_kitty", nullptr},
    {"Drive_the_kitty", nullptr},
    {"L8_TreatKitty", nullptr},
    {"L9_LeapKitty", nullptr},
    {"L4_FeedTheCandy", nullptr},
}};

// The chooser's value (button 1..7, then 8..10) → kind.
constexpr std::array<int, 11> kKindOfChooserValue = {0, 1, 3, 4, 5, 6, 8, 9, 2, 7, 10};

} // namespace

MiniGameScenes::MiniGameScenes() : m_games(kBuiltInGames) {}

MiniGameScenes& MiniGameScenes::getInstance()
{
    static MiniGameScenes instance;
    return instance;
}

MiniGameScenes::Entry MiniGameScenes::game(int kind) const
{
    if (!isKind(kind))
        return {};
    return m_games[static_cast<std::size_t>(kind)];
}

bool MiniGameScenes::available(int kind) const
{
    const Entry entry = game(kind);
    if (entry.create != nullptr)
        return true;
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
    engine::Director& director = engine::Director::getInstance();
    director.popScene();
    director.pushScene(game(kind).create());
    return true;
}

void MiniGameScenes::registerGame(int kind, const Entry& entry)
{
    if (isKind(kind))
        m_games[static_cast<std::size_t>(kind)] = entry;
}

void MiniGameScenes::reset()
{
    m_games = kBuiltInGames;
}

int MiniGameScenes::kindOfChooserValue(int value)
{
    if (value < 1 || value >= static_cast<int>(kKindOfChooserValue.size()))
        return 0;
    return kKindOfChooserValue[static_cast<std::size_t>(value)];
}

} // namespace game
