#pragma once

#include <memory>
#include <string>

class b2Body;
class b2World;

namespace engine {
class Node;
}

namespace game {

// Box2D bodies placed in screen points: kPhysicsPointsPerUnit (32) points per world unit.

/// A sprite of the file scaled by the screen ratios added to the parent at z-order 10, and a dynamic bullet
/// body at (x, y) whose user data is the sprite, with a box of the sprite's content size. nullptr (nothing
/// added) when the image cannot be loaded.
b2Body* AddBox(b2World* world, engine::Node* parent, const std::string& fileName, float x, float y);
/// A static body at (x, y) with a box of the half extents (points); friction 1.0, restitution 0.1, density 1.0.
b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y);
/// Registers a physics shape file (property list) with the shape cache.
void AddGB2ShapeFile(const std::string& fileName);
/// A dynamic (or static) bullet body at (x, y) with the fixtures of the named shape from the shape cache,
/// the node as its user data. nullptr when the cache has no such shape.
b2Body* AddBodyUsingShapes(b2World* world, engine::Node* node, const std::string& shapeName, float x, float y,
                           bool dynamic);
/// Destroys the world with its contact listener and debug drawer unhooked first: the world calls into both
/// while it dies, and they may already be gone.
void ReleaseWorld(std::unique_ptr<b2World>& world);

} // namespace game
