/*
 * Checks the cover-flow chooser by pressing its arrows, cards and close button and reading the
 * layer's own members together with the recorded host calls and sounds. Five cards share five
 * slots: card c lies in slot c - Centre_Index + 2, and a card whose result falls outside 0 to 4 is
 * parked. With Centre_Index 4, cards 2, 3 and 4 take slots 0, 1 and 2. Cards count from 0 and
 * videos from 1. Turns need time, so tests let kTurnSeconds pass before they expect another arrow
 * press to count.
 */
#include "rhymes/Rymes_level_screen_new.h"
#include "RhymesFixtures.h"
#include "render/Sprite.h"

#include <gtest/gtest.h>

using namespace rhymestest;
using game::Rymes_level_screen_new;
using testsupport::Harness;

namespace {

constexpr float kTurnSeconds = 0.6f; // more than the 0.5 s the flow stays busy after a turn
// Where a card without a slot is put, far outside the window; expectParked compares it exactly.
const engine::Vec2 kParked(100000, 100000);
// Slots 0..4 from the left: their x, scale and z-order; y is 616 for all.
constexpr float kSlotX[] = {124, 196, 406, 637, 710};
constexpr float kSlotScale[] = {0.85f, 0.95f, 1.0f, 0.95f, 0.85f};
// The centre card is highest, so it is drawn over its neighbours where they overlap.
constexpr int kSlotZ[] = {3, 4, 5, 4, 3};

// Returns after a single frame with no further wait, since the cards are already in their slots by
// then. Callers check the result for nullptr before using it.
Rymes_level_screen_new* openFlow(Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    harness.frames(1);
    engine::Director::getInstance().pushScene(Rymes_level_screen_new::createScene());
    harness.frames(1);
    return harness.findFirst<Rymes_level_screen_new>();
}

// Takes layer coordinates, because the layer is squeezed to 0.8 in y. A press on the cards at y
// 616 lands at screen y 512 + 104 * 0.8 = 595.2; x is unchanged.
void tapLayer(Harness& harness, float x, float y)
{
    const engine::Vec2 point = onScreen(x, y);
    harness.tap(point.x, point.y);
}

// Only presses: the centre changes at once, but the caller has to let the turn finish before
// checking slots or pressing again.
void pressNext(Harness& harness)
{
    tapLayer(harness, 700, 200);
}

void pressPrevious(Harness& harness)
{
    tapLayer(harness, 55, 200);
}

/// Card k (video k + 1) sits in the slot: position, scale and z-order.
void expectInSlot(const Rymes_level_screen_new* flow, int card, int slot)
{
    SCOPED_TRACE("card " + std::to_string(card) + " in slot " + std::to_string(slot));
    const engine::Sprite* thumb = flow->Thumbs[card];
    EXPECT_NEAR(thumb->getPosition().x, kSlotX[slot], 0.01f);
    EXPECT_NEAR(thumb->getPosition().y, 616.0f, 0.01f);
    EXPECT_NEAR(thumb->getScaleX(), kSlotScale[slot], 1e-4f);
    EXPECT_EQ(thumb->getLocalZOrder(), kSlotZ[slot]);
    // Cards left of the centre are turned by 4, those right of it by -4, and the centre one lies
    // flat.
    EXPECT_EQ(thumb->getRotation3D().x, slot == 2 ? 0.0f : slot < 2 ? 4.0f : -4.0f);
}

void expectParked(const Rymes_level_screen_new* flow, int card)
{
    EXPECT_EQ(flow->Thumbs[card]->getPosition(), kParked) << "card " << card;
}

} // namespace

// No video is present in the new data folder, so all five badges show, but only the centre card
// has its title. The previous arrow is dimmed to 155 because nothing lies before card 0.
TEST(Rymes_level_screen_new, StartsWithTheFirstVideoInTheCentreAndTheNextTwoToItsRight)
{
    Harness harness;
    harness.clearRecords();
    Rymes_level_screen_new* flow = openFlow(harness);
    ASSERT_NE(flow, nullptr);
    const auto screens = harness.host().getCallsTo("sendScreen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(std::get<std::string>(screens[0].args.at(0)), "Tovili : Rymes_level_screen_new");
    EXPECT_EQ(flow->Centre_Index, 0);
    expectInSlot(flow, 0, 2);
    expectInSlot(flow, 1, 3);
    expectInSlot(flow, 2, 4);
    expectParked(flow, 3);
    expectParked(flow, 4);
    EXPECT_TRUE(flow->Titles[0]->isVisible());
    for (int k = 1; k < 5; ++k)
        EXPECT_FALSE(flow->Titles[k]->isVisible()) << k;
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(flow->Badges[k]->isVisible()) << k;
    EXPECT_EQ(flow->Next_Arrow->getOpacity(), 255);
    EXPECT_EQ(flow->Prev_Arrow->getOpacity(), 155);
    EXPECT_FLOAT_EQ(flow->getScaleY(), 0.8f);
}

TEST(Rymes_level_screen_new, FourTurnsBringTheLastVideoToTheCentreAndDimTheNextArrow)
{
    Harness harness;
    Rymes_level_screen_new* flow = openFlow(harness);
    ASSERT_NE(flow, nullptr);
    for (int turn = 1; turn <= 4; ++turn)
    {
        pressNext(harness);
        harness.seconds(kTurnSeconds);
        EXPECT_EQ(flow->Centre_Index, turn);
    }
    EXPECT_EQ(flow->Next_Arrow->getOpacity(), 155);
    EXPECT_EQ(flow->Prev_Arrow->getOpacity(), 255);
    expectParked(flow, 0);
    expectParked(flow, 1);
    expectInSlot(flow, 2, 0);
    expectInSlot(flow, 3, 1);
    expectInSlot(flow, 4, 2);
    EXPECT_TRUE(flow->Titles[4]->isVisible());
    EXPECT_FALSE(flow->Titles[3]->isVisible());

    // At the last card a further press is ignored; the flow does not wrap round to card 0.
    pressNext(harness);
    harness.seconds(kTurnSeconds);
    EXPECT_EQ(flow->Centre_Index, 4);
}

TEST(Rymes_level_screen_new, APressWithinHalfASecondOfATurnDoesNothing)
{
    Harness harness;
    Rymes_level_screen_new* flow = openFlow(harness);
    ASSERT_NE(flow, nullptr);
    pressNext(harness);
    harness.seconds(0.3);
    pressNext(harness);
    pressPrevious(harness);
    EXPECT_EQ(flow->Centre_Index, 1);
    harness.seconds(0.3);
    pressPrevious(harness);
    harness.seconds(kTurnSeconds);
    EXPECT_EQ(flow->Centre_Index, 0);
    expectInSlot(flow, 0, 2);
    expectInSlot(flow, 1, 3);
    expectInSlot(flow, 2, 4);
    expectParked(flow, 3);
    EXPECT_EQ(flow->Prev_Arrow->getOpacity(), 155);
}

// Right after the press neither title is visible. The new one is still hidden at 0.25 s and has
// appeared by 0.35 s, so the two are never shown together.
TEST(Rymes_level_screen_new, TheNewCentresTitleShowsAfterTheSlideAndTheOldOneHidesAtOnce)
{
    Harness harness;
    Rymes_level_screen_new* flow = openFlow(harness);
    ASSERT_NE(flow, nullptr);
    pressNext(harness);
    EXPECT_FALSE(flow->Titles[0]->isVisible());
    EXPECT_FALSE(flow->Titles[1]->isVisible());
    harness.seconds(0.25);
    EXPECT_FALSE(flow->Titles[1]->isVisible());
    harness.seconds(0.1);
    EXPECT_TRUE(flow->Titles[1]->isVisible());
}

TEST(Rymes_level_screen_new, OnlyTheCentreCardOpensOrAsksForItsVideo)
{
    Harness harness;
    // Stored before the flow opens, as if delivered in an earlier run, so card 1 starts without a
    // badge while card 0 keeps its own.
    makePresent(harness, 2);
    Rymes_level_screen_new* flow = openFlow(harness);
    ASSERT_NE(flow, nullptr);
    harness.frames(1);
    EXPECT_FALSE(flow->Badges[1]->isVisible());
    EXPECT_TRUE(flow->Badges[0]->isVisible());

    // The card to the right, outside the press area.
    harness.clearRecords();
    tapLayer(harness, 650, 616);
    EXPECT_TRUE(harness.hostMethods().empty());
    EXPECT_TRUE(harness.playedEffects().empty());

    // Card 0 is in the centre and its video is missing, so the press asks the host and the scene
    // stays.
    tapLayer(harness, 406, 616);
    const auto asked = harness.host().getCallsTo("downloadVideoFromURL");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(std::get<std::string>(asked[0].args.at(0)), "BaBaBlackSheep.mp4");
    EXPECT_EQ(harness.sceneClass(), "Rymes_level_screen_new");

    // After a turn the first card lies turned in slot 1 under the press, but only the centre card answers.
    pressNext(harness);
    harness.seconds(kTurnSeconds);
    harness.clearRecords();
    // Card 1 is now the centre and its video is present, so it opens with RhymesCount 2 and no
    // download is asked for, although video 1 is still missing.
    tapLayer(harness, 300, 616);
    harness.frames(1);
    EXPECT_TRUE(harness.host().getCallsTo("downloadVideoFromURL").empty());
    EXPECT_EQ(harness.sceneClass(), "RhymesView");
    EXPECT_EQ(RhymesCount, 2);
}

TEST(Rymes_level_screen_new, CloseRestartsTheDarkBedroomsSleepLoopBeforeThePop)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE(dark);
        Harness harness;
        ASSERT_NE(openFlow(harness), nullptr);
        isLightOn = dark;
        harness.clearRecords();
        // The close button lies near the top of the layer; y 1013 becomes 912.8 on the screen.
        tapLayer(harness, 712, 1013);
        harness.frames(2);
        EXPECT_EQ(harness.stack().size(), 1u);
        const std::vector<std::string> expected =
            dark ? std::vector<std::string>{"Other button.mp3", "Bed_Sleep2_Idle.mp3"}
                 : std::vector<std::string>{"Other button.mp3"};
        // The order matters here: the button's sound comes first, then the sleep loop if it is
        // started.
        EXPECT_EQ(harness.playedEffects(), expected);
    }
}
