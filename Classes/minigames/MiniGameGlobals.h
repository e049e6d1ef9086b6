#pragma once

#include <nlohmann/json.hpp>

// Plain globals of the mini-games that the frame writes (shared on the engine thread without locks).

/// Tap_Tap_Cat's tap count; the score board sets it to 0 at the end of a play of kind 1.
extern int Lv1_Char_No_Of_Tap;
/// 1 once Build_with_kitty's first row of blocks is made; that game sets it to 0 when it starts.
extern int built_the_kitty_once;

namespace game {

/// The globals above back to their value at load.
void resetMiniGameGlobals();
/// The globals above under their own names.
nlohmann::json dumpMiniGameGlobals();

} // namespace game
