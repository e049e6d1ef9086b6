// The rows of the scene table: the one place that names every screen's class.
#include "core/SceneTable.h"
#include "rhymes/RhymesView.h"
#include "rhymes/Rymes_level_Screen.h"
#include "rhymes/Rymes_level_screen_new.h"
#include "rooms/CareView.h"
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
    {"RhymesView", &RhymesView::createScene},
    {"Rymes_level_Screen", &Rymes_level_Screen::createScene},
    {"Rymes_level_screen_new", &Rymes_level_screen_new::createScene},
}};
} // namespace

std::span<const SceneTable::Row> SceneTable::rows()
{
    return kScenes;
}

} // namespace game
