/*
 * Walks through the hint popup of the room bar and checks the picture, text, text size, sounds and
 * host calls as its pages turn. Create_AlertView opens the first page and stops the host's
 * listening, each press of the next item raises the step by one, and the seventh press closes the
 * popup and starts the listening again. The popup consists of a menu and a label that hang
 * directly in the bar, and the helpers find them there by type.
 */
#include "HudFixtures.h"

#include "render/Menu.h"
#include "render/MenuItemImage.h"

#include <gtest/gtest.h>

#include <array>

using hudtest::countOf;
using hudtest::runBar;
using hudtest::shows;
using hudtest::tapAt;
using testsupport::Harness;

namespace {

// Returns the first menu among the bar's direct children, or null before the popup was created. A
// menu found here does not mean that the popup is open, because closing leaves it in the bar.
engine::Menu* hintMenu(game::HUDLayer* hud)
{
    for (engine::Node* child : hud->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            return menu;
    return nullptr;
}

engine::Label* hintLabel(game::HUDLayer* hud)
{
    for (engine::Node* child : hud->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            return label;
    return nullptr;
}

// Needs a popup that was already created, since the menu is used without a check. The result is
// null when no child has the tag or the child is not an image item.
engine::MenuItemImage* item(game::HUDLayer* hud, int tag)
{
    return dynamic_cast<engine::MenuItemImage*>(hintMenu(hud)->getChildByTag(tag));
}

/// A bar with the hint tutorial open on its first page.
game::HUDLayer* openHint(Harness& harness)
{
    game::HUDLayer* hud = runBar(harness);
    if (hud == nullptr)
        return nullptr;
    // Lets the bar's pop-in finish before the popup opens.
    harness.seconds(hudtest::kPopInSeconds);
    hud->Create_AlertView();
    harness.frames(1);
    return hud;
}

void pressNext(Harness& harness, game::HUDLayer* hud)
{
    // The item's position within the menu can serve as the place to tap because the open menu sits
    // at (0, 0), which the first test checks.
    tapAt(harness, item(hud, game::TAG_HINT_NEXT)->getPosition());
}

} // namespace

TEST(HUDLayerHint, TheFirstPageShowsTheMiniGameHint)
{
    Harness harness;
    game::HUDLayer* hud = runBar(harness);
    ASSERT_NE(hud, nullptr);
    // This test does not use openHint, so that the records hold just the calls made by
    // Create_AlertView. No frame runs afterwards, so the popup must be complete when the call
    // returns.
    harness.clearRecords();
    hud->Create_AlertView();
    EXPECT_EQ(harness.hostMethods(), std::vector<std::string>({"stopListnening"}));
    EXPECT_EQ(hud->getHintStep(), 1);

    engine::Menu* menu = hintMenu(hud);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 5);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(0.0f, 0.0f));
    ASSERT_EQ(menu->getChildrenCount(), 3u);

    // The background is reached by its place as the first child, while the other two items are
    // found by tag.
    engine::MenuItemImage* background = dynamic_cast<engine::MenuItemImage*>(menu->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(shows(background->getNormalImage(), "Complete_PopupBg.png"));
    EXPECT_EQ(background->getPosition(), engine::Vec2(384.0f, 512.0f));
    EXPECT_EQ(background->getOpacity(), 100);

    engine::MenuItemImage* picture = item(hud, game::TAG_HINT_PICTURE);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(shows(picture->getNormalImage(), "Alert_Gameing.png"));
    EXPECT_NEAR(picture->getPositionY(), 182.4f, 1e-3);

    engine::MenuItemImage* next = item(hud, game::TAG_HINT_NEXT);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(shows(next->getNormalImage(), "SettingClose.png"));
    EXPECT_FLOAT_EQ(next->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(next->getPositionX(), 730.0f);
    EXPECT_NEAR(next->getPositionY(), 282.4f, 1e-3);

    engine::Label* label = hintLabel(hud);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "MiniGameHintText");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30.0f);
    EXPECT_EQ(label->getDimensions(), engine::Size(650.0f, 300.0f));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getColor(), engine::Color3B::BLACK);
    EXPECT_NEAR(label->getPositionY(), 122.4f, 1e-3);
    // Among nodes of equal z order the later arrival is drawn on top, which keeps the picture from
    // covering the text.
    EXPECT_GT(label->getOrderOfArrival(), menu->getOrderOfArrival());
}

TEST(HUDLayerHint, SevenPressesTurnTheSixPagesAndCloseThePopup)
{
    Harness harness;
    game::HUDLayer* hud = openHint(harness);
    ASSERT_NE(hud, nullptr);
    harness.clearRecords();

    struct Page
    {
        const char* text;
        const char* picture;
    };
    const std::array<Page, 6> pages = {{
        {"CareViewHintText", "Alert_Care_VIew.png"},
        {"DressupViewHintText", "Alert_Dress_View.png"},
        {"KitchenViewHintText", "Alert_Food_View.png"},
        {"SelfiViewHintText", "Alert_Toiler_View.png"},
        {"BathViewHintText", "Alert_Bath_View.png"},
        {"SleepingViewHintText", "Alert_Sleeping_View.png"},
    }};
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(pages[i].text);
        pressNext(harness, hud);
        // The table starts with the second page, so entry 0 belongs to step 2 and entry 5 to step
        // 7.
        EXPECT_EQ(hud->getHintStep(), static_cast<int>(i) + 2);
        EXPECT_EQ(hintLabel(hud)->getString(), pages[i].text);
        EXPECT_TRUE(shows(item(hud, game::TAG_HINT_PICTURE)->getNormalImage(), pages[i].picture));
        // Both images have to change, or the picture would fall back to an earlier page while it
        // is held down.
        EXPECT_TRUE(shows(item(hud, game::TAG_HINT_PICTURE)->getSelectedImage(), pages[i].picture));
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), static_cast<int>(i) + 1);
        // Only the last page, step 7, uses the smaller size.
        EXPECT_FLOAT_EQ(hintLabel(hud)->getSystemFontSize(), i + 2 == 7 ? 25.0f : 30.0f);
    }
    EXPECT_TRUE(harness.hostMethods().empty());

    pressNext(harness, hud);
    // Step 8 stands for the closed popup; no page belongs to it.
    EXPECT_EQ(hud->getHintStep(), 8);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 7);
    EXPECT_EQ(harness.hostMethods(), std::vector<std::string>({"startListening"}));
    EXPECT_FALSE(item(hud, game::TAG_HINT_PICTURE)->isVisible());
    // Closing moves the menu and the label far off the screen instead of removing them, so the
    // lookups above still find them.
    EXPECT_GT(hintMenu(hud)->getPositionX(), 50000.0f);
    EXPECT_GT(hintLabel(hud)->getPositionX(), 5000000.0f);

    // Closed: the items stay in the bar and do nothing more.
    hud->Alert(item(hud, game::TAG_HINT_NEXT));
    // Alert was called directly because a tap can no longer reach the menu. Neither the step nor
    // the number of clicks may change.
    EXPECT_EQ(hud->getHintStep(), 8);
    EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 7);
}

TEST(HUDLayerHint, ThePictureAndTheBackgroundTurnNoPage)
{
    Harness harness;
    game::HUDLayer* hud = openHint(harness);
    ASSERT_NE(hud, nullptr);
    // Turns one page first, so that a jump back to the first page would be noticed as well as a
    // step forward.
    pressNext(harness, hud);
    harness.clearRecords();
    tapAt(harness, item(hud, game::TAG_HINT_PICTURE)->getPosition());
    tapAt(harness, engine::Vec2(100.0f, 800.0f));
    EXPECT_EQ(hud->getHintStep(), 2);
    EXPECT_EQ(hintLabel(hud)->getString(), "CareViewHintText");
    EXPECT_TRUE(harness.playedEffects().empty());
}

TEST(HUDLayerHint, OtherLanguagesGetSmallerText)
{
    Harness harness;
    // Set before the bar is built, so that the popup is made with this language.
    LanguageID = 10;
    game::HUDLayer* hud = openHint(harness);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hintLabel(hud)->getString(), "de:MiniGameHintText");
    EXPECT_FLOAT_EQ(hintLabel(hud)->getSystemFontSize(), 25.0f);
    // Six presses lead from step 1 to step 7, the last page; a seventh would close the popup. Its
    // size is 20 here against 25 in the test above, and the first page's is 25 against 30.
    for (int press = 0; press < 6; ++press)
        pressNext(harness, hud);
    EXPECT_EQ(hintLabel(hud)->getString(), "de:SleepingViewHintText");
    EXPECT_FLOAT_EQ(hintLabel(hud)->getSystemFontSize(), 20.0f);
}
