#pragma once

#include "base/Geometry.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace game {

// Sprites of the kitchen road's three screens. A missing picture gets the engine's log line and an empty
// sprite in its place, so a screen builds on with its layout intact.

engine::Sprite* kitchenSprite(const std::string& file);
/// Placed at the position and added to the parent at z-order `z`.
engine::Sprite* addKitchenSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z);

} // namespace game
