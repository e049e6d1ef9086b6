/*
 * Declares an instant action that carries one position, fixed at construction and passed on by
 * clone.
 */
#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

/// Puts its node at a position.
class Place : public ActionInstant
{
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float time) override;

protected:
    // Protected, so outside callers go through create, which also autoreleases the action.
    explicit Place(const Vec2& position) : m_position(position) {}

private:
    Vec2 m_position;
};

} // namespace engine
