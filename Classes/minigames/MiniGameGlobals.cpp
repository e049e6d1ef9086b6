/*
 * Holds the mini-game counters and resets them together with the registered scenes, which the JSON
 * dump leaves out.
 */
#include "minigames/MiniGameGlobals.h"

#include "minigames/MiniGameScenes.h"

int Lv1_Char_No_Of_Tap = 0;
int built_the_kitty_once = 0;

namespace game {

void resetMiniGameGlobals()
{
    Lv1_Char_No_Of_Tap = 0;
    built_the_kitty_once = 0;
    MiniGameScenes::getInstance().reset();
}

nlohmann::json dumpMiniGameGlobals()
{
    return {{"Lv1_Char_No_Of_Tap", Lv1_Char_No_Of_Tap}, {"built_the_kitty_once", built_the_kitty_once}};
}

} // namespace game
