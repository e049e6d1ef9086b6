/*
 * Maps room numbers and a few fixed screens to named scene factories, and hands the scene a
 * factory builds to the Director. An entry without a factory is logged and refused, so the current
 * scene stays and the caller gets false.
 */
#include "pet/RoomScenes.h"

#include "base/Log.h"
#include "pet/CareView.h"
#include "rooms/BathView.h"
#include "rooms/SleepingView.h"
#include "scene/Director.h"
#include "shell/GameLog.h"
#include "shell/MainScreen.h"

#include <array>

namespace {
// By LastView − 1. A room joins the game by naming its createScene here.
const std::array<RoomScenes::Entry, 6> kRooms = {{
    {"CareView", &CareView::createScene},
    {"DressupView", nullptr},
    {"KitchenView", nullptr},
    {"Heart_view", nullptr},
    {"BathView", &game::BathView::createScene},
    {"SleepingView", &game::SleepingView::createScene},
}};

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
    // Numbers start at 1, so 5 reads index 4, the BathView. 0 or 7 falls outside the six entries
    // and yields a default Entry instead of a read beyond the array.
    if (lastView < 1 || lastView > static_cast<int>(kRooms.size()))
        return {};
    return kRooms[static_cast<std::size_t>(lastView - 1)];
}

RoomScenes::Entry RoomScenes::title()
{
    return {"MainScreen", &MainScreen::createScene};
}

RoomScenes::Entry RoomScenes::miniGameChooser()
{
    return {"Mini_game_Level_Screen", nullptr};
}

RoomScenes::Entry RoomScenes::djRoom()
{
    return {"DJView", nullptr};
}

bool RoomScenes::replace(const Entry& entry)
{
    // Must come first, since create may be null and is called right below.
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
