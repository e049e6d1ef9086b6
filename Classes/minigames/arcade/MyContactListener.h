#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

class b2Fixture;

namespace game {

/// One contact the world reported as begun and not yet ended.
struct MyContact
{
    b2Fixture* fixtureA = nullptr; // not owned
    b2Fixture* fixtureB = nullptr; // not owned
    bool operator==(const MyContact& other) const = default;
};

/// Keeps the fixture pairs that touch now: begun contacts are appended, an ended one removes its first
/// equal record. No game rule reads the list; it is there for whoever debugs the physics.
class MyContactListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    std::vector<MyContact> _contacts;
};

} // namespace game
