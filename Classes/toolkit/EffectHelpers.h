#pragma once

#include "base/Geometry.h"

namespace engine {
class Node;
}

namespace game {

// Scale pulses and move effects. The pulses scale to absolute targets: a node ends each one at
// ScreenScaleFactor whatever its scale before. A null node is ignored.

/// For ever: to ScreenScaleFactor × 1.1 in 0.5 s and back in 0.5 s. Tagged TAG_SCALE_PULSE.
void ScaleInOutEffect(engine::Node* node);
/// Unless the node already runs a TAG_SCALE_PULSE action: after `delay` seconds, 4294967295 times, to its
/// scale + 0.1 in 0.5 s and back to its scale at the call in 0.5 s. Tagged TAG_SCALE_PULSE.
void ScaleInOutEffect(engine::Node* node, float delay);
/// Once: to ScreenScaleFactor × 1.1 in 0.2 s and back in 0.2 s. Tagged TAG_SCALE_PULSE.
void ScaleInOutEffectOnce(engine::Node* node);
/// Once, eased back-out: to ScreenScaleFactor × 1.1 in 0.2 s and back in 0.2 s. Tagged TAG_TAP_BOUNCE.
void TapEffect(engine::Node* node);
/// After `delay` seconds, to the position in 1.0 s, eased back-out. The delay and the move are one action
/// tagged TAG_MOVE_EFFECT.
void MoveToPositionEffect(engine::Node* node, const engine::Vec2& position, float delay);
/// The tool waits `delay` seconds, moves to the position in 1.0 s eased sine-out and is parked at
/// (200000, 200000); then the resting copy becomes visible. One action tagged TAG_MOVE_EFFECT.
void ToolBackToPositionEffect(engine::Node* tool, engine::Node* restingCopy, const engine::Vec2& position, float delay);

} // namespace game
