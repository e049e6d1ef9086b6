/*
 * Turns a room number or a fixed class name into an entry with the factory the scene table holds
 * for it, and runs that factory to replace or push a scene. Both kinds of change pass through
 * available() first, so a null factory is not called.
 */
#include "rooms/RoomScenes.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "core/SceneTable.h"
#include "platform/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Node.h"

#include <array>

namespace game {

namespace {
// By LastView − 1. A room joins the game with its row in the scene table.
const std::array<const char*, 6> kRooms = {
    "CareView", "DressupView", "KitchenView", "Heart_view", "BathView", "SleepingView",
};

RoomScenes::Entry entryFor(const char* className)
{
    return {className, game::SceneTable::find(className)};
}

} // namespace

bool RoomScenes::available(const Entry& entry)
{
    if (entry.create != nullptr)
        return true;
    engine::log::info(game::kLogTag, entry.name + " is not in the game yet: the scene stays");
    return false;
}

RoomScenes::Entry RoomScenes::room(int lastView)
{
    // Checked before the cast, so 0 or a negative number cannot become a huge index. 3 reads slot
    // 2, "KitchenView"; 7 gives the empty entry, which replace and push refuse.
    if (lastView < 1 || lastView > static_cast<int>(kRooms.size()))
        return {};
    return entryFor(kRooms[static_cast<std::size_t>(lastView - 1)]);
}

RoomScenes::Entry RoomScenes::title()
{
    return entryFor("MainScreen");
}

RoomScenes::Entry RoomScenes::miniGameChooser()
{
    return entryFor("Mini_game_Level_Screen");
}

RoomScenes::Entry RoomScenes::djRoom()
{
    return entryFor("DJView");
}

bool RoomScenes::replace(const Entry& entry)
{
    if (!available(entry))
        return false;
    engine::Director::getInstance().replaceScene(entry.create());
    return true;
}

bool RoomScenes::push(const Entry& entry)
{
    if (!available(entry))
        return false;
    engine::Director::getInstance().pushScene(entry.create());
    return true;
}

bool RoomScenes::leaveToTitle(engine::Node& room)
{
    // Stopping comes before the factory test in replace.
    room.stopAllActions();
    engine::AudioEngine::getInstance().stopAllEffects();
    return replace(title());
}

} // namespace game
