#pragma once

namespace game {

/// The tag of the game's own log lines.
inline constexpr char kLogTag[] = "tovili";

} // namespace game
