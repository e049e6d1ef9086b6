/*
 * Checks the helpers that each play one fixed sound effect, and the one that picks a sparkle sound
 * at random. The recorded audio events show which file was played and whether it loops.
 */
#include "toolkit/SoundHelpers.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using toolkittest::Stage;

TEST(SoundHelpers, EachPlaysItsEffectOnceWithTheStandardSettings)
{
    struct Case
    {
        std::function<void()> play;
        const char* file;
    };
    const Case cases[] = {
        {game::TapSound, "Other button.mp3"},
        {game::TapButtonSound, "tap button.mp3"},
        {game::PopupOpenSound, "window pop up open.mp3"},
        {game::PopupCloseSound, "window pop up close.mp3"},
        {game::PutSound, "put sound.mp3"},
        {game::ToolEntrySound, "tool entry.mp3"},
    };
    Stage stage;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Each case expects exactly one event, so those of the previous helper have to go.
        stage.harness.clearRecords();
        c.play();
        const auto events = stage.harness.events("audio");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].value("op", ""), "playEffect");
        EXPECT_EQ(events[0].value("file", ""), c.file);
        // The default is true, so an event without a loop field fails too.
        EXPECT_EQ(events[0].value("loop", true), false);
    }
}

TEST(SoundHelpers, SparklesComeFromTheLowBitsOfTheRandomSource)
{
    Stage stage;
    stage.harness.clearRecords();
    // If the four files are equally likely, 40 plays miss one with a chance of about 4 in 100,000.
    for (int i = 0; i < 40; ++i)
        game::PlaySparkle();
    const auto played = stage.harness.playedEffects();
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
              std::set<std::string>({"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3", "Sparkle 5.mp3"}));
}
