/*
 * Checks how a pet is built and placed: the clothes it shows from the stored outfit, its hidden
 * dirt and objects, the invisible tap zones on its bones and its touch switch. Most tests start a
 * pet through the fixture and read slots, bones and zones directly. The zone tests rely on the
 * pet's zones and the fixture's zone table having the same order. Stored values must be in place
 * before the pet is created, because it dresses from them.
 */
#include "PetFixture.h"
#include "core/Screen.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SlotData.h"

#include <gtest/gtest.h>

#include <cmath>

using pettest::PetTest;

namespace {

/// Names of the skeleton's slots that show (alpha above 0) and whose name contains the fragment.
std::vector<std::string> shownSlots(const game::SkeletonAnimation* skeleton, const std::string& fragment)
{
    // The names come in the skeleton's slot order, and the expected lists are compared in that
    // order too. A slot with any alpha above 0 counts as shown, even a faint one.
    std::vector<std::string> names;
    for (const auto& slot : skeleton->getSkeleton().getSlots())
    {
        const std::string& name = slot->getData().name;
        if (name.find(fragment) != std::string::npos && slot->getColor().a > 0.0f)
            names.push_back(name);
    }
    return names;
}

using Names = std::vector<std::string>;

/// A room layer under the pet that counts the touches it gets.
class CountingRoom : public game::Screen<CountingRoom>
{
public:
    bool init() override
    {
        // The listener is added only once the layer itself is set up; a failure ends here without
        // one.
        if (!engine::Layer::init())
            return false;
        addTouchListener();
        return true;
    }
    bool onTouchesBegan(engine::Touch*, engine::Event*) override
    {
        ++touches;
        return true;
    }

    int touches = 0;
};

} // namespace

TEST_F(PetTest, StoredOutfitShowsExactlyItsDressShoesAndSocks)
{
    struct Row
    {
        int dress;
        int shoes;
        int socks;
        Names body;
        Names shoeSlots;
        Names sockSlots;
    };
    // Dress 0 and 1 both show the plain "Body"; higher ones have a body of their own. The rows
    // also try the ends of the range: shoes 10 still show, while 0 and 11 show none, and so do
    // socks 0.
    const std::vector<Row> rows = {
        {0, 1, 1, {"Body"}, {"L_Shoes_1", "R_Shoes_1"}, {"L_Socks_1", "R_Socks_1"}},
        {1, 10, 5, {"Body"}, {"L_Shoes_10", "R_Shoes_10"}, {"L_Socks_5", "R_Socks_5"}},
        {2, 0, 10, {"Body_2"}, {}, {"L_Socks_10", "R_Socks_10"}},
        {9, 11, 0, {"Body_9"}, {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE("dress " + std::to_string(row.dress));
        harness.setInt("DressupDress", row.dress);
        harness.setInt("DressupShoes", row.shoes);
        harness.setInt("DressupSocks", row.socks);
        // Cap, glasses and accessory are stored as well, yet none of them may show on the pet.
        harness.setInt("DressupCap", 3);
        harness.setInt("DressupGlass", 4);
        harness.setInt("DressupAccesories", 2);
        runPet();
        // Every body slot but the dirt.
        Names body = shownSlots(skeleton(), "Body");
        // The dirt's name contains "Body" too, and its alpha follows the bath meter and not the
        // outfit.
        std::erase(body, "Dirt_Body");
        EXPECT_EQ(body, row.body);
        EXPECT_EQ(shownSlots(skeleton(), "_Shoes_"), row.shoeSlots);
        EXPECT_EQ(shownSlots(skeleton(), "_Socks_"), row.sockSlots);
        EXPECT_TRUE(shownSlots(skeleton(), "Cap_").empty());
        EXPECT_TRUE(shownSlots(skeleton(), "Gogolas_").empty());
        EXPECT_TRUE(shownSlots(skeleton(), "accesorise").empty());
    }
}

TEST_F(PetTest, NewPetHidesDirtAndObjectsExceptTheFourthAndPlacesItsSkeleton)
{
    // With the meter at 0 an update would show full dirt. The new pet gets no frame before the
    // checks, so an alpha of 0 is what creation itself sets.
    harness.setFloat("View116", 0.0f);
    harness.frames(1);
    game::BabyAnimation* fresh = game::BabyAnimation::create();
    ASSERT_NE(fresh, nullptr);
    game::SkeletonAnimation* body = fresh->skeleton;
    // Stops here on null, since every check below goes through the skeleton.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getParent(), fresh);
    EXPECT_EQ(body->getLocalZOrder(), 3);
    EXPECT_EQ(body->getPosition(), engine::Vec2(385.0f, 100.0f));
    for (const char* dirt : {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"})
        EXPECT_EQ(body->findSlot(dirt)->getColor().a, 0.0f) << dirt;
    for (int object = 1; object <= 9; ++object)
    {
        const float expected = object == 4 ? 1.0f : 0.0f;
        EXPECT_EQ(body->findSlot("Object/" + std::to_string(object))->getColor().a, expected) << object;
    }
}

TEST_F(PetTest, FifteenInvisibleZonesRideOnTheirBones)
{
    runPet();
    // A dance bounces the root, so every zone bone moves.
    skeleton()->setAnimation(0, "Dance1", true);
    const std::vector<game::SkeletonSprite*> zones = this->zones();
    // The loop uses one index for both lists, so their sizes must match before it starts.
    ASSERT_EQ(zones.size(), pettest::kZoneRows.size());
    std::vector<engine::Vec2> before;
    // Two rounds, at frame values 0 and 20, each after 20 more frames. The first stores the
    // positions, the second shows that every zone has moved since; without that, zones standing
    // still could pass for riding along.
    for (int frame = 0; frame < 40; frame += 20)
    {
        harness.frames(20);
        for (std::size_t i = 0; i < zones.size(); ++i)
        {
            const pettest::ZoneRow& row = pettest::kZoneRows[i];
            SCOPED_TRACE(row.name);
            const engine::Bone* bone = skeleton()->findBone(row.bone);
            ASSERT_NE(bone, nullptr);
            EXPECT_FALSE(zones[i]->isVisible());
            // A zone sits at its bone's world position plus a fixed offset from the table.
            EXPECT_NEAR(zones[i]->getPositionX(), bone->getWorldX() + row.offset.x, 1e-3);
            EXPECT_NEAR(zones[i]->getPositionY(), bone->getWorldY() + row.offset.y, 1e-3);
            if (frame == 0)
                before.push_back(zones[i]->getPosition());
            else
                EXPECT_NE(zones[i]->getPosition(), before[i]);
        }
    }
    // Their own scale stays; the arms turn by their offsets.
    EXPECT_FLOAT_EQ(zones[0]->getScaleX(), 2.4f);
    EXPECT_FLOAT_EQ(zones[1]->getScaleY(), 1.7f);
    EXPECT_FLOAT_EQ(zones[8]->getScaleY(), 0.3f);
    // The bone's rotation is subtracted from the arm's own angle: with the bone at 10 degrees, the
    // left arm would stand at -35 and the right one at 15.
    EXPECT_NEAR(zones[9]->getRotation(), -25.0f - skeleton()->findBone("L_H11")->getRotation(), 1e-3);
    EXPECT_NEAR(zones[10]->getRotation(), 25.0f - skeleton()->findBone("R_H2")->getRotation(), 1e-3);
}

TEST_F(PetTest, ZoneBoxesAreTheZoneImageTimesTheZoneScale)
{
    runPet();
    const std::vector<game::SkeletonSprite*> zones = this->zones();
    const engine::Rect head = zones[0]->getBoundingBox();
    // The zone image is 48 by 48, so the head's box is 115.2 on each side and the leg's 81.6 by
    // 43.2.
    EXPECT_NEAR(head.size.width, 48.0f * 2.4f, 1e-3);
    EXPECT_NEAR(head.size.height, 48.0f * 2.4f, 1e-3);
    const engine::Rect leg = zones[2]->getBoundingBox();
    EXPECT_NEAR(leg.size.width, 48.0f * 1.7f, 1e-3);
    EXPECT_NEAR(leg.size.height, 48.0f * 0.9f, 1e-3);
    // The arm turned by 25 degrees: its box encloses the turned rectangle.
    const float radians = engine::degreesToRadians(std::fabs(zones[9]->getRotation()));
    const float w = 48.0f * 1.1f;
    const float h = 48.0f * 0.5f;
    // The width of a turned rectangle is w times the cosine plus h times the sine: 52.8 by 24 at
    // 25 degrees gives about 58.
    EXPECT_NEAR(zones[9]->getBoundingBox().size.width, w * std::cos(radians) + h * std::sin(radians), 1e-2);
}

TEST_F(PetTest, TouchDisableSwitchesOnlyThePetsListener)
{
    harness.frames(1);
    // The pet is built into a scene by hand here, so that a layer below it can count the touches
    // that get through.
    engine::Scene* scene = engine::Scene::create();
    CountingRoom* room = CountingRoom::create();
    scene->addChild(room, 0);
    game::BabyAnimation* own = game::BabyAnimation::create();
    room->addChild(own, 1);
    engine::Director::getInstance().replaceScene(scene);
    harness.frames(1);
    // The fixture's helpers work on this pointer, so it must name the new pet before tapPointOf()
    // is called.
    pet = own;

    pet->Touch_Disable();
    harness.clearRecords();
    const engine::Vec2 head = tapPointOf(0);
    harness.tap(head.x, head.y);
    harness.frames(1);
    // The room still gets the tap while the pet stays silent, so only the pet's own listener is
    // off.
    EXPECT_EQ(room->touches, 1);
    EXPECT_TRUE(harness.playedEffects().empty());

    pet->Touch_Enable();
    harness.tap(head.x, head.y);
    harness.frames(1);
    // The count goes up even though the pet reacts as well: it does not keep the touch from the
    // layer below.
    EXPECT_EQ(room->touches, 2);
    EXPECT_EQ(current(), "Touch1");
}
