#pragma once

namespace game {

/// The canvas every screen is laid out on, in points; the window is scaled to fit it exactly.
inline constexpr float kDesignWidth = 768.0f;
inline constexpr float kDesignHeight = 1024.0f;

} // namespace game
