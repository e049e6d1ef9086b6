#pragma once

// Node tags of the mini-game frame.

namespace game {

/// The score board inside a game's layer.
inline constexpr int TAG_SCOREBOARD = 6470;
/// Children of the score board: the pause layer, the help layer and the completion popup. The pause layer
/// shares its number with the board itself; they live on different parents.
inline constexpr int TAG_PAUSE_LAYER = 6470;
inline constexpr int TAG_HELP_LAYER = 6458;
inline constexpr int TAG_COMPLETE_POPUP = 6448;
/// A tag no child of the board ever carries: a game's test for it never succeeds.
inline constexpr int TAG_STALE_OVERLAY = 6454;

/// The completion popup's star bar and the board's star bar.
inline constexpr int TAG_STAR_BAR = 1;

} // namespace game
