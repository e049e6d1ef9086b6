#pragma once

#include <box2d/b2_world_callbacks.h>

#include <vector>

class b2Fixture;

namespace game {

/// One contact of the football world that began and has not ended.
struct ContactData
{
    b2Fixture* fixtureA = nullptr; // not owned
    b2Fixture* fixtureB = nullptr; // not owned
    bool operator==(const ContactData& other) const = default;
};

/// The football world's touching fixture pairs: begun contacts appended, an ended one removes its first
/// equal record. The layer acts on none of them.
class CContactListener : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    std::vector<ContactData> _contacts;
};

} // namespace game
