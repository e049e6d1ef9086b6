/*
 * Creates Box2D bodies from positions and sizes in screen points, converting them to world units
 * on the way. AddBox and AddBodyUsingShapes leave a plain node pointer in the body's user data, so
 * code holding a body can get back to its node. AddBodyUsingShapes takes its fixtures from the
 * shared PhysicsShapeCache, so the shape's file has to be registered first, as AddGB2ShapeFile
 * does.
 */
#include "toolkit/PhysicsHelpers.h"

#include "core/GameGlobals.h"
#include "render/Sprite.h"
#include "toolkit/PhysicsShapeCache.h"
#include "toolkit/ToolkitTags.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace game {

namespace {

constexpr int kBoxSpriteZ = 10;

// With 32 points per unit, (320, 160) becomes (10, 5).
b2Vec2 toWorld(float x, float y)
{
    return {x / kPhysicsPointsPerUnit, y / kPhysicsPointsPerUnit};
}

} // namespace

b2Body* AddBox(b2World* world, engine::Node* parent, const std::string& fileName, float x, float y)
{
    if (world == nullptr || parent == nullptr)
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    // Tested before anything is attached or created, so a failed load leaves parent and world as
    // they were.
    if (sprite == nullptr)
        return nullptr;
    sprite->setScaleX(ScreenRatioX);
    sprite->setScaleY(ScreenRatioY);
    parent->addChild(sprite, kBoxSpriteZ);

    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position = toWorld(x, y);
    body.userData.pointer = reinterpret_cast<std::uintptr_t>(sprite);
    body.bullet = true;
    b2Body* created = world->CreateBody(&body);
    b2PolygonShape box;
    const engine::Size size = sprite->getContentSize();
    // SetAsBox takes half extents: a 64 point wide image gives 64 / 2 / 32 = 1 unit either side of
    // the centre.
    box.SetAsBox(size.width / 2.0f / kPhysicsPointsPerUnit, size.height / 2.0f / kPhysicsPointsPerUnit);
    b2FixtureDef fixture;
    // CreateFixture clones the shape, so a local one is enough.
    fixture.shape = &box;
    created->CreateFixture(&fixture);
    return created;
}

b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y)
{
    if (world == nullptr)
        return nullptr;
    b2BodyDef body;
    body.type = b2_staticBody;
    body.position = toWorld(x, y);
    b2Body* created = world->CreateBody(&body);
    b2PolygonShape box;
    box.SetAsBox(halfWidth / kPhysicsPointsPerUnit, halfHeight / kPhysicsPointsPerUnit);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 1.0f;
    fixture.restitution = 0.1f;
    fixture.density = 1.0f;
    created->CreateFixture(&fixture);
    return created;
}

void AddGB2ShapeFile(const std::string& fileName)
{
    PhysicsShapeCache::getInstance().addShapesWithFile(fileName);
}

b2Body* AddBodyUsingShapes(b2World* world, engine::Node* node, const std::string& shapeName, float x, float y,
                           bool dynamic)
{
    const PhysicsShapeCache& shapes = PhysicsShapeCache::getInstance();
    // Checked before CreateBody, so an unknown name leaves no body without fixtures in the world.
    if (world == nullptr || !shapes.hasShape(shapeName))
        return nullptr;
    b2BodyDef body;
    body.type = dynamic ? b2_dynamicBody : b2_staticBody;
    body.position = toWorld(x, y);
    body.userData.pointer = reinterpret_cast<std::uintptr_t>(node);
    body.bullet = true;
    b2Body* created = world->CreateBody(&body);
    shapes.addFixturesToBody(created, shapeName);
    return created;
}

void ReleaseWorld(std::unique_ptr<b2World>& world)
{
    if (world == nullptr)
        return;
    world->SetContactListener(nullptr);
    world->SetDebugDraw(nullptr);
    // Leaves the caller's pointer null, so a second call returns at the check above.
    world.reset();
}

} // namespace game
