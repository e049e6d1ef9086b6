/*
 * Box2D reports here when fixtures begin or cease to touch, keeping the list current.
 */
#include "minigames/arcade/MyContactListener.h"

#include <box2d/b2_contact.h>

#include <algorithm>

namespace game {

void MyContactListener::BeginContact(b2Contact* contact)
{
    _contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact)
{
    const MyContact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    // Equality compares A with A and B with B; an unknown pair changes nothing.
    if (auto found = std::find(_contacts.begin(), _contacts.end(), ended); found != _contacts.end())
        _contacts.erase(found);
}

} // namespace game
