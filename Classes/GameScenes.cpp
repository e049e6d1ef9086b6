// The rows of the scene table: the one place that names every screen's class.
#include "core/SceneTable.h"
#include "rooms/CareView.h"
#include "shell/LanguageSelection.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/SplashScreen.h"

#include <array>

namespace game {

namespace {
const std::array<SceneTable::Row, 5> kScenes = {{
    {"SplashScreen", &SplashScreen::createScene},
    {"LanguageSelection", &LanguageSelection::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LoadingScreen", &LoadingScreen::createScene},
    {"CareView", &CareView::createScene},
}};
} // namespace

std::span<const SceneTable::Row> SceneTable::rows()
{
    return kScenes;
}

} // namespace game
