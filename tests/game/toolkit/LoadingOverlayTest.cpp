/*
 * Puts the loading screen on a layer, finds its background, spinner and title by their tags, and
 * takes it off again. The title's picture depends on the global LanguageID and the background's
 * width on the device flags. Both are read when AddLoadingScreen runs, so the tests set them
 * before the call.
 */
#include "toolkit/LoadingOverlay.h"
#include "ToolkitFixtures.h"
#include "core/GameGlobals.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

using toolkittest::Stage;

TEST(LoadingOverlay, BackgroundSpinnerAndTheLanguagesTitle)
{
    Stage stage;
    game::AddLoadingScreen(stage.layer);
    // The cast gives null both for a missing child and for one that is no sprite, so the asserts
    // below cover both.
    auto* background = dynamic_cast<engine::Sprite*>(stage.layer->getChildByTag(game::kLoadingBackgroundTag));
    auto* spinner = dynamic_cast<engine::Sprite*>(stage.layer->getChildByTag(game::kLoadingSpinnerTag));
    auto* title = dynamic_cast<engine::Sprite*>(stage.layer->getChildByTag(game::kLoadingTitleTag));
    ASSERT_NE(background, nullptr);
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 455564566);
    EXPECT_EQ(background->getPosition(), engine::Vec2(384.0f, 512.0f));
    // isIphone5 is set at launch.
    EXPECT_FLOAT_EQ(background->getScaleX(), 1.3f);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(384.0f, 200.0f));
    // Larger than the background's z-order, so the spinner is drawn over it. Both numbers still
    // fit in a 32-bit int.
    EXPECT_EQ(spinner->getLocalZOrder(), 564646566);
    EXPECT_EQ(title->getPosition(), engine::Vec2(384.0f, 550.0f));
    EXPECT_EQ(title->getTexture(), engine::TextureCache::getInstance().addImage("Title_Engilsi.png"));

    // 20° every 0.1 s.
    stage.harness.seconds(0.5);
    // Five steps of 20° make 100°. At 200° a second one frame is about 3.3°, so the tolerance
    // allows for one frame of lag but not two.
    EXPECT_NEAR(spinner->getRotation(), 100.0f, 4.0f);

    game::RemoveLoadingScreen(stage.layer);
    EXPECT_EQ(stage.layer->getChildByTag(game::kLoadingBackgroundTag), nullptr);
    EXPECT_EQ(stage.layer->getChildByTag(game::kLoadingSpinnerTag), nullptr);
    EXPECT_EQ(stage.layer->getChildByTag(game::kLoadingTitleTag), nullptr);
    // Removing a loading screen that is already gone must do no harm.
    game::RemoveLoadingScreen(stage.layer);
}

TEST(LoadingOverlay, TheTitleFollowsTheLanguageAndSomeHaveNone)
{
    struct Case
    {
        int language;
        const char* title;
    };
    // The last language has no title picture; its loading screen must come up without a title
    // instead of failing.
    const Case cases[] = {{54, "Title_Chinese(Simplified).png"},
                          {19, "Title_French.png"},
                          {2, "Title_Arabic.png"},
                          {21, "Title_Hindi.png"},
                          {12, nullptr}};
    Stage stage;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        LanguageID = c.language;
        game::AddLoadingScreen(stage.layer);
        auto* title = dynamic_cast<engine::Sprite*>(stage.layer->getChildByTag(game::kLoadingTitleTag));
        if (c.title == nullptr)
        {
            EXPECT_EQ(title, nullptr);
        }
        else
        {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getTexture(), engine::TextureCache::getInstance().addImage(c.title));
        }
        // All cases share one stage. A title left from the previous pass would be found by its tag
        // in the next one, and the case without a title would fail.
        game::RemoveLoadingScreen(stage.layer);
    }
}

TEST(LoadingOverlay, TheBackgroundIsWidenedLessWhenIsIphoneIsSet)
{
    Stage stage;
    // The launch state already has isIphone5 set, which alone gives 1.3. With both flags set
    // isIphone wins and the width is 1.15.
    isIphone = true;
    game::AddLoadingScreen(stage.layer);
    EXPECT_FLOAT_EQ(stage.layer->getChildByTag(game::kLoadingBackgroundTag)->getScaleX(), 1.15f);
}
