// The rows of the scene table: the one place that names every screen's class.
#include "core/SceneTable.h"
#include "minigames/Mini_game_Level_Screen.h"
#include "minigames/arcade/Bounce_the_kitty.h"
#include "minigames/arcade/Build_with_kitty.h"
#include "minigames/arcade/Drive_the_kitty.h"
#include "minigames/arcade/Goal_with_kitty.h"
#include "minigames/arcade/Jump_the_kitty.h"
#include "minigames/grid/HelloWorld.h"
#include "minigames/grid/L4_FeedTheCandy.h"
#include "minigames/grid/L8_TreatKitty.h"
#include "minigames/grid/L9_LeapKitty.h"
#include "minigames/tap/Connect_the_kitty.h"
#include "minigames/tap/Double_tap_the_kitty.h"
#include "minigames/tap/Palce_the_kitty.h"
#include "minigames/tap/Tap_Tap_Cat.h"
#include "rhymes/RhymesView.h"
#include "rhymes/Rymes_level_Screen.h"
#include "rhymes/Rymes_level_screen_new.h"
#include "rooms/BathView.h"
#include "rooms/CareView.h"
#include "rooms/DJView.h"
#include "rooms/DressupView.h"
#include "rooms/Heart_view.h"
#include "rooms/KitchenView.h"
#include "rooms/Kitchen_View_Food.h"
#include "rooms/Kitchen_stall_view.h"
#include "rooms/SleepingView.h"
#include "rooms/ToiletView.h"
#include "shell/LanguageSelection.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/SplashScreen.h"

#include <array>

namespace game {

namespace {
// The size follows the rows, so that a new screen is one added line.
const auto kScenes = std::to_array<SceneTable::Row>({
    {"SplashScreen", &SplashScreen::createScene},
    {"LanguageSelection", &LanguageSelection::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LoadingScreen", &LoadingScreen::createScene},
    {"CareView", &CareView::createScene},
    {"KitchenView", &KitchenView::createScene},
    {"Kitchen_stall_view", &Kitchen_stall_view::createScene},
    {"Kitchen_View_Food", &Kitchen_View_Food::createScene},
    {"DressupView", &DressupView::createScene},
    {"Heart_view", &Heart_view::createScene},
    {"DJView", &DJView::createScene},
    {"BathView", &BathView::createScene},
    {"SleepingView", &SleepingView::createScene},
    {"ToiletView", &ToiletView::createScene},
    {"Mini_game_Level_Screen", &Mini_game_Level_Screen::createScene},
    {"Build_with_kitty", &Build_with_kitty::createScene},
    {"Bounce_the_kitty", &Bounce_the_kitty::createScene},
    {"Drive_the_kitty", &Drive_the_kitty::createScene},
    {"Jump_the_kitty", &Jump_the_kitty::createScene},
    {"Tap_Tap_Cat", &Tap_Tap_Cat::createScene},
    {"Connect_the_kitty", &Connect_the_kitty::createScene},
    {"Double_tap_the_kitty", &Double_tap_the_kitty::createScene},
    {"Palce_the_kitty", &Palce_the_kitty::createScene},
    {"Goal_with_kitty", &Goal_with_kitty::createScene},
    {"L8_TreatKitty", &L8_TreatKitty::createScene},
    {"L9_LeapKitty", &L9_LeapKitty::createScene},
    {"L4_FeedTheCandy", &L4_FeedTheCandy::createScene},
    {"HelloWorld", &HelloWorld::createScene},
    {"RhymesView", &RhymesView::createScene},
    {"Rymes_level_Screen", &Rymes_level_Screen::createScene},
    {"Rymes_level_screen_new", &Rymes_level_screen_new::createScene},
});
} // namespace

// Backs the lookup by name: a caller holding only a class name, such as MiniGameScenes with
// "L8_TreatKitty" for kind 8, gets that screen's createScene without including its header. The
// compiler does not compare a row's string with the class beside it, so both must be changed
// together, and the string must match what callers pass letter for letter, as "Palce_the_kitty"
// and "Rymes_level_Screen" are spelled here. Taking the address of createScene runs nothing; a
// screen is built when its factory is called. The table is constant-initialized, so it is filled
// before dynamic initializers of other sources could ask for it.
std::span<const SceneTable::Row> SceneTable::rows()
{
    // The array converts to a span that points at the rows without copying them, with the length
    // taken from the array type, 31 for the rows above. The array has static storage, so the span
    // and the names in it stay valid for the whole run.
    return kScenes;
}

} // namespace game
