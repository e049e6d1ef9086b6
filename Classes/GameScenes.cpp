// The rows of the scene table: the one place that names every screen's class.
#include "core/SceneTable.h"
#include "rooms/CareView.h"
#include "rooms/KitchenView.h"
#include "rooms/Kitchen_View_Food.h"
#include "rooms/Kitchen_stall_view.h"
#include "shell/LanguageSelection.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/SplashScreen.h"

#include <array>

namespace game {

namespace {
const std::array<SceneTable::Row, 8> kScenes = {{
    {"SplashScreen", &SplashScreen::createScene},
    {"LanguageSelection", &LanguageSelection::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LoadingScreen", &LoadingScreen::createScene},
    {"CareView", &CareView::createScene},
    {"KitchenView", &KitchenView::createScene},
    {"Kitchen_stall_view", &Kitchen_stall_view::createScene},
    {"Kitchen_View_Food", &Kitchen_View_Food::createScene},
}};
} // namespace

std::span<const SceneTable::Row> SceneTable::rows()
{
    return kScenes;
}

} // namespace game
