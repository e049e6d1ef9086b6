/*
 * Drives the DJ room through a simulated run of the app: touches and time go in through the
 * harness, and the recorded audio events, host calls, scene stack, global flags and node tree are
 * read back. Each test builds a Harness of its own and enters by tapping the drum, so the DJ room
 * lies on top of a live home room. Decks refuse presses for about two seconds after entry, so a
 * test that needs a press to count lets that time run first. Records pile up as the run goes on,
 * which is why clearRecords() stands just before the action whose effects are counted.
 */
#include "PlayRoomFixtures.h"

#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/CareView.h"
#include "rooms/DJView.h"
#include "toolkit/SpriteWithHue.h"

#include <array>
#include <cmath>

using game::DJView;
using playroomtest::countOf;
using playroomtest::playing;
using playroomtest::queuedOn;
using playroomtest::tapNode;
using testsupport::Harness;

namespace {

// Time to run before a deck press that must count. The waiting test below brackets the limit: a
// press after 1.8 s is refused, one about 0.3 s later is taken.
constexpr double kDeckEntrySeconds = 2.0;

/// The home room after a second of its own, its drum tapped, and the DJ room that it pushed after one frame.
struct Stage
{
    // Null when the home room did not come up; dj is then null as well, because it is looked up
    // only after home was found. Checking dj alone therefore covers both.
    game::CareView* home = nullptr;
    DJView* dj = nullptr;
};

// Asserts nothing itself, so each caller has to check dj before using the result.
Stage enterFromTheDrum(Harness& harness)
{
    harness.frames(1);
    // Stored before the home room is created, so that the room finds the flag already set.
    harness.setBool("CareViewFirstTime", true);
    Stage stage;
    stage.home = playroomtest::replaceWith<game::CareView>(harness, 1);
    if (stage.home == nullptr)
        return stage;
    harness.seconds(1.0);
    playroomtest::tapInRoom(harness, stage.home, {700.0f, 800.0f});
    // The tap only asks for the push; the new room is looked for after the next frame has run.
    harness.frames(1);
    stage.dj = harness.findFirst<DJView>();
    return stage;
}

/// Deck n pressed by a touch that begins on it and ends there a frame later.
void pressDeck(Harness& harness, const DJView* room, int deck)
{
    tapNode(harness, room->getDeck(deck));
}

// Keeps the events whose file name matches exactly, in the order they were recorded. An event
// without a file reads as an empty name and is passed over instead of throwing. The result holds
// copies, so it outlives a later clearRecords().
std::vector<nlohmann::json> audioOfFile(const Harness& harness, const std::string& file)
{
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("file", "") == file)
            found.push_back(event);
    return found;
}

} // namespace

TEST(DJView, TheDrumPushesTheRoomOverTheHomeRoom)
{
    Harness harness;
    // Starts from false, so that the true expected below must come from what happens on entry.
    isSwipeDisable = false;
    harness.clearRecords();
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView", "DJView"}));
    // The last report is the one that counts here, as it belongs to the room that came up on top.
    EXPECT_EQ(harness.host().getCallsTo("sendScreen").back().args,
              std::vector<engine::HostArgument>({std::string("Tovili : DJView")}));
    // The two flags follow different events: check_dj_view turns 1 on entry, while isDjView stays
    // false until a deck is pressed. Leaving the room clears both.
    EXPECT_EQ(check_dj_view, 1);
    EXPECT_FALSE(isDjView);
    EXPECT_TRUE(isSwipeDisable);
    const DJView* room = stage.dj;
    EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);
    EXPECT_EQ(harness.findFirst<game::HUDLayer>(), nullptr) << "no room bar";

    for (int deck = 1; deck <= DJView::kDeckCount; ++deck)
    {
        SCOPED_TRACE(deck);
        const engine::Sprite* sprite = room->getDeck(deck);
        ASSERT_NE(sprite, nullptr);
        // Compares texture pointers, which relies on the cache handing back the same texture for
        // the same file name.
        EXPECT_EQ(sprite->getTexture(),
                  engine::TextureCache::getInstance().addImage("DJView_D_" + std::to_string(deck) + ".png"));
        // Decks stand 130 apart and are numbered from 1, so deck 1 is at x = 190 and deck 3 at x =
        // 450.
        EXPECT_FLOAT_EQ(sprite->getPositionX(), 60.0f + 130.0f * static_cast<float>(deck));
        EXPECT_NEAR(sprite->getPositionY(), 62.4f, 1e-3);
        EXPECT_EQ(sprite->getLocalZOrder(), 15);
        EXPECT_EQ(sprite->getOpacity(), 255);
    }
    ASSERT_NE(room->getCloseButton(), nullptr);
    EXPECT_FLOAT_EQ(room->getCloseButton()->getPositionX(), 727.0f);
    EXPECT_NEAR(room->getCloseButton()->getPositionY(), 1107.6f, 1e-3);
    ASSERT_NE(room->getCeilingLight(), nullptr);
    EXPECT_NEAR(room->getCeilingLight()->getPositionY(), 1072.6f, 1e-3);

    const game::SkeletonAnimation* pet = room->getPet()->skeleton;
    EXPECT_EQ(room->getPet()->getLocalZOrder(), 8);
    EXPECT_TRUE(pet->isVisible());
    EXPECT_FLOAT_EQ(pet->getScaleX(), 0.55f);
    EXPECT_EQ(pet->getPosition(), engine::Vec2(384.0f, 112.0f));
    // The pet's own dirt display is off in this room, so it stays clean.
    harness.seconds(0.5);
    for (const char* slot : {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"})
        EXPECT_FLOAT_EQ(playroomtest::slotAlpha(pet, slot), 0.0f) << slot;
}

TEST(DJView, TheStageCarriesItsDecorationsEachOnItsLoop)
{
    struct Row
    {
        const char* image;
        engine::Vec2 position;
        int z;
        engine::Vec2 anchor;
        bool flipped;
        // True when the sprite has at least one running action at the time of the check, just
        // after entry.
        bool loops;
    };
    // 127.6 / 2.9 makes I5_Width 44 here, so a light listed at 1050 + top is expected at y =
    // 1177.6.
    const float top = 127.6f; // rows at the top shift up by 2.9 × I5_Width
    const std::array<Row, 11> rows = {{
        {"main-screen.png", {384, 512}, 0, {0.5f, 0.5f}, false, false},
        {"DJView_Speacker.png", {110, 350}, 0, {0.5f, 0.35f}, true, true},
        {"DJView_Speacker.png", {655, 350}, 0, {0.5f, 0.35f}, false, true},
        {"DJView_Light2.png", {170, 1050 + top}, 0, {0.5f, 1.0f}, false, true},
        {"DJView_Light2.png", {610, 1050 + top}, 0, {0.5f, 1.0f}, false, true},
        {"Loading_cat_shadow.png", {17, 170}, 0, {0.5f, 0.5f}, false, false},
        {"Loading_cat_shadow.png", {751, 170}, 0, {0.5f, 0.5f}, false, false},
        {"MS_LightLower.png", {10, 185}, 1, {0.04f, 0.03f}, true, true},
        {"MS_LightLower.png", {760, 185}, 1, {0.96f, 0.03f}, false, true},
        {"MS_LightUpper.png", {0, 1030 + top}, 1, {0.08f, 0.97f}, false, true},
        {"MS_LightUpper.png", {768, 1030 + top}, 1, {0.92f, 0.97f}, true, true},
    }};
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.image << " at " << row.position.x);
        const engine::Sprite* found = nullptr;
        for (engine::Node* child : stage.dj->getChildren())
        {
            // Image and place together identify a decoration, since most images appear twice: the
            // two speakers differ only by x = 110 and x = 655 here. Flip, anchor and z are left
            // out of the search so that a wrong value fails its own check below.
            if (hudtest::shows(child, row.image) && child->getPosition().distance(row.position) < 1e-3f)
                found = static_cast<const engine::Sprite*>(child);
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getLocalZOrder(), row.z);
        EXPECT_EQ(found->getAnchorPoint(), row.anchor);
        EXPECT_EQ(found->isFlippedX(), row.flipped);
        EXPECT_EQ(found->getNumberOfRunningActions() > 0, row.loops);
    }
    // The two spots flick through their frames and drift about their places.
    for (const engine::Vec2 spot : {engine::Vec2(578, 103), engine::Vec2(209, 162)})
    {
        // The spots are recognised by their traits, not by an image: opacity 150, exactly two
        // running actions (the frames and the drift), and a place less than 12 from the given one,
        // because the drift may already have moved them.
        int found = 0;
        for (engine::Node* child : stage.dj->getChildren())
        {
            found += child->getOpacity() == 150 && child->getPosition().distance(spot) < 12.0f &&
                             child->getNumberOfRunningActions() == 2
                         ? 1
                         : 0;
        }
        EXPECT_EQ(found, 1) << spot.x;
    }
    // Collected by file name, so the counts below do not depend on the order in which the systems
    // were added.
    std::vector<std::string> particles;
    for (engine::Node* child : stage.dj->getChildren())
    {
        if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(child))
            particles.push_back(system->getFile());
    }
    EXPECT_EQ(countOf(particles, "Music_Notes_Particle.plist"), 4);
    EXPECT_EQ(countOf(particles, "Dust.plist"), 1);
}

TEST(DJView, ADeckStartsItsLoopedTrackAndQueuesItsDances)
{
    struct Row
    {
        int deck;
        const char* track;
        std::vector<std::string> dances; // queued in turn
    };
    const std::array<Row, 4> rows = {{{1, "dj 1.mp3", {"Dance1"}},
                                      {2, "dj 2.mp3", {"Dance2_1", "Dance2_2_EB", "Dance2_3"}},
                                      {3, "dj 3.mp3", {"Dance3"}},
                                      {4, "dj 4.mp3", {"Dance4"}}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.deck);
        // A new run for each deck, so that no track or dance of the previous row is still going.
        Harness harness;
        const Stage stage = enterFromTheDrum(harness);
        ASSERT_NE(stage.dj, nullptr);
        harness.seconds(kDeckEntrySeconds);
        harness.clearRecords();
        pressDeck(harness, stage.dj, row.deck);
        EXPECT_TRUE(isDjView);
        EXPECT_FALSE(disableTapAnimation) << "the pet clears it at the touch's end";
        const std::vector<nlohmann::json> track = audioOfFile(harness, row.track);
        ASSERT_EQ(track.size(), 1u);
        EXPECT_EQ(track[0]["loop"], true);
        EXPECT_EQ(countOf(harness.playedEffects(), "Other button.mp3"), 1);
        EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
        EXPECT_EQ(stage.dj->getDeck(row.deck)->getOpacity(), DJView::kPlayingOpacity);

        const game::SkeletonAnimation* pet = stage.dj->getPet()->skeleton;
        std::vector<std::string> all = queuedOn(pet);
        // The dance that is playing is not part of the queue, so it is put in front to get the
        // whole chain.
        all.insert(all.begin(), playing(pet));
        // The list of dances is queued 200 times over: 200 entries for deck 1, 600 for deck 2.
        // Entry i must be dance i modulo the list's length, so on deck 2 entry 4 is Dance2_2_EB (4
        // % 3 = 1).
        ASSERT_EQ(all.size(), 200u * row.dances.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(all[i], row.dances[i % row.dances.size()]) << i;
        // Nothing cuts the dance short: the idle chain is over.
        harness.seconds(5.0);
        // The + 1 counts the dance that is playing. Within the 5 seconds one entry has ended on
        // the decks with a single dance, leaving 199 of 200, and two have ended on deck 2, leaving
        // 598 of 600.
        EXPECT_EQ(queuedOn(pet).size() + 1, 200u * row.dances.size() - (row.dances.size() == 1 ? 1u : 2u));
    }
}

TEST(DJView, DecksWaitTwoSecondsAndThePlayingOrWobblingDeckTakesNoPress)
{
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    const DJView* room = stage.dj;
    harness.seconds(1.8);
    harness.clearRecords();
    pressDeck(harness, room, 1);
    EXPECT_TRUE(audioOfFile(harness, "dj 1.mp3").empty());
    EXPECT_FALSE(isDjView);

    // Brings the time since entry to about 2.1 s, just past the wait.
    harness.seconds(0.3);
    pressDeck(harness, room, 1);
    ASSERT_EQ(audioOfFile(harness, "dj 1.mp3").size(), 1u);
    // Kept for later, because the records are cleared before the stop event that must name this
    // id.
    const unsigned firstTrack = audioOfFile(harness, "dj 1.mp3")[0]["id"];
    // Still wobbling, then playing: neither press counts.
    harness.frames(3);
    pressDeck(harness, room, 1);
    harness.seconds(0.4);
    pressDeck(harness, room, 1);
    // The records were not cleared since the first accepted press, so a size of 1 means that
    // neither later press started the track again.
    EXPECT_EQ(audioOfFile(harness, "dj 1.mp3").size(), 1u);

    // Another deck: the old track stops at once, the old deck comes back, the dance switches.
    harness.clearRecords();
    pressDeck(harness, room, 3);
    // Holds only stops and deck tracks, which leaves out the button's click. Searching backwards
    // from position 0 can match only at the start, so the test accepts names that begin with "dj
    // ".
    std::vector<nlohmann::json> ops;
    for (const nlohmann::json& event : harness.events("audio"))
        if (event.value("op", "") == "stopEffect" || event.value("file", "").rfind("dj ", 0) == 0)
            ops.push_back(event);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]["op"], "stopEffect");
    EXPECT_EQ(ops[0]["id"], firstTrack);
    EXPECT_EQ(ops[1]["file"], "dj 3.mp3");
    EXPECT_EQ(room->getDeck(1)->getOpacity(), 255);
    EXPECT_EQ(room->getDeck(3)->getOpacity(), DJView::kPlayingOpacity);
    EXPECT_EQ(playing(room->getPet()->skeleton), "Dance3");
}

TEST(DJView, ThePetAnswersTapsUntilTheFirstDeckAndDancesOnAfterIt)
{
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    const game::BabyAnimation* pet = stage.dj->getPet();
    harness.seconds(kDeckEntrySeconds);
    harness.clearRecords();
    playroomtest::tapPetHead(harness, pet);
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Touch1.mp3"), 1);

    harness.seconds(2.0);
    pressDeck(harness, stage.dj, 1);
    // Drops the first tap's Touch1.mp3, so that the count of 0 below speaks for the second tap
    // alone.
    harness.clearRecords();
    playroomtest::tapPetHead(harness, pet);
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Touch1.mp3"), 0);
    EXPECT_EQ(playing(pet->skeleton), "Dance1");
}

TEST(DJView, TheCeilingLightsHueGrowsByPointNineEveryTenthOfASecondWithoutWrapping)
{
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    const game::SpriteWithHue* light = stage.dj->getCeilingLight();
    const std::array<float, 9> firstMatrix = light->getHueMatrix();
    harness.seconds(3.0);
    // Turns the hue back into a number of steps: 3 s at one step each 0.1 s gives 30 steps, or a
    // hue of 27.0. One step either way is allowed for where the frames fall.
    const float ticks = std::round(light->getHue() / 0.9f);
    EXPECT_GE(ticks, 29.0f);
    EXPECT_LE(ticks, 31.0f);
    // The hue must be a whole number of steps. A value of 27.3 would round to 30 steps and miss
    // 27.0 by 0.3.
    EXPECT_NEAR(light->getHue(), 0.9f * ticks, 1e-3);
    // 6.2832 is a full turn in radians. Even 29 steps give 26.1, so a hue that wrapped would fail
    // here.
    EXPECT_GT(light->getHue(), 6.2832f) << "no wrap";
    EXPECT_NE(light->getHueMatrix(), firstMatrix);
    // The close button has a hue too, and the light's growth must not reach it.
    EXPECT_FLOAT_EQ(stage.dj->getCloseButton()->getHue(), 0.0f);
}

TEST(DJView, TheCloseButtonPopsBackToTheHomeRoomAsItWasLeft)
{
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    game::HUDLayer* hud = stage.home->getHud();
    // These readings are taken with the DJ room already on top, so they must still hold when it is
    // popped.
    const float toiletBefore = playroomtest::meter(hud, game::TAG_BUTTON_FRIENDS)->getPercentage();
    const int decayBefore = hud->getDecaySeconds();
    const engine::Vec2 petBefore = stage.home->getPet()->skeleton->getPosition();
    harness.seconds(kDeckEntrySeconds);
    pressDeck(harness, stage.dj, 2);
    harness.seconds(1.0);

    // A touch that begins elsewhere and ends on the close button closes the room.
    const engine::Rect box = stage.dj->getCloseButton()->getBoundingBox();
    // The room is scaled, so the middle of the button's box has to be mapped to the screen before
    // it can serve as a touch.
    const engine::Vec2 close = playroomtest::onScreen(stage.dj->getCloseButton(), {box.getMidX(), box.getMidY()});
    harness.clearRecords();
    harness.down(384.0f, 600.0f);
    harness.frames(1);
    harness.move(close.x, close.y);
    harness.frames(1);
    harness.up(close.x, close.y);
    // Checked before another frame runs: the flags and the host call follow at the touch's end
    // itself, while the stack is looked at only after the next frame.
    EXPECT_FALSE(isDjView);
    EXPECT_EQ(check_dj_view, 0);
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
    // The click comes after every effect, the deck's track included, was stopped.
    std::vector<std::string> order;
    // Played effects are listed by file and everything else by its operation, which puts the stop
    // and the click into one sequence that can be compared.
    for (const nlohmann::json& event : harness.events("audio"))
        order.push_back(event.value("op", "") == "playEffect" ? event.value("file", "") : event.value("op", ""));
    // Keeps end() - 2 below within the list.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(order.end() - 2, order.end()),
              std::vector<std::string>({"stopAllEffects", "Other button.mp3"}));

    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView"}));
    // The same object is back: the home room was kept beneath the DJ room, not built anew.
    EXPECT_EQ(harness.findFirst<game::CareView>(), stage.home);
    // The home room's bar stood still while the DJ room ran, and goes on now.
    EXPECT_EQ(hud->getDecaySeconds(), decayBefore);
    EXPECT_FLOAT_EQ(playroomtest::meter(hud, game::TAG_BUTTON_FRIENDS)->getPercentage(), toiletBefore);
    EXPECT_EQ(stage.home->getPet()->skeleton->getPosition(), petBefore);
    // Slightly more than a second, so that a counter of whole seconds has moved.
    harness.seconds(1.1);
    EXPECT_GT(hud->getDecaySeconds(), decayBefore);
    // What nothing reads stays as the room set it.
    EXPECT_TRUE(isSwipeDisable);
}

TEST(DJView, TheBackKeyPopsWithoutAClickOnceItsListenerExists)
{
    Harness harness;
    const Stage stage = enterFromTheDrum(harness);
    ASSERT_NE(stage.dj, nullptr);
    // Too early for the back key, which must leave the room in place.
    harness.seconds(0.8);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "DJView");
    // About 2.1 s after entry, late enough for both the back key and the deck press that follows.
    harness.seconds(1.3);
    pressDeck(harness, stage.dj, 4);
    // The deck press plays a click of its own, so it is dropped before checking that the back key
    // plays none.
    harness.clearRecords();
    harness.backKey();
    EXPECT_EQ(playroomtest::audioOps(harness, "stopAllEffects"), 1);
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 1);
    EXPECT_FALSE(isDjView);
    EXPECT_EQ(check_dj_view, 0);
    harness.frames(1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView"}));
}
