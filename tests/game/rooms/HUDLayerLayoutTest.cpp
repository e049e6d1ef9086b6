/*
 * Pins down how the HUD bar is laid out and what state it leaves behind when it is built. A fresh
 * Harness drives the engine clock, runBar puts a bar on screen, and the tests then read nodes back
 * by tag or through the bar's public fields. Stored settings and the global room flags have to be
 * written before runBar, because the bar reads or clears them as it is built. Scales are checked
 * only after kPopInSeconds, since the buttons and the glow start at scale zero.
 */
#include "HudFixtures.h"

#include <gtest/gtest.h>

#include <array>

using hudtest::button;
using hudtest::glow;
using hudtest::meter;
using hudtest::percentFrame;
using hudtest::percentLabel;
using hudtest::runBar;
using hudtest::shows;
using testsupport::Harness;

TEST(HUDLayerLayout, SevenButtonsInARowEachWithItsMeterIconAndLabel)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    harness.seconds(hudtest::kPopInSeconds);

    struct Row
    {
        int tag;
        float x;
        const char* icon;
    };
    // Neighbouring buttons stand 107.5 points apart, so the x values run from 61.5 to 706.5 with
    // the kitchen in the middle: 61.5 + 3 * 107.5 = 384. Moving one button means changing its row
    // here.
    const std::array<Row, 7> rows = {{
        {game::TAG_BUTTON_MINIGAME, 61.5f, "HUD_Minigame.png"},
        {game::TAG_BUTTON_CARE, 169.0f, "HUD_Care.png"},
        {game::TAG_BUTTON_DRESS, 276.5f, "HUD_Dress.png"},
        {game::TAG_BUTTON_KITCHEN, 384.0f, "HUD_Kitchen.png"},
        {game::TAG_BUTTON_FRIENDS, 491.5f, "HUD_Toilet.png"},
        {game::TAG_BUTTON_BATH, 599.0f, "HUD_Bath.png"},
        {game::TAG_BUTTON_BED, 706.5f, "HUD_Bed_Time.png"},
    }};
    for (const Row& row : rows)
    {
        // Puts the tag into the failure messages, as the checks below are the same for the seven
        // rows.
        SCOPED_TRACE(row.tag);
        engine::Node* b = button(hud, row.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(shows(b, "HUD_Stroke.png"));
        EXPECT_FLOAT_EQ(b->getPositionX(), row.x);
        EXPECT_NEAR(b->getPositionY(), 59.4f, 1e-3);
        EXPECT_EQ(b->getLocalZOrder(), 5);
        EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);

        engine::ProgressTimer* bar = meter(hud, row.tag);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
        // A midpoint at the bottom-left corner with a change rate of (0, 1) makes the bar keep its
        // full width and grow upwards from its lower edge.
        EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
        EXPECT_EQ(bar->getColor(), engine::Color3B(0, 168, 189));
        // The negative z-order draws the meter behind its button's own stroke image.
        EXPECT_EQ(bar->getLocalZOrder(), -1);
        EXPECT_NE(b->getChildByTag(game::TAG_METER_BACK), nullptr);
        EXPECT_NE(hudtest::childShowing(b, row.icon), nullptr);

        // The mini game button is the odd one out: it has a tagged icon but no percent label or
        // frame, while the six room buttons have the label and frame but no tagged icon.
        const bool miniGame = row.tag == game::TAG_BUTTON_MINIGAME;
        EXPECT_EQ(b->getChildByTag(game::TAG_BUTTON_ICON) != nullptr, miniGame);
        EXPECT_EQ(percentLabel(hud, row.tag) != nullptr, !miniGame);
        EXPECT_EQ(percentFrame(hud, row.tag) != nullptr, !miniGame);
    }
    // No need stands behind the mini game button, so its meter is simply full.
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_MINIGAME)->getPercentage(), 100.0f);

    engine::Label* label = percentLabel(hud, game::TAG_BUTTON_KITCHEN);
    EXPECT_EQ(label->getSystemFontName(), "Arial Rounded MT Bold");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 15.0f);
    EXPECT_EQ(label->getPosition(), engine::Vec2(48.0f, 111.0f));
    EXPECT_EQ(label->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(percentFrame(hud, game::TAG_BUTTON_KITCHEN)->getScaleX(), 1.2f);
}

TEST(HUDLayerLayout, HomeButtonGlowAndHiddenLamp)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    harness.seconds(hudtest::kPopInSeconds);

    EXPECT_TRUE(shows(hud->home_button, "SettingHome.png"));
    EXPECT_FLOAT_EQ(hud->home_button->getPositionX(), 61.0f);
    EXPECT_NEAR(hud->home_button->getPositionY(), 1091.6f, 1e-3);

    engine::Sprite* g = glow(hud);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getLocalZOrder(), 5);
    // The glow settles at 0.85 and not at 1 like the buttons, so its pop-in has a target of its
    // own.
    EXPECT_NEAR(g->getScaleX(), 0.85f, 1e-5);
    // Drawn over the buttons: added after them at the same z-order.
    EXPECT_GT(g->getOrderOfArrival(), hud->button_bed->getOrderOfArrival());

    EXPECT_TRUE(shows(hud->lamp, "HUD_Lamp_On.png"));
    // The lamp already carries its "on" image while hidden, so visibility and image are two
    // separate states.
    EXPECT_FALSE(hud->lamp->isVisible());
    EXPECT_EQ(hud->lamp->getPosition(), engine::Vec2(700.0f, 350.0f));
    EXPECT_EQ(hud->lamp->getLocalZOrder(), 4);
}

TEST(HUDLayerLayout, LampImagesSwapWithoutShowingOrMovingIt)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    // LightOff and LightOn change only the texture. The checks after them make sure that neither
    // call shows the lamp or shifts it from where the bar placed it.
    hud->LightOff();
    EXPECT_TRUE(shows(hud->lamp, "HUD_Lamp_Of.png"));
    hud->LightOn();
    EXPECT_TRUE(shows(hud->lamp, "HUD_Lamp_On.png"));
    EXPECT_FALSE(hud->lamp->isVisible());
    EXPECT_EQ(hud->lamp->getPosition(), engine::Vec2(700.0f, 350.0f));
}

TEST(HUDLayerLayout, ButtonsAndGlowPopInOverThePointSevenSeconds)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->button_care->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(glow(hud)->getScaleX(), 0.0f);
    // At 0.15 s the growth has not begun yet. The further 0.6 s bring the total to 0.75 s, just
    // past the 0.7 s the pop-in may take.
    harness.seconds(0.15);
    EXPECT_FLOAT_EQ(hud->button_care->getScaleX(), 0.0f);
    harness.seconds(0.6);
    // Counting from the first tag to the last needs the button tags to stay consecutive and in bar
    // order.
    for (int tag = game::TAG_BUTTON_MINIGAME; tag <= game::TAG_BUTTON_BED; ++tag)
    {
        EXPECT_FLOAT_EQ(button(hud, tag)->getScaleX(), 1.0f);
        // A finished pop-in leaves no action running, which lets other tests take a running action
        // as the sign of a press.
        EXPECT_EQ(button(hud, tag)->getNumberOfRunningActions(), 0u);
    }
    EXPECT_NEAR(glow(hud)->getScaleX(), 0.85f, 1e-5);
}

TEST(HUDLayerLayout, BuildingABarClearsTheRoomFlags)
{
    Harness harness;
    // The flags are set after this frame, so nothing done during it can be mistaken for the bar's
    // own clearing.
    harness.frames(1);
    isSleepingView = true;
    isDressupView = true;
    isDjView = true;
    isLightOn = true;
    isHeartView = true;
    check_hart_view = 1;
    isKitchenView = true;
    ASSERT_NE(runBar(harness), nullptr);
    EXPECT_FALSE(isSleepingView);
    EXPECT_FALSE(isDressupView);
    EXPECT_FALSE(isDjView);
    EXPECT_FALSE(isLightOn);
    EXPECT_FALSE(isHeartView);
    EXPECT_EQ(check_hart_view, 0);
    // Only the room switch clears the kitchen flag.
    EXPECT_TRUE(isKitchenView);
}

TEST(HUDLayerLayout, MetersStartFromTheStoredValuesClampedToTheBar)
{
    Harness harness;
    // Out-of-range values are cut to the 0 to 100 range: 250 shows as 100 and -5 as 0, while 42.5
    // passes unchanged. The toilet meter is left unset here to show the launch value of 60.
    harness.setFloat("View112", 250.0f);
    harness.setFloat("View114", -5.0f);
    harness.setFloat("View116", 42.5f);
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_CARE)->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_KITCHEN)->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_BATH)->getPercentage(), 42.5f);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_FRIENDS)->getPercentage(), 60.0f);
    EXPECT_FLOAT_EQ(meter(hud, game::TAG_BUTTON_DRESS)->getPercentage(), 100.0f);
}

TEST(HUDLayerLayout, TheOpenRoomIsMarkedByLastView)
{
    struct Row
    {
        int lastView;
        int glowTag;
        // Opacity is 255 in the home room (views 0 and 1) and 150 elsewhere, matching where the
        // mini game button works.
        std::uint8_t miniGameOpacity;
        int flashingTag; // 0: none
    };
    // Views 0 and 1 both put the glow on the care button, but only 1 flashes its label: 0 means
    // that no room has been chosen yet.
    const std::array<Row, 7> rows = {{
        {0, game::TAG_BUTTON_CARE, 255, 0},
        {1, game::TAG_BUTTON_CARE, 255, game::TAG_BUTTON_CARE},
        {2, game::TAG_BUTTON_DRESS, 150, game::TAG_BUTTON_DRESS},
        {3, game::TAG_BUTTON_KITCHEN, 150, game::TAG_BUTTON_KITCHEN},
        {4, game::TAG_BUTTON_FRIENDS, 150, game::TAG_BUTTON_FRIENDS},
        {5, game::TAG_BUTTON_BATH, 150, game::TAG_BUTTON_BATH},
        {6, game::TAG_BUTTON_BED, 150, game::TAG_BUTTON_BED},
    }};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.lastView);
        // The dress meter stands at 100, so a last percentage of 60 would look like a change and
        // flash the dress label in rows that expect it hidden.
        Harness harness;
        // As every bar but the first of an installation finds it: the launch stores 60.
        harness.setFloat("LastPercentage113", 100.0f);
        game::HUDLayer* hud = runBar(harness, row.lastView);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(glow(hud)->getPosition(), button(hud, row.glowTag)->getPosition());
        engine::Node* miniGame = button(hud, game::TAG_BUTTON_MINIGAME);
        EXPECT_EQ(miniGame->getOpacity(), row.miniGameOpacity);
        // The parts are checked one by one, because a dimmed button with a bright meter or icon
        // would look half enabled.
        for (int childTag : {game::TAG_METER, game::TAG_METER_BACK, game::TAG_BUTTON_ICON})
            EXPECT_EQ(miniGame->getChildByTag(childTag)->getOpacity(), row.miniGameOpacity);

        // At 1.5 s the flash is under way, and the next wait takes the clock to 3.1 s, just past
        // its three one-second steps.
        harness.seconds(1.5);
        for (int tag = game::TAG_BUTTON_CARE; tag <= game::TAG_BUTTON_BED; ++tag)
        {
            const bool flashing = tag == row.flashingTag;
            EXPECT_EQ(percentLabel(hud, tag)->isVisible(), flashing) << tag;
            EXPECT_EQ(percentFrame(hud, tag)->isVisible(), flashing) << tag;
        }
        // Show, fade in, wait and fade out a second each, then hidden again.
        harness.seconds(1.6);
        if (row.flashingTag != 0)
        {
            EXPECT_FALSE(percentLabel(hud, row.flashingTag)->isVisible());
            EXPECT_FALSE(percentFrame(hud, row.flashingTag)->isVisible());
        }
    }
}
