#pragma once

#include "base/Geometry.h"
#include "base/Value.h"

#include <map>
#include <string>
#include <vector>

class b2Body;

namespace game {

/// Fixture definitions of named bodies, read from physics shape files: property lists with "metadata"
/// ("format" 1, "ptm_ratio" points per world unit) and "bodies", each body an "anchorpoint" ("{x,y}") and
/// "fixtures": "density", "friction", "restitution", "isSensor", "filter_categoryBits", "filter_maskBits",
/// "filter_groupIndex", and "fixture_type" "POLYGON" ("polygons": lists of "{x,y}" points) or "CIRCLE"
/// ("circle": "radius", "position"). Points are relative to the body's origin. Engine thread only.
class PhysicsShapeCache
{
public:
    static PhysicsShapeCache& getInstance();
    /// Forgets every shape (a new process).
    static void reset();

    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    /// Adds the file's bodies (a name already known is replaced). One log line and false, nothing added, when
    /// the file is missing or not a shape file.
    bool addShapesWithFile(const std::string& fileName);
    bool hasShape(const std::string& name) const { return m_shapes.count(name) != 0; }
    /// Creates the shape's fixtures on the body; false when the shape is unknown.
    bool addFixturesToBody(b2Body* body, const std::string& name) const;
    /// Fractions of the node's size; (0, 0) for an unknown shape.
    engine::Vec2 anchorPointForShape(const std::string& name) const;

private:
    struct Fixture
    {
        float density = 0.0f;
        float friction = 0.0f;
        float restitution = 0.0f;
        bool isSensor = false;
        int categoryBits = 1;
        int maskBits = 0xFFFF;
        int groupIndex = 0;
        bool isCircle = false;
        float radius = 0.0f;                             // world units
        engine::Vec2 center;                             // world units
        std::vector<std::vector<engine::Vec2>> polygons; // world units
    };
    struct Shape
    {
        engine::Vec2 anchorPoint;
        std::vector<Fixture> fixtures;
    };

    PhysicsShapeCache() = default;

    static Fixture readFixture(const engine::ValueMap& definition, float toWorld);

    std::map<std::string, Shape> m_shapes;
};

} // namespace game
