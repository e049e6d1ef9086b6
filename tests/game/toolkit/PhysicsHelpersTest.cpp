/*
 * Creates Box2D bodies through the physics helpers and reads them back from the world. Callers
 * give points and Box2D gets metres, at 32 points to the metre, so most expected values are the
 * arguments divided by 32. Boxes and walls are built from sizes, while other bodies get their
 * fixtures from a shape file that has to be loaded into the PhysicsShapeCache first. No world is
 * ever stepped, so positions stay as they were set.
 */
#include "toolkit/PhysicsHelpers.h"
#include "ToolkitFixtures.h"
#include "render/Sprite.h"
#include "toolkit/PhysicsShapeCache.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cstdint>

using toolkittest::Stage;

namespace {

// One shape with a sensor circle and a solid fixture of two polygons. Lengths are in points and
// are divided by the ptm_ratio at the end: radius 32 becomes 1 and the centre (64, 0) becomes (2,
// 0). The text begins directly after the opening bracket because an XML declaration must come
// first in its document.
const char* const kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>bodies</key><dict>
    <key>bubble</key><dict>
      <key>anchorpoint</key><string>{0.5,0.25}</string>
      <key>fixtures</key><array>
        <dict>
          <key>density</key><real>2</real><key>friction</key><real>0.5</real><key>restitution</key><real>0.8</real>
          <key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>4</integer>
          <key>filter_groupIndex</key><integer>-1</integer><key>isSensor</key><true/>
          <key>fixture_type</key><string>CIRCLE</string>
          <key>circle</key><dict><key>radius</key><real>32</real><key>position</key><string>{64,0}</string></dict>
        </dict>
        <dict>
          <key>density</key><real>1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
          <key>isSensor</key><false/>
          <key>fixture_type</key><string>POLYGON</string>
          <key>polygons</key><array>
            <array><string>{0,0}</string><string>{32,0}</string><string>{32,32}</string></array>
            <array><string>{0,0}</string><string>{1,1}</string></array>
          </array>
        </dict>
      </array>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict>
</dict></plist>
)";

} // namespace

TEST(PhysicsHelpers, ABoxIsABulletBodyUnderItsSprite)
{
    Stage stage;
    b2World world(b2Vec2(0.0f, -10.0f));
    b2Body* body = game::AddBox(&world, stage.layer, "SettingHome.png", 320.0f, 64.0f);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsBullet());
    // 320 / 32 = 10 and 64 / 32 = 2.
    EXPECT_EQ(body->GetPosition(), b2Vec2(10.0f, 2.0f));
    // Box2D keeps the user data as a plain integer and the cast back is unchecked. The body does
    // not own the sprite, so whoever removes the sprite has to deal with this pointer too.
    auto* sprite = reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), stage.layer);
    EXPECT_EQ(sprite->getLocalZOrder(), 10);
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    // SettingHome.png is 48 × 48: half extents of 24 points.
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 0.75f);
    // SetAsBox lists the corners counter-clockwise from the lower left, so corner 2 is the upper
    // right one and holds the half extents: 24 / 32 = 0.75.
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.75f);
    // Without its picture a box has no size to take, and the result is null.
    EXPECT_EQ(game::AddBox(&world, stage.layer, "No_Such_Box.png", 0.0f, 0.0f), nullptr);
}

TEST(PhysicsHelpers, AWallIsStaticWithItsMaterial)
{
    b2World world(b2Vec2(0.0f, -10.0f));
    // The first pair is the half size and the second the centre: this wall is 768 × 32 points and
    // lies along the bottom edge of the window.
    b2Body* wall = game::AddWall(&world, 384.0f, 16.0f, 384.0f, 0.0f);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    EXPECT_EQ(wall->GetPosition(), b2Vec2(12.0f, 0.0f));
    const b2Fixture* fixture = wall->GetFixtureList();
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.0f);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 12.0f);
    // 16 points of half height are 0.5 m.
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 0.5f);
}

TEST(PhysicsHelpers, BodiesFromAShapeFileGetItsFixtures)
{
    Stage stage;
    // The file must exist before the next line loads it by name.
    stage.rig.folder().write("shapes.plist", kShapes);
    game::AddGB2ShapeFile("shapes.plist");
    ASSERT_TRUE(game::PhysicsShapeCache::getInstance().hasShape("bubble"));
    EXPECT_EQ(game::PhysicsShapeCache::getInstance().anchorPointForShape("bubble"), engine::Vec2(0.5f, 0.25f));

    b2World world(b2Vec2(0.0f, -10.0f));
    engine::Node* node = engine::Node::create();
    // The last argument picks a dynamic bullet body; with false, as further down, the body is
    // static.
    b2Body* body = game::AddBodyUsingShapes(&world, node, "bubble", 64.0f, 32.0f, true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsBullet());
    EXPECT_EQ(body->GetPosition(), b2Vec2(2.0f, 1.0f));
    EXPECT_EQ(reinterpret_cast<engine::Node*>(body->GetUserData().pointer), node);
    int circles = 0;
    int polygons = 0;
    // Box2D puts each new fixture at the head of the list, so the order differs from the file's.
    // The loop therefore goes by shape type and not by position.
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        if (fixture->GetShape()->GetType() == b2Shape::e_circle)
        {
            ++circles;
            const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
            EXPECT_FLOAT_EQ(circle->m_radius, 1.0f);
            EXPECT_EQ(circle->m_p, b2Vec2(2.0f, 0.0f));
            EXPECT_TRUE(fixture->IsSensor());
            EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.8f);
            EXPECT_EQ(fixture->GetFilterData().categoryBits, 2);
            EXPECT_EQ(fixture->GetFilterData().maskBits, 4);
            // A negative group index means that fixtures of the same group never collide, so
            // losing the sign would change the behaviour.
            EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        }
        else
        {
            ++polygons;
        }
    }
    EXPECT_EQ(circles, 1);
    // The two-point polygon cannot be a Box2D polygon and is left out.
    EXPECT_EQ(polygons, 1);

    // The cached shape is not used up by the first body and can serve any number of them.
    b2Body* still = game::AddBodyUsingShapes(&world, node, "bubble", 0.0f, 0.0f, false);
    EXPECT_EQ(still->GetType(), b2_staticBody);
    // An unknown shape name gives null, so callers have to check the result before using the body.
    EXPECT_EQ(game::AddBodyUsingShapes(&world, node, "no_such_shape", 0.0f, 0.0f, true), nullptr);
}

TEST(PhysicsHelpers, AFileThatIsNoShapeFileAddsNothing)
{
    Stage stage;
    stage.rig.folder().write("not-shapes.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict/></plist>)");
    // Earlier log lines are dropped, so the count below covers just the two failing calls.
    stage.harness.clearRecords();
    EXPECT_FALSE(game::PhysicsShapeCache::getInstance().addShapesWithFile("not-shapes.plist"));
    EXPECT_FALSE(game::PhysicsShapeCache::getInstance().addShapesWithFile("missing.plist"));
    // A plist without shapes and a file that does not exist are reported with the same message,
    // once or more for each call.
    EXPECT_GE(stage.harness.logged("not a physics shape file"), 2);
}
