/*
 * Box2D calls in as fixtures start and stop touching, and the pair list follows.
 */
#include "minigames/arcade/CContactListener.h"

#include <box2d/b2_contact.h>

#include <algorithm>

namespace game {

void CContactListener::BeginContact(b2Contact* contact)
{
    _contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void CContactListener::EndContact(b2Contact* contact)
{
    const ContactData ended{contact->GetFixtureA(), contact->GetFixtureB()};
    // The match needs the same A and B order; an unlisted pair is ignored.
    if (auto found = std::find(_contacts.begin(), _contacts.end(), ended); found != _contacts.end())
        _contacts.erase(found);
}

} // namespace game
