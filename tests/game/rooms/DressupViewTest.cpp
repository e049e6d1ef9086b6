/*
 * Taps the category buttons of the dress-up room and checks what each tap stores, which slots the
 * pet shows, and which sound, sparkles and cheer follow. One table gives every category its
 * settings key, its sound and the values that successive taps must store, and slotsOf turns a
 * value into the skeleton slots that must then be visible. Later tests follow the stored outfit
 * into the home room, onto the title doll and through a relaunch, which brings the defaults back.
 * A tapped button refuses taps while it wobbles, so a second tap that must count comes only after
 * kAfterWobble.
 */
#include "PlayRoomFixtures.h"

#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/CareView.h"
#include "rooms/DressupView.h"
#include "shell/MainScreen.h"

using game::DressupView;
using playroomtest::countOf;
using playroomtest::enterRoom;
using playroomtest::slotAlpha;
using playroomtest::tapNode;
using testsupport::Harness;

namespace {

/// Slightly longer than a button's wobble, which keeps further taps off it.
constexpr double kAfterWobble = 0.35;

DressupView* enterDressup(Harness& harness)
{
    return enterRoom<DressupView>(harness, 2);
}

// Tests compare this number before and after a tap instead of expecting a fixed one, since bursts
// from earlier taps may still be in the room.
int sparkles(const DressupView* room)
{
    return static_cast<int>(playroomtest::particlesOf(room, "ToolCompleteParticle.plist").size());
}

std::string numbered(const std::string& stem, int value)
{
    return stem + std::to_string(value);
}

/// The slots that show a category's value on the pet.
std::vector<std::string> slotsOf(DressupView::Category category, int value)
{
    // Takes values from 1 up to the category's lastValue; 0 means nothing worn and has no slot, so
    // callers start at 1. Dress 1 is the unnumbered slot "Body", while dress 3 is "Body_3". Socks
    // and shoes come as a right and a left slot that have to change together.
    switch (category)
    {
    case DressupView::Dress:
        return {value == 1 ? std::string("Body") : numbered("Body_", value)};
    case DressupView::Socks:
        return {numbered("R_Socks_", value), numbered("L_Socks_", value)};
    case DressupView::Shoes:
        return {numbered("R_Shoes_", value), numbered("L_Shoes_", value)};
    case DressupView::Glasses:
        return {numbered("Gogolas_", value)};
    case DressupView::Cap:
        return {numbered("Cap_", value)};
    default:
        break;
    }
    // These slots follow no single numbering, so they are listed: value n takes entry n - 1, which
    // makes 7 "accesorise/Hadphone". A value outside 1 to 8 would read past the array.
    const char* accessories[] = {"accesorise/bow",      "accesorise/bow_2",     "accesorise/bow_3",
                                 "accesorise/bow_4",    "accesorise/bow_5",     "accesorise/bow_6",
                                 "accesorise/Hadphone", "accesorise/Hadphone_2"};
    return {accessories[value - 1]};
}

struct CategoryCase
{
    DressupView::Category category;
    const char* key;
    const char* sound;
    // Only the height of the burst differs between categories; its x is 385 for all of them.
    float particleY;
    /// The values the taps of one visit store, from the first tap on.
    std::vector<int> stored;
    /// The category's values run 1..lastValue.
    int lastValue;
};

// Each run assumes the default outfit and goes on past its wrap. Dress, socks and shoes start from
// 1 and never reach 0: after dress 9 comes 1 again. Glasses, cap and accessory start from 0 and
// pass through 0 once more, which takes the item off. The first tap on socks stores 10, and the
// next goes on with 1.
const std::vector<CategoryCase> kCategoryCases = {
    {DressupView::Dress, "DressupDress", "Sparkle 1.mp3", 500, {2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, 9},
    {DressupView::Socks, "DressupSocks", "Sparkle 2.mp3", 300, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 10},
    {DressupView::Shoes, "DressupShoes", "Sparkle 3.mp3", 300, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}, 10},
    {DressupView::Glasses, "DressupGlass", "Sparkle 4.mp3", 660, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}, 10},
    {DressupView::Cap, "DressupCap", "Sparkle 1.mp3", 750, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}, 10},
    {DressupView::Accessory, "DressupAccesories", "Sparkle 4.mp3", 740, {1, 2, 3, 4, 5, 6, 7, 8, 0, 1}, 8},
};

} // namespace

TEST(DressupView, EntryBuildsTheRoomAndSetsItsFlagsAfterTheRoomBar)
{
    Harness harness;
    harness.frames(1);
    // Drops what the launch recorded, so that the counts of 1 below cover only the entry into the
    // room.
    harness.clearRecords();
    // Cleared first, so that the true below shows the entry setting it.
    isSwipeDisable = false;
    DressupView* room = enterDressup(harness);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.sceneClass(), "DressupView");
    EXPECT_TRUE(isDressupView);
    EXPECT_TRUE(isSwipeDisable);
    const std::vector<std::string> host = harness.hostMethods();
    EXPECT_EQ(countOf(host, "sendScreen"), 1);
    EXPECT_EQ(harness.host().getCallsTo("sendScreen").at(0).args,
              std::vector<engine::HostArgument>({std::string("Tovili : DressupView")}));
    EXPECT_EQ(countOf(host, "stopListnening"), 1);
    EXPECT_EQ(countOf(host, "mainScreenFalse"), 1);
    EXPECT_EQ(countOf(host, "hideMore"), 1);
    EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);

    struct Place
    {
        DressupView::Category category;
        const char* image;
        engine::Vec2 position;
    };
    for (const Place& place : {Place{DressupView::Dress, "Dressup_Button_Dress.png", {70, 750}},
                               Place{DressupView::Socks, "Dressup_Button_Hand_Object.png", {70, 600}},
                               Place{DressupView::Shoes, "Dressup_Button_Shoes.png", {700, 450}},
                               Place{DressupView::Glasses, "Dressup_Button_Glasses.png", {700, 750}},
                               Place{DressupView::Cap, "Dressup_Button_Cap.png", {700, 600}},
                               Place{DressupView::Accessory, "Dressup_Button_Bow.png", {70, 450}}})
    {
        SCOPED_TRACE(place.image);
        const engine::Sprite* button = room->getButton(place.category);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTexture(), engine::TextureCache::getInstance().addImage(place.image));
        EXPECT_EQ(button->getPosition(), place.position);
        EXPECT_EQ(button->getLocalZOrder(), 10);
    }
    ASSERT_NE(room->getHud(), nullptr);
    EXPECT_EQ(room->getHud()->getLocalZOrder(), 50);
    ASSERT_NE(room->getPet(), nullptr);
    EXPECT_EQ(room->getPet()->getLocalZOrder(), 8);
    const game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), 390.0f);
    EXPECT_FLOAT_EQ(skeleton->getPositionY(), 170.0f);
}

TEST(DressupView, EachButtonCyclesItsCategoryOnThePetAndStoresEveryChoice)
{
    for (const CategoryCase& row : kCategoryCases)
    {
        SCOPED_TRACE(row.key);
        // A new run for each category, because the expected values start from the default outfit.
        Harness harness;
        DressupView* room = enterDressup(harness);
        ASSERT_NE(room, nullptr);
        const game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
        for (int value : row.stored)
        {
            SCOPED_TRACE(testing::Message() << "value " << value);
            harness.clearRecords();
            // Read before the tap, as the check is for exactly one burst more, or none when the
            // item comes off.
            const int particlesBefore = sparkles(room);
            tapNode(harness, room->getButton(row.category));
            EXPECT_EQ(harness.getInt(row.key), value);
            // The records were cleared just before the tap, so this flush belongs to it: each
            // choice is saved at once, not when the room is left.
            ASSERT_FALSE(harness.events("flush").empty());
            // Goes through every value of the category, not just the new one, so that an item left
            // on from the tap before is caught. With value 0 all the slots must be hidden.
            for (int other = 1; other <= row.lastValue; ++other)
            {
                for (const std::string& slot : slotsOf(row.category, other))
                    EXPECT_FLOAT_EQ(slotAlpha(skeleton, slot), other == value ? 1.0f : 0.0f) << slot;
            }
            if (value == 0)
            {
                // Taking it off is silent: no sound, no sparkles, no cheer.
                EXPECT_TRUE(harness.playedEffects().empty());
                EXPECT_EQ(sparkles(room), particlesBefore);
            }
            else
            {
                // Compares the whole list, so the sparkle must be the only effect at this moment.
                // The cheer test looks for the pet's voice a frame later.
                EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({row.sound}));
                EXPECT_EQ(sparkles(room), particlesBefore + 1);
                // The last burst in the list is taken as the one this tap added.
                const engine::ParticleSystem* burst =
                    playroomtest::particlesOf(room, "ToolCompleteParticle.plist").back();
                EXPECT_EQ(burst->getPosition(), engine::Vec2(385.0f, row.particleY));
                EXPECT_EQ(burst->getLocalZOrder(), 500);
            }
            // Without this wait the next tap would fall on a wobbling button and be ignored.
            harness.seconds(kAfterWobble);
        }
    }
}

TEST(DressupView, TheFirstDressTapDependsOnlyOnWhetherTheStoredDressIsPlain)
{
    struct Row
    {
        int storedDress;
        int firstShown;
        const char* slot;
    };
    // A stored 1 steps on to 2, but any other stored dress goes back to the plain one: 5 leads to
    // 1, not to 6.
    for (const Row& row : {Row{1, 2, "Body_2"}, Row{5, 1, "Body"}, Row{9, 1, "Body"}})
    {
        SCOPED_TRACE(row.storedDress);
        Harness harness;
        // The launch frame runs before the value is stored, because a launch sets the outfit back
        // to its defaults, as the relaunch check below shows.
        harness.frames(1);
        harness.setInt("DressupDress", row.storedDress);
        DressupView* room = enterDressup(harness);
        ASSERT_NE(room, nullptr);
        tapNode(harness, room->getButton(DressupView::Dress));
        EXPECT_EQ(harness.getInt("DressupDress"), row.firstShown);
        EXPECT_FLOAT_EQ(slotAlpha(room->getPet()->skeleton, row.slot), 1.0f);
    }
}

TEST(DressupView, AWobblingButtonIgnoresTapsWhileOthersTakeThemAtOnce)
{
    Harness harness;
    DressupView* room = enterDressup(harness);
    ASSERT_NE(room, nullptr);
    tapNode(harness, room->getButton(DressupView::Glasses));
    // Three frames are well within the wobble, so the next tap must be refused.
    harness.frames(3);
    tapNode(harness, room->getButton(DressupView::Glasses));
    EXPECT_EQ(harness.getInt("DressupGlass"), 1);
    // The glasses button is still wobbling here, which shows that a wobble blocks only its own
    // button.
    tapNode(harness, room->getButton(DressupView::Cap));
    EXPECT_EQ(harness.getInt("DressupCap"), 1);
    harness.seconds(kAfterWobble);
    tapNode(harness, room->getButton(DressupView::Glasses));
    // 2 and not 3: the refused tap was dropped, not saved up for later.
    EXPECT_EQ(harness.getInt("DressupGlass"), 2);

    // Off every button: nothing changes.
    harness.clearRecords();
    playroomtest::tapInRoom(harness, room, {384.0f, 900.0f});
    // Other settings may be written meanwhile, so only keys that begin with "Dressup" are ruled
    // out. Searching backwards from position 0 finds a match only at the very start of the key.
    for (const nlohmann::json& write : harness.events("setting"))
        EXPECT_EQ(write.value("key", "").rfind("Dressup", 0), std::string::npos) << write.dump();
    EXPECT_TRUE(harness.playedEffects().empty());
}

TEST(DressupView, AChoiceCheersOnceAndTheCheerHandsBackToIdleAndListening)
{
    Harness harness;
    DressupView* room = enterDressup(harness);
    ASSERT_NE(room, nullptr);
    const game::SkeletonAnimation* skeleton = room->getPet()->skeleton;
    // The pet strikes dress-up poses of its own in this room; wait for one to end.
    for (int frame = 0; frame < 600 && playroomtest::playing(skeleton).rfind("Dress_Up_", 0) == 0; ++frame)
        harness.frames(1);
    // The pet's own poses and the cheer share the "Dress_Up_" names, so starting in the middle of
    // a pose could pass it off as the cheer. The cap of 600 frames keeps the wait above from
    // running on without end.
    harness.clearRecords();
    tapNode(harness, room->getButton(DressupView::Shoes));
    harness.frames(1);
    const std::string cheer = playroomtest::playing(skeleton);
    // Either cheer may come up, so the voice to expect is derived from the one that did. The
    // numbers cross over: Dress_Up_1 goes with Dress2.mp3 and Dress_Up_2 with Dress1.mp3.
    ASSERT_TRUE(cheer == "Dress_Up_1" || cheer == "Dress_Up_2") << cheer;
    const std::string voice = cheer == "Dress_Up_1" ? "Dress2.mp3" : "Dress1.mp3";
    EXPECT_EQ(countOf(harness.playedEffects(), voice), 1);
    // The entry itself is kept, not just its name, because a cheer started over could carry the
    // same name.
    const engine::TrackEntry* entry = skeleton->getCurrent(0);

    // Another category during the cheer: its own sound and sparkles, the same cheer going on.
    harness.seconds(0.5);
    tapNode(harness, room->getButton(DressupView::Cap));
    harness.frames(1);
    EXPECT_EQ(skeleton->getCurrent(0), entry);
    EXPECT_EQ(countOf(harness.playedEffects(), "Sparkle 1.mp3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), voice), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 0);

    // The cheer lasts 2 s; half a second after it the host listens again.
    harness.seconds(1.6);
    // About 0.5 + 1.6 = 2.1 s into the cheer: past its end at 2 s, but before 2.5 s, when the host
    // is to listen again.
    EXPECT_NE(playroomtest::playing(skeleton), "") << "the pet idles on";
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 0);
    // Brings the time to about 2.6 s, just past the moment when listening resumes.
    harness.seconds(0.5);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
}

TEST(DressupView, TheOutfitDressesThePetInTheHomeRoomAndTheTitleDollUntilTheNextLaunch)
{
    Harness harness;
    DressupView* room = enterDressup(harness);
    ASSERT_NE(room, nullptr);
    // Dress stands twice in the list, so it goes from 1 over 2 to 3, while the other categories
    // get one tap each.
    for (DressupView::Category category :
         {DressupView::Dress, DressupView::Dress, DressupView::Socks, DressupView::Shoes, DressupView::Glasses,
          DressupView::Cap, DressupView::Accessory})
    {
        tapNode(harness, room->getButton(category));
        harness.seconds(kAfterWobble);
    }
    EXPECT_EQ(harness.getInt("DressupDress"), 3);
    EXPECT_EQ(harness.getInt("DressupSocks"), 10);
    EXPECT_EQ(harness.getInt("DressupShoes"), 2);

    // Dress, socks and shoes go with the pet; glasses, cap and accessory are stored but not worn elsewhere.
    harness.setBool("CareViewFirstTime", true);
    LastView = 1;
    engine::Director::getInstance().replaceScene(game::CareView::createScene());
    harness.frames(2);
    const game::CareView* home = harness.findFirst<game::CareView>();
    ASSERT_NE(home, nullptr);
    const game::SkeletonAnimation* pet = home->getPet()->skeleton;
    for (const char* slot : {"Body_3", "R_Socks_10", "L_Socks_10", "R_Shoes_2", "L_Shoes_2"})
        EXPECT_FLOAT_EQ(slotAlpha(pet, slot), 1.0f) << slot;
    // The defaults "Body", "R_Socks_1" and "R_Shoes_1" must be gone, or they would show along with
    // the new outfit. The glasses, cap and bow named here are the very ones chosen above, each
    // with value 1.
    for (const char* slot : {"Body", "Body_2", "R_Socks_1", "R_Shoes_1", "Gogolas_1", "Cap_1", "accesorise/bow"})
        EXPECT_FLOAT_EQ(slotAlpha(pet, slot), 0.0f) << slot;

    engine::Director::getInstance().replaceScene(game::MainScreen::createScene());
    harness.frames(2);
    // The doll is taken to be the first skeleton found in the title scene.
    const game::SkeletonAnimation* doll = harness.findFirst<game::SkeletonAnimation>();
    ASSERT_NE(doll, nullptr);
    EXPECT_FLOAT_EQ(slotAlpha(doll, "Body_3"), 1.0f);
    EXPECT_FLOAT_EQ(slotAlpha(doll, "L_Socks_10"), 1.0f);
    EXPECT_FLOAT_EQ(slotAlpha(doll, "R_Shoes_2"), 1.0f);

    // The defaults that come back here, 1 for dress, socks and shoes and 0 for the rest, are the
    // starting points that the runs in kCategoryCases count on.
    harness.relaunch();
    harness.frames(1);
    EXPECT_EQ(harness.getInt("DressupDress"), 1);
    EXPECT_EQ(harness.getInt("DressupSocks"), 1);
    EXPECT_EQ(harness.getInt("DressupShoes"), 1);
    EXPECT_EQ(harness.getInt("DressupGlass"), 0);
    EXPECT_EQ(harness.getInt("DressupCap"), 0);
    EXPECT_EQ(harness.getInt("DressupAccesories"), 0);
}

TEST(DressupView, TheBackKeyWorksFromTheEndOfTheFirstSecondAndSilencesTheCheer)
{
    Harness harness;
    DressupView* room = enterDressup(harness);
    ASSERT_NE(room, nullptr);
    // Sets off a cheer, so that leaving the room has something to silence.
    tapNode(harness, room->getButton(DressupView::Dress));
    harness.seconds(0.8);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "DressupView");
    // About 1.1 s after entry, when the back key must work. The press at 0.8 s has to be without
    // effect.
    harness.seconds(0.3);
    harness.clearRecords();
    harness.backKey();
    EXPECT_EQ(playroomtest::audioOps(harness, "stopAllEffects"), 1);
    // The sounds stop with the key press itself; the change of scene is checked after a frame.
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}
