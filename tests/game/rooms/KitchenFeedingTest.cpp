/*
 * Feeds the pet in the kitchen by simulated touches and checks what each way of ending a drag does
 * to the food's count, the hunger meter, the sounds, the animations and the plates on the table. A
 * test opens the room with chosen foods and hunger, lets it settle for a second, then drags a food
 * to the mouth or elsewhere. Some results are due a frame after the release, others only once the
 * food's slide and the input lock are over, so the waits between the checks matter.
 */
#include "KitchenFixtures.h"

#include "pet/BabyAnimation.h"
#include "rooms/PlateCarousel.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

using game::KitchenView;
using game::PlateCarousel;
using kitchentest::countOf;
using kitchentest::feed;
using kitchentest::hungerMeter;
using kitchentest::mouth;
using kitchentest::openKitchen;
using kitchentest::platesOf;
using testsupport::Harness;

namespace {

// An empty track gives an empty name, so a missing animation fails a comparison instead of reading
// through a null entry.
std::string onTrack(const KitchenView* room, int track)
{
    const engine::TrackEntry* entry = room->getPet()->skeleton->getCurrent(track);
    return entry == nullptr ? "" : entry->getAnimation().getName();
}

// Starts at the entry now playing and follows the chain of those waiting behind it, so the names
// come in playing order and finished ones are absent.
std::vector<std::string> queuedOnTrack1(const KitchenView* room)
{
    std::vector<std::string> names;
    for (const engine::TrackEntry* entry = room->getPet()->skeleton->getCurrent(1); entry != nullptr;
         entry = entry->getNext())
        names.push_back(entry->getAnimation().getName());
    return names;
}

} // namespace

TEST(KitchenFeeding, ABiteTakesOneUnitAndRaisesHungerByTenThroughTheRoomBar)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {{"Food_1_Item_3", 3}}, 50.0f);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    // Cleared after the room has settled, so that the sound counts below belong to the bite alone.
    harness.clearRecords();
    const engine::Vec2 home = room->getPlate(0).food->getPosition();

    const engine::Vec2 from = kitchentest::grabPoint(room, 0);
    const engine::Vec2 to = mouth(room);
    harness.down(from.x, from.y);
    // Each touch step gets its own frame, which lets the room show its state in the middle of the
    // drag.
    harness.frames(1);
    harness.move(to.x, to.y);
    harness.frames(1);
    EXPECT_TRUE(isFoodMoving);
    EXPECT_FALSE(room->getHud()->home_button->isVisible()) << "no way home while a food is held";
    // While held, the food shows its "ws" picture rather than the plain one it has on the plate.
    EXPECT_TRUE(kitchentest::shows(room->getPlate(0).food, "KItchen_view_1_3ws.png"));
    harness.up(to.x, to.y);
    harness.frames(1);

    EXPECT_FALSE(isFoodMoving);
    EXPECT_TRUE(room->getHud()->home_button->isVisible());
    // The unit is taken within a frame of the release, before the meter has finished rising.
    EXPECT_EQ(harness.getInt("Food_1_Item_3"), 2);
    EXPECT_EQ(room->getPlate(0).countLabel->getString(), "2");
    EXPECT_EQ(onTrack(room, 1), "Eat");
    EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), 2) << "the sequence's sound and one more at once";
    EXPECT_EQ(countOf(harness.playedEffects(), "Burp.mp3"), 0);
    EXPECT_FALSE(kitchentest::inputOn());

    // The meter gets a moment to climb from 50 to 60.
    harness.seconds(0.17);
    EXPECT_FLOAT_EQ(hungerMeter(room)->getPercentage(), 60.0f);
    // The room only moves the meter. The room bar stores it and updates isHungry on its next
    // frame.
    harness.frames(1);
    EXPECT_FLOAT_EQ(harness.getFloat("View114"), 60.0f);
    EXPECT_FLOAT_EQ(harness.getFloat("LastPercentage114"), 60.0f);
    EXPECT_EQ(isHungry, 2);

    // More than half a second after the release the food is back on its plate and the input lock
    // has ended.
    harness.seconds(0.4);
    EXPECT_EQ(room->getPlate(0).food->getPosition(), home);
    EXPECT_TRUE(kitchentest::shows(room->getPlate(0).food, "KItchen_view_1_3ws.png"))
        << "the food keeps its flying-copy picture after a bite";
    EXPECT_TRUE(kitchentest::inputOn());

    harness.relaunch();
    EXPECT_EQ(harness.getInt("Food_1_Item_3"), 2) << "the bite reached storage";
}

TEST(KitchenFeeding, ABiteFromNinetyOrMoreEndsInABurp)
{
    struct Case
    {
        float before;
        bool burp;
        float after;
    };
    // The value before the bite decides. 92 + 10 is held at 100 and burps, while 89 + 10 = 99 does
    // not, although it ends above 90. 99 shows the cap again, with only one point of room left.
    for (const Case& c : {Case{92.0f, true, 100.0f}, Case{89.0f, false, 99.0f}, Case{99.0f, true, 100.0f}})
    {
        SCOPED_TRACE(c.before);
        // A new game for each case, so that no count, meter or sound carries over from the last
        // one.
        Harness harness;
        KitchenView* room = openKitchen(harness, {{"Food_2_Item_1", 4}}, c.before);
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        harness.clearRecords();
        feed(harness, room, 0, mouth(room));
        harness.frames(1);
        // Checked a frame after the drop, while "Eat" is still playing and a burp can only be
        // waiting behind it.
        EXPECT_EQ(queuedOnTrack1(room),
                  c.burp ? std::vector<std::string>({"Eat", "Burp"}) : std::vector<std::string>({"Eat"}));
        // The extra bite sound is played only when no burp follows.
        EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), c.burp ? 1 : 2);
        harness.seconds(0.3);
        EXPECT_FLOAT_EQ(hungerMeter(room)->getPercentage(), c.after);
        // Long enough for "Eat" to end and the queued burp to start and make its sound.
        harness.seconds(3.0);
        EXPECT_EQ(countOf(harness.playedEffects(), "Burp.mp3"), c.burp ? 1 : 0);
        EXPECT_EQ(harness.getInt("Food_2_Item_1"), 3);
    }
}

TEST(KitchenFeeding, AFullMeterRefusesTheFoodAndTheCountStays)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {{"Food_1_Item_1", 2}}, 100.0f);
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    harness.clearRecords();
    const engine::Vec2 home = room->getPlate(0).food->getPosition();
    const engine::Vec2 from = kitchentest::grabPoint(room, 0);
    // Touching the food is enough for the refusal; it has not been moved yet.
    harness.down(from.x, from.y);
    harness.frames(2);
    EXPECT_EQ(onTrack(room, 1), "No_Food");
    EXPECT_EQ(countOf(harness.playedEffects(), "No_Food.mp3"), 1);
    const engine::Vec2 to = mouth(room);
    // The food is still carried to the mouth, so the unchanged count comes from the full meter and
    // not from a drop that missed.
    harness.move(to.x, to.y);
    harness.frames(1);
    harness.up(to.x, to.y);
    harness.frames(1);
    EXPECT_NE(onTrack(room, 1), "No_Food") << "letting go ends the refusal at once";
    harness.seconds(0.3);
    EXPECT_EQ(harness.getInt("Food_1_Item_1"), 2);
    EXPECT_EQ(room->getPlate(0).countLabel->getString(), "2");
    EXPECT_EQ(room->getPlate(0).food->getPosition(), home);
    // The plain picture is back, unlike after a bite, where the food keeps its "ws" one.
    EXPECT_TRUE(kitchentest::shows(room->getPlate(0).food, "KItchen_view_1_1.png"));
    EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), 0);
    EXPECT_FLOAT_EQ(hungerMeter(room)->getPercentage(), 100.0f);
}

TEST(KitchenFeeding, ADropOutsideTheMouthOrWhileTheToiletCallsSlidesTheFoodBack)
{
    struct Case
    {
        engine::Vec2 drop; // room layer
        int wantToilet;
    };
    // The mouth accepts x between 340 and 420 and y between 384 and 509, the bounds themselves
    // excluded. Each of the first four drops lies on one bound with its other coordinate inside.
    // The last drop is well inside and is turned down only because of the toilet flag.
    const std::vector<Case> cases = {
        {{340.0f, 450.0f}, 0}, // on the left bound
        {{420.0f, 450.0f}, 0}, // on the right bound
        {{380.0f, 384.0f}, 0}, // on the lower bound
        {{380.0f, 509.0f}, 0}, // on the upper bound
        {{600.0f, 700.0f}, 0}, {{380.0f, 450.0f}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.drop.x << ", " << c.drop.y << " toilet " << c.wantToilet);
        Harness harness;
        KitchenView* room = openKitchen(harness, {{"Food_3_Item_5", 2}});
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        const engine::Vec2 home = room->getPlate(0).food->getPosition();
        // The room bar clears this flag once the toilet meter is above 75, so the case needs that
        // meter to stay lower.
        isWantToilet = c.wantToilet;
        harness.clearRecords();
        feed(harness, room, 0, kitchentest::inRoom(room, c.drop));
        harness.frames(1);
        EXPECT_EQ(room->getDraggedIndex(), -1);
        EXPECT_FALSE(kitchentest::inputOn()) << "a quarter-second lock";
        harness.seconds(0.3);
        EXPECT_TRUE(kitchentest::inputOn());
        EXPECT_EQ(harness.getInt("Food_3_Item_5"), 2);
        EXPECT_EQ(room->getPlate(0).food->getPosition(), home);
        EXPECT_TRUE(kitchentest::shows(room->getPlate(0).food, "KItchen_view_3_5.png"));
        EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), 0);
        EXPECT_GE(countOf(harness.hostMethods(), "startListening"), 1);
        // A chain left running would play its sound again within these seconds. One play is
        // allowed, since it may have begun during the drag.
        harness.seconds(3.0);
        EXPECT_LE(countOf(harness.playedEffects(), "Eat_Idle.mp3"), 1) << "the eating-idle chain ends with the drop";
    }
}

TEST(KitchenFeeding, TheLastUnitOfTheOnlyPlateLeavesAnEmptyPlateAndBringsTheFoodButton)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {{"Food_6_Item_8", 1}});
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    // Taken before the bite, because the plate count falls to 0 and index 0 no longer names a
    // plate afterwards.
    engine::Sprite* plate = room->getPlate(0).plate;
    feed(harness, room, 0, mouth(room));
    harness.frames(1);
    EXPECT_EQ(harness.getInt("Food_6_Item_8"), 0);
    EXPECT_EQ(room->getPlateCount(), 0);
    EXPECT_TRUE(plate->isVisible()) << "it stays on the table as an empty plate";
    EXPECT_EQ(plate->getPosition(), PlateCarousel::place(1));
    EXPECT_TRUE(room->getEmptyPlate(1)->isVisible());
    EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), 1) << "no second bite sound on the last unit";
    // The food button needs this time to arrive at its place; the tap below aims at the node, so
    // it must have stopped moving.
    harness.seconds(0.6);
    EXPECT_EQ(room->getFoodButton()->getPosition(), engine::Vec2(375.0f, 340.0f));
    kitchentest::tapNode(harness, room->getFoodButton());
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "Kitchen_stall_view");

    // The next visit shows no plate for it.
    engine::Director::getInstance().replaceScene(KitchenView::createScene());
    harness.frames(2);
    // The scene was replaced, so the old room pointer is of no use and the new room has to be
    // looked up.
    room = harness.findFirst<KitchenView>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getPlateCount(), 0);
}

TEST(KitchenFeeding, AnEmptiedPlateLeavesTheTableAndTheWindowKeepsItsPlates)
{
    struct Case
    {
        int plates;
        // Each turn moves the first visible index on by one: with five plates, three turns give
        // the window 3, 4, 0.
        int nextPresses; // turns before the bite
        int place;       // the table place whose plate is emptied
    };
    // The first visible index before the bite: 0 (unwrapped), then M − 2 and M − 1 (wrapped windows).
    const std::vector<Case> cases = {
        {5, 0, 1}, {5, 0, 2}, {5, 0, 3}, {5, 3, 1}, {5, 3, 2}, {5, 3, 3},
        {5, 4, 1}, {5, 4, 2}, {5, 4, 3}, {4, 2, 3}, {4, 3, 2}, {6, 4, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.plates << " plates, " << c.nextPresses << " turns, place " << c.place);
        Harness harness;
        // One unit on each plate, so a single bite empties whichever one a case picks.
        KitchenView* room = openKitchen(harness, platesOf(c.plates, 1));
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        for (int press = 0; press < c.nextPresses; ++press)
        {
            kitchentest::tapNode(harness, room->getNextArrow());
            // A turn has to finish before the next press, or the table would be read or pressed in
            // mid-move.
            harness.seconds(0.55);
        }
        const std::vector<int> before = kitchentest::tableOf(room).byPlace;
        // Places count from 1 and the vector from 0.
        const int emptied = before[static_cast<std::size_t>(c.place - 1)];
        // A negative index marks a place without a plate and must not reach getPlate.
        ASSERT_GE(emptied, 0);
        // The other two plates are remembered by key, because the removal of a plate can change
        // the indices of those left.
        std::vector<std::string> keptKeys;
        for (int index : before)
            if (index != emptied)
                keptKeys.push_back(room->getPlate(index).key);
        // The sprite is held directly, since its index may name another plate, or none, after the
        // bite.
        engine::Sprite* emptiedPlate = room->getPlate(emptied).plate;

        feed(harness, room, emptied, mouth(room));
        harness.seconds(0.6);
        ASSERT_EQ(room->getPlateCount(), c.plates - 1);
        EXPECT_FALSE(emptiedPlate->isVisible());
        const kitchentest::TableView table = kitchentest::tableOf(room);
        EXPECT_EQ(table.onTable, 3) << "every place holds exactly one plate";
        // The window is compared only while at least four plates are left. With three, all of them
        // are on the table and the arrow is hidden.
        if (c.plates - 1 >= 4)
        {
            EXPECT_EQ(table.byPlace, kitchentest::windowOf(room)) << "the index names what the table shows";
        }
        // Counts the remembered keys found among the places now on the table; the third place goes
        // to a plate that moved in.
        int kept = 0;
        for (int index : table.byPlace)
            for (const std::string& key : keptKeys)
                kept += index >= 0 && room->getPlate(index).key == key ? 1 : 0;
        EXPECT_EQ(kept, 2) << "the two plates that were on the table stay on it";
        EXPECT_EQ(room->getNextArrow()->isVisible(), c.plates - 1 >= 4);

        if (c.plates - 1 < 4)
            continue;
        // One more turn shows that the arrows start from the same window the table displays after
        // the removal.
        kitchentest::tapNode(harness, room->getNextArrow());
        harness.seconds(0.55);
        EXPECT_EQ(kitchentest::tableOf(room).byPlace, kitchentest::windowOf(room)) << "and the arrows go on from it";
        EXPECT_EQ(kitchentest::tableOf(room).onTable, 3);
    }
}

TEST(KitchenFeeding, ACancelledDragSendsTheFoodBackAndShowsTheHomeButton)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {{"Food_7_Item_2", 3}});
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    const engine::Vec2 home = room->getPlate(0).food->getPosition();
    const engine::Vec2 from = kitchentest::grabPoint(room, 0);
    const engine::Vec2 to = mouth(room);
    harness.down(from.x, from.y);
    harness.frames(1);
    harness.move(to.x, to.y);
    harness.frames(1);
    // Without a drag truly under way, the cancel below would have nothing to undo and the checks
    // after it would prove nothing.
    ASSERT_TRUE(isFoodMoving);
    ASSERT_FALSE(room->getHud()->home_button->isVisible());

    // The finger is over the mouth, where lifting it would be a bite. The cancel must instead
    // leave the count at 3 and play no bite sound.
    harness.session().touchCancel(to);
    harness.frames(1);
    EXPECT_FALSE(isFoodMoving);
    EXPECT_TRUE(room->getHud()->home_button->isVisible());
    EXPECT_EQ(room->getDraggedIndex(), -1);
    // Time for the food to slide back to its plate.
    harness.seconds(0.3);
    EXPECT_EQ(room->getPlate(0).food->getPosition(), home);
    EXPECT_TRUE(kitchentest::shows(room->getPlate(0).food, "KItchen_view_7_2.png"));
    EXPECT_EQ(harness.getInt("Food_7_Item_2"), 3);
    EXPECT_EQ(countOf(harness.playedEffects(), "Eat.mp3"), 0);

    // The next touch is an ordinary one.
    harness.clearRecords();
    // The tap lands on the wall, and its sound shows that the cancelled drag left neither a lock
    // nor a held food behind.
    kitchentest::tapRoom(harness, room, {100.0f, 600.0f});
    harness.frames(1);
    EXPECT_EQ(countOf(harness.playedEffects(), "wall tap 1.mp3"), 1);
}
