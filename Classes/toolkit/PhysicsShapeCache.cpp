/*
 * Turns property lists of collision shapes into records keyed by body name, and later creates
 * Box2D fixtures from them. addShapesWithFile walks the bodies, and readFixture converts each
 * definition and scales its lengths to world units once, so addFixturesToBody can pass the numbers
 * on unchanged. The lookup helpers give a null pointer or a fallback for absent keys, which lets a
 * definition leave keys out. Shapes stay in the one shared instance until they are replaced or
 * reset is called.
 */
#include "toolkit/PhysicsShapeCache.h"

#include "base/Log.h"
#include "base/Value.h"
#include "core/GameLog.h"
#include "platform/FileUtils.h"
#include "toolkit/ToolkitTags.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <memory>

namespace game {

namespace {

// The slot is shared by getInstance and reset. After a reset the next getInstance builds an empty
// cache, and references obtained earlier are dangling.
std::unique_ptr<PhysicsShapeCache>& instanceSlot()
{
    static std::unique_ptr<PhysicsShapeCache> instance;
    return instance;
}

// "{x,y}"; (0, 0) when the text is not a point.
engine::Vec2 pointFromString(const std::string& text)
{
    float x = 0.0f;
    float y = 0.0f;
    // Both numbers must convert: "{3, 4.5}" gives (3, 4.5), while "3,4.5" without the opening
    // brace gives (0, 0).
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2)
        return engine::Vec2::ZERO;
    return {x, y};
}

const engine::Value* find(const engine::ValueMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

float floatOf(const engine::ValueMap& map, const std::string& key, float fallback)
{
    const engine::Value* value = find(map, key);
    return value != nullptr ? value->asFloat() : fallback;
}

int intOf(const engine::ValueMap& map, const std::string& key, int fallback)
{
    const engine::Value* value = find(map, key);
    return value != nullptr ? value->asInt() : fallback;
}

// Also null for a value of another type, so asValueMap is called only on a checked map. The
// pointer refers into the given map and lives no longer than it does.
const engine::ValueMap* mapOf(const engine::ValueMap& map, const std::string& key)
{
    const engine::Value* value = find(map, key);
    return value != nullptr && value->getType() == engine::Value::Type::Map ? &value->asValueMap() : nullptr;
}

const engine::ValueVector* vectorOf(const engine::ValueMap& map, const std::string& key)
{
    const engine::Value* value = find(map, key);
    return value != nullptr && value->getType() == engine::Value::Type::Vector ? &value->asValueVector() : nullptr;
}

} // namespace

PhysicsShapeCache& PhysicsShapeCache::getInstance()
{
    std::unique_ptr<PhysicsShapeCache>& slot = instanceSlot();
    if (!slot)
        slot.reset(new PhysicsShapeCache());
    return *slot;
}

void PhysicsShapeCache::reset()
{
    instanceSlot().reset();
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& fileName)
{
    // The map pointers below refer into root, so it has to outlive the loop.
    const engine::ValueMap root = engine::FileUtils::getInstance().getValueMapFromFile(fileName);
    const engine::ValueMap* bodies = mapOf(root, "bodies");
    if (bodies == nullptr)
    {
        engine::log::warn(kLogTag, "not a physics shape file: " + fileName);
        return false;
    }
    const engine::ValueMap* metadata = mapOf(root, "metadata");
    const float pointsPerUnit =
        metadata != nullptr ? floatOf(*metadata, "ptm_ratio", kPhysicsPointsPerUnit) : kPhysicsPointsPerUnit;
    // A ratio of 32 gives 0.03125, so a point at 64 lands at 2 units. Zero, negative and NaN
    // ratios fall back to kPhysicsPointsPerUnit, which avoids a division by zero.
    const float toWorld = pointsPerUnit > 0.0f ? 1.0f / pointsPerUnit : 1.0f / kPhysicsPointsPerUnit;
    for (const auto& [name, body] : *bodies)
    {
        if (body.getType() != engine::Value::Type::Map)
            continue;
        const engine::ValueMap& definition = body.asValueMap();
        Shape shape;
        if (const engine::Value* anchor = find(definition, "anchorpoint"))
            shape.anchorPoint = pointFromString(anchor->asString());
        if (const engine::ValueVector* fixtures = vectorOf(definition, "fixtures"))
        {
            for (const engine::Value& item : *fixtures)
            {
                if (item.getType() == engine::Value::Type::Map)
                    shape.fixtures.push_back(readFixture(item.asValueMap(), toWorld));
            }
        }
        // Assignment replaces the whole earlier shape of that name, fixtures included. A body
        // without fixtures is stored too, and hasShape then reports it.
        m_shapes[name] = std::move(shape);
    }
    return true;
}

PhysicsShapeCache::Fixture PhysicsShapeCache::readFixture(const engine::ValueMap& definition, float toWorld)
{
    Fixture fixture;
    fixture.density = floatOf(definition, "density", 0.0f);
    fixture.friction = floatOf(definition, "friction", 0.0f);
    fixture.restitution = floatOf(definition, "restitution", 0.0f);
    const engine::Value* sensor = find(definition, "isSensor");
    fixture.isSensor = sensor != nullptr && sensor->asBool();
    // These fallbacks equal Box2D's own default filter: category 1, colliding with all 16 category
    // bits, no group.
    fixture.categoryBits = intOf(definition, "filter_categoryBits", 1);
    fixture.maskBits = intOf(definition, "filter_maskBits", 0xFFFF);
    fixture.groupIndex = intOf(definition, "filter_groupIndex", 0);
    const engine::Value* type = find(definition, "fixture_type");
    // Anything but the exact text CIRCLE, a missing type included, is read as polygons.
    fixture.isCircle = type != nullptr && type->asString() == "CIRCLE";
    if (fixture.isCircle)
    {
        if (const engine::ValueMap* circle = mapOf(definition, "circle"))
        {
            // Radius and centre are lengths and get scaled; density, friction and restitution are
            // kept as read.
            fixture.radius = floatOf(*circle, "radius", 0.0f) * toWorld;
            if (const engine::Value* position = find(*circle, "position"))
            {
                const engine::Vec2 centre = pointFromString(position->asString());
                fixture.center = {centre.x * toWorld, centre.y * toWorld};
            }
        }
        return fixture;
    }
    if (const engine::ValueVector* polygons = vectorOf(definition, "polygons"))
    {
        for (const engine::Value& polygon : *polygons)
        {
            if (polygon.getType() != engine::Value::Type::Vector)
                continue;
            std::vector<engine::Vec2> points;
            for (const engine::Value& point : polygon.asValueVector())
            {
                const engine::Vec2 p = pointFromString(point.asString());
                points.push_back({p.x * toWorld, p.y * toWorld});
            }
            fixture.polygons.push_back(std::move(points));
        }
    }
    return fixture;
}

bool PhysicsShapeCache::addFixturesToBody(b2Body* body, const std::string& name) const
{
    const auto found = m_shapes.find(name);
    if (body == nullptr || found == m_shapes.end())
        return false;
    for (const Fixture& fixture : found->second.fixtures)
    {
        b2FixtureDef definition;
        definition.density = fixture.density;
        definition.friction = fixture.friction;
        definition.restitution = fixture.restitution;
        definition.isSensor = fixture.isSensor;
        definition.filter.categoryBits = static_cast<uint16>(fixture.categoryBits);
        // Narrowing keeps the low 16 bits: 65535 stays 0xFFFF, and -1 in the file gives the same
        // mask.
        definition.filter.maskBits = static_cast<uint16>(fixture.maskBits);
        definition.filter.groupIndex = static_cast<int16>(fixture.groupIndex);
        if (fixture.isCircle)
        {
            b2CircleShape circle;
            circle.m_radius = fixture.radius;
            circle.m_p.Set(fixture.center.x, fixture.center.y);
            // CreateFixture clones the shape, so the local circle may end with this block.
            definition.shape = &circle;
            body->CreateFixture(&definition);
            continue;
        }
        // Each accepted polygon becomes a Box2D fixture of its own, with the same material and
        // filter.
        for (const std::vector<engine::Vec2>& points : fixture.polygons)
        {
            // Box2D takes convex polygons of 3 to b2_maxPolygonVertices corners.
            if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
                continue;
            b2Vec2 corners[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < points.size(); ++i)
                corners[i].Set(points[i].x, points[i].y);
            b2PolygonShape polygon;
            // Set builds the convex hull of the corners, so their order in the file does not
            // matter.
            polygon.Set(corners, static_cast<int32>(points.size()));
            definition.shape = &polygon;
            body->CreateFixture(&definition);
        }
    }
    // True means the shape is known; polygons skipped above do not change it.
    return true;
}

engine::Vec2 PhysicsShapeCache::anchorPointForShape(const std::string& name) const
{
    const auto found = m_shapes.find(name);
    return found != m_shapes.end() ? found->second.anchorPoint : engine::Vec2::ZERO;
}

} // namespace game
