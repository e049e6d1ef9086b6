/*
 * Opens the kitchen with chosen food counts, acts on it through taps, keys and waits, and checks
 * the table, the sounds, the calls to the host and the scene that follows. The plates come from
 * the counts stored before the scene is created, so openKitchen writes those first. Input is tried
 * after the opening second, except where a test shows that it is ignored before. Several tests
 * clear the records just before the action they examine, so that sounds and calls of the entry are
 * not counted.
 */
#include "KitchenFixtures.h"

#include "pet/BabyAnimation.h"
#include "rooms/PlateCarousel.h"
#include "rooms/RoomScenes.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"

#include <gtest/gtest.h>

using game::KitchenView;
using game::PlateCarousel;
using kitchentest::countOf;
using kitchentest::openKitchen;
using kitchentest::platesOf;
using testsupport::Harness;

TEST(KitchenView, EntryLaysOnePlatePerStoredFoodInCatalogueOrder)
{
    Harness harness;
    harness.frames(1);
    harness.clearRecords();
    // The foods are given out of catalogue order and one has a count of 0. The room must sort
    // them, category 1 before category 4, and lay no plate for the zero, which leaves two plates
    // from three keys.
    KitchenView* room = openKitchen(harness, {{"Food_4_Item_1", 5}, {"Food_1_Item_3", 2}, {"Food_2_Item_6", 0}});
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "KitchenView");
    EXPECT_TRUE(isKitchenView);
    EXPECT_TRUE(isSwipeDisable);
    EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);

    const std::vector<std::string> host = harness.hostMethods();
    ASSERT_EQ(countOf(host, "sendScreen"), 1);
    EXPECT_TRUE(harness.host().getCallsTo("sendScreen")[0].args ==
                std::vector<engine::HostArgument>({std::string("Tovili : KitchenView")}));
    // This also fails when "startListening" was never called, because find then returns the end,
    // which is not before any position.
    EXPECT_LT(std::find(host.begin(), host.end(), "startListening"), std::find(host.begin(), host.end(), "sendScreen"))
        << "the host listens before the screen view is sent";

    ASSERT_EQ(room->getPlateCount(), 2);
    const KitchenView::Plate& juice = room->getPlate(0);
    const KitchenView::Plate& breakfast = room->getPlate(1);
    EXPECT_EQ(juice.key, "Food_1_Item_3");
    EXPECT_EQ(juice.countLabel->getString(), "2");
    EXPECT_EQ(breakfast.countLabel->getString(), "5");
    EXPECT_EQ(juice.plate->getPosition(), PlateCarousel::place(1));
    EXPECT_EQ(breakfast.plate->getPosition(), PlateCarousel::place(2));
    EXPECT_TRUE(kitchentest::shows(juice.food, "KItchen_view_1_3.png"));

    // A juice sits 15 lower on its plate than a breakfast.
    EXPECT_FLOAT_EQ(breakfast.food->getPosition().y - juice.food->getPosition().y, 15.0f);
    // Two plates cover places 1 and 2, so only the empty plate of place 3 shows, and with no plate
    // left over the arrows stay hidden.
    EXPECT_FALSE(room->getEmptyPlate(1)->isVisible());
    EXPECT_FALSE(room->getEmptyPlate(2)->isVisible());
    EXPECT_TRUE(room->getEmptyPlate(3)->isVisible());
    EXPECT_FALSE(room->getNextArrow()->isVisible());
    EXPECT_FALSE(room->getPrevArrow()->isVisible());
}

TEST(KitchenView, PlatesArrowsAndFoodButtonByPlateCount)
{
    struct Case
    {
        int plates;
        bool arrows;
        int emptyPlatesShown;
        bool foodButtonOnTable;
    };
    // The table has three places: fewer plates leave 3 - n empty ones showing, and the arrows
    // appear from the fourth plate on. The food button stands on the table only when there is no
    // plate at all.
    for (const Case& c : {Case{0, false, 3, true}, Case{1, false, 2, false}, Case{3, false, 0, false},
                          Case{4, true, 0, false}, Case{7, true, 0, false}})
    {
        SCOPED_TRACE(c.plates);
        Harness harness;
        KitchenView* room = openKitchen(harness, platesOf(c.plates, 12));
        ASSERT_NE(room, nullptr);
        harness.seconds(0.6);
        ASSERT_EQ(room->getPlateCount(), c.plates);
        EXPECT_EQ(room->getNextArrow()->isVisible(), c.arrows);
        EXPECT_EQ(room->getPrevArrow()->isVisible(), c.arrows);
        EXPECT_TRUE(room->getPrevArrow()->isFlippedX());
        int shown = 0;
        for (int place = 1; place <= 3; ++place)
        {
            const bool plateThere = place <= c.plates;
            EXPECT_EQ(room->getEmptyPlate(place)->isVisible(), !plateThere) << "place " << place;
            shown += room->getEmptyPlate(place)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.emptyPlatesShown);
        for (int i = 0; i < c.plates; ++i)
        {
            // Plates beyond the third all wait at one shared point off the table, so with 7 plates
            // four of them lie there together.
            const engine::Vec2 expected = i < 3 ? PlateCarousel::place(i + 1) : engine::Vec2(998.4f, 310.0f);
            EXPECT_LT(room->getPlate(i).plate->getPosition().distance(expected), 0.01f) << "plate " << i;
            EXPECT_EQ(room->getPlate(i).countLabel->getString(), "12");
        }
        const engine::Vec2 button = room->getFoodButton()->getPosition();
        EXPECT_EQ(button == engine::Vec2(375.0f, 340.0f), c.foodButtonOnTable);
    }
}

TEST(KitchenView, ArrowsTurnTheWindowRoundAndBack)
{
    for (int plates : {4, 5, 7})
    {
        SCOPED_TRACE(plates);
        Harness harness;
        KitchenView* room = openKitchen(harness, platesOf(plates));
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        auto checkWindow = [&](int expectedFirst) {
            EXPECT_EQ(room->getFirstVisible(), expectedFirst);
            const kitchentest::TableView table = kitchentest::tableOf(room);
            // windowOf works from the room's index and tableOf from where the plates really stand,
            // so the two must agree after each turn.
            EXPECT_EQ(table.byPlace, kitchentest::windowOf(room));
            // byPlace keeps only the last plate found on a place, so a second plate on the same
            // spot could go unnoticed there; onTable would then be 4 and show it.
            EXPECT_EQ(table.onTable, 3) << "no other plate stands on a table place";
        };
        for (int press = 1; press <= plates; ++press)
        {
            kitchentest::tapNode(harness, room->getNextArrow());
            // Longer than the half second for which an arrow locks input, so each press of the
            // loop counts.
            harness.seconds(0.55);
            checkWindow(press % plates);
        }
        // The presses above came full circle to 0, so going back with 5 plates gives 4, 3, 2, 1
        // and 0.
        for (int press = 1; press <= plates; ++press)
        {
            kitchentest::tapNode(harness, room->getPrevArrow());
            harness.seconds(0.55);
            checkWindow((plates - press) % plates);
        }
    }
}

TEST(KitchenView, OneLeftPressShowsTheLastPlateFirst)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, platesOf(5));
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    kitchentest::tapNode(harness, room->getPrevArrow());
    harness.seconds(0.55);
    // The first index steps from 0 back to 4, and the window runs on across the end: 4, then 5 % 5
    // = 0, then 6 % 5 = 1.
    EXPECT_EQ(kitchentest::tableOf(room).byPlace, std::vector<int>({4, 0, 1}));
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
}

TEST(KitchenView, AnArrowLocksAllInputForHalfASecond)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, platesOf(5));
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    kitchentest::tapNode(harness, room->getNextArrow());
    EXPECT_FALSE(kitchentest::inputOn());
    harness.seconds(0.2);
    kitchentest::tapNode(harness, room->getNextArrow());
    // This is 0.6 s after the first press and 0.4 s after the second. Had the second one counted,
    // the index would be 2; had it started the lock anew, input would still be off.
    harness.seconds(0.4);
    EXPECT_EQ(room->getFirstVisible(), 1) << "the second press fell into the lock";
    EXPECT_TRUE(kitchentest::inputOn());
    kitchentest::tapNode(harness, room->getNextArrow());
    harness.seconds(0.55);
    EXPECT_EQ(room->getFirstVisible(), 2);
}

TEST(KitchenView, AmbientTapsPlayByStrictRectangles)
{
    struct Case
    {
        engine::Vec2 point;
        const char* sound;
    };
    // Points off the pet, the plates, the arrows and the room bar's buttons.
    const std::vector<Case> cases = {
        {{650.0f, 700.0f}, "Fridge tap.mp3"},
        {{100.0f, 600.0f}, "wall tap 1.mp3"},
        {{740.0f, 200.0f}, "table tap.mp3"},
        {{575.0f, 700.0f}, "wall tap 1.mp3"},
        {{40.0f, 800.0f}, "window tap 1.mp3"},
        {{75.0f, 800.0f}, "wall tap 1.mp3"},
        {{700.0f, 390.0f}, ""},
    };
    // The points at x 575 and x 75 have the same heights as the fridge and window points but play
    // the wall's sound, and (700, 390) plays nothing: a point on an edge lies outside the
    // rectangle.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // A new game for each point, so that no sound or lock from the previous tap carries over.
        Harness harness;
        KitchenView* room = openKitchen(harness, {});
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        harness.clearRecords();
        kitchentest::tapRoom(harness, room, c.point);
        harness.frames(1);
        std::vector<std::string> ambient;
        // Keeps only the effects with "tap" in their file name, so other sounds of the room do not
        // disturb the comparison. Comparing the whole list also catches a second ambient sound
        // from one tap.
        for (const std::string& file : harness.playedEffects())
            if (file.find("tap") != std::string::npos)
                ambient.push_back(file);
        EXPECT_EQ(ambient, c.sound[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
    }
}

TEST(KitchenView, ANewAmbientSoundStopsThePreviousOne)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {});
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    kitchentest::tapRoom(harness, room, {650.0f, 700.0f});
    harness.frames(1);
    std::uint64_t fridge = 0;
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("op", "") == "playEffect" && event.value("file", "") == "Fridge tap.mp3")
            fridge = event.value("id", std::uint64_t{0});
    // Zero is what a missing id falls back to, here and in the stop events below. Without this
    // check, a fridge sound that was never found could match a stop event that carries no id.
    ASSERT_NE(fridge, 0u);
    harness.clearRecords();
    kitchentest::tapRoom(harness, room, {100.0f, 600.0f});
    harness.frames(1);
    bool stopped = false;
    for (const nlohmann::json& event : harness.events("audio"))
        stopped |= event.value("op", "") == "stopEffect" && event.value("id", std::uint64_t{0}) == fridge;
    EXPECT_TRUE(stopped);
}

TEST(KitchenView, RoomBarButtonsOtherThanTheKitchensPlayNoTableSound)
{
    struct Case
    {
        int tag;
        int tableSounds;
    };
    // The mini-game button is dimmed outside the home room, so the bar does nothing with it either.
    for (const Case& c : {Case{game::TAG_BUTTON_MINIGAME, 0}, Case{game::TAG_BUTTON_KITCHEN, 1}})
    {
        SCOPED_TRACE(c.tag);
        Harness harness;
        KitchenView* room = openKitchen(harness, {});
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        harness.clearRecords();
        // Both buttons leave the room as it is; the difference lies in the table sound, which the
        // kitchen's own button lets through and the mini-game button does not.
        kitchentest::tapNode(harness, room->getHud()->getChildByTag(c.tag));
        harness.seconds(0.5);
        EXPECT_EQ(harness.sceneClass(), "KitchenView");
        EXPECT_EQ(countOf(harness.playedEffects(), "table tap.mp3"), c.tableSounds);
    }
}

TEST(KitchenView, ATapThePetTookPlaysNoAmbientSound)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, {});
    ASSERT_NE(room, nullptr);
    harness.seconds(1.0);
    // The centre of the pet's first hit zone, its head, high on the wall.
    engine::Vec2 head;
    for (engine::Node* child : room->getPet()->skeleton->getChildren())
    {
        // Children of other types are skipped, so the first SkeletonSprite decides the point. Its
        // bounding box is in the parent's space, hence the conversion through the parent.
        if (dynamic_cast<game::SkeletonSprite*>(child) == nullptr)
            continue;
        const engine::Rect box = child->getBoundingBox();
        head = child->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
        break;
    }
    // Makes sure the point is above the table's height, where the wall would be heard if the pet
    // did not take the tap.
    ASSERT_GT(room->convertToNodeSpace(head).y, 390.0f);
    harness.clearRecords();
    harness.tap(head.x, head.y);
    harness.frames(2);
    for (const char* sound : {"wall tap 1.mp3", "Fridge tap.mp3", "table tap.mp3", "window tap 1.mp3"})
        EXPECT_EQ(countOf(harness.playedEffects(), sound), 0) << sound;
    // Silence alone would also pass if the tap had reached nothing, so some other effect must have
    // played.
    EXPECT_FALSE(harness.playedEffects().empty()) << "the pet reacted";
    EXPECT_FALSE(IsCharacterTouched) << "the room clears the pet's mark";
}

TEST(KitchenView, TheBackKeyWorksFromOneSecondOnAndLeadsToTheTitle)
{
    Harness harness;
    KitchenView* room = openKitchen(harness, platesOf(2));
    ASSERT_NE(room, nullptr);
    harness.seconds(0.8);
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "KitchenView");
    harness.seconds(0.3);
    // The first second is over by now, so a different key code is the only reason for the scene to
    // stay.
    harness.key(7);
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "KitchenView");
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}

TEST(KitchenView, TheFoodButtonAndAnEmptyPlateLeadToTheStall)
{
    struct Case
    {
        int plates;
        bool foodButton;
    };
    // With no plates the food button is on the table and gets the tap; with one plate place 3 is
    // still free, and its empty plate leads the same way.
    for (const Case& c : {Case{0, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.plates);
        Harness harness;
        KitchenView* room = openKitchen(harness, platesOf(c.plates));
        ASSERT_NE(room, nullptr);
        harness.seconds(1.0);
        harness.clearRecords();
        kitchentest::tapNode(harness, c.foodButton ? room->getFoodButton() : room->getEmptyPlate(3));
        harness.frames(2);
        EXPECT_EQ(harness.sceneClass(), "Kitchen_stall_view");
        EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
    }
}

TEST(KitchenView, TheRoomBarsKitchenButtonOpensTheKitchenAfterAThirdOfASecond)
{
    Harness harness;
    harness.setBool("CareViewFirstTime", true);
    harness.setInt("Food_3_Item_2", 4);
    harness.frames(1);
    // Starts from another room's value, so the 3 checked after the tap must come from the button.
    LastView = 1;
    engine::Director::getInstance().replaceScene(game::RoomScenes::room(1).create());
    harness.seconds(1.0);
    auto* hud = harness.findFirst<game::HUDLayer>();
    ASSERT_NE(hud, nullptr);
    kitchentest::tapNode(harness, hud->button_kitchen);
    EXPECT_EQ(LastView, 3);
    // LastView changes at the tap, but the scene follows later: at 0.25 s the old room is still
    // there, at 0.35 s the kitchen has replaced it.
    harness.seconds(0.25);
    EXPECT_EQ(harness.sceneClass(), "CareView");
    harness.seconds(0.1);
    EXPECT_EQ(harness.sceneClass(), "KitchenView");
    // Looked up only after the change, since the kitchen does not exist before it.
    auto* room = harness.findFirst<KitchenView>();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->getPlateCount(), 1);
    EXPECT_EQ(room->getPlate(0).countLabel->getString(), "4");
}
