#pragma once

// Node and action tags shared by the toolkit helpers and the scenes that use them.

namespace game {

/// Child tag of a skeleton node treated as a second skeleton to change alike: the slot helpers and the
/// skeleton node's set, add, clear and setup-pose calls act on it first.
inline constexpr int TAG_SKELETON_OVERLAY = 5678;
/// Action tag of the scale pulses.
inline constexpr int TAG_SCALE_PULSE = 5556;
/// Action tag of the tap bounce.
inline constexpr int TAG_TAP_BOUNCE = 555;
/// Action tag of the move effects.
inline constexpr int TAG_MOVE_EFFECT = 5555;

/// Children of the loading overlay: background, spinner, title picture.
inline constexpr int kLoadingBackgroundTag = 7777;
inline constexpr int kLoadingSpinnerTag = 7778;
inline constexpr int kLoadingTitleTag = 7779;

/// Screen points per physics world unit.
inline constexpr float kPhysicsPointsPerUnit = 32.0f;

} // namespace game
