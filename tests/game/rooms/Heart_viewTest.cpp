/*
 * Plays through the friends room: its entry, six props, friend button, toilet meter and back key.
 * enterFriends stores a toilet value and switches to the room, tapNode touches its nodes, and the
 * tests read the pet's and friends' tracks, the bar and the harness records. A prop tap starts an
 * animation, a sound and, once per visit, a credit to the toilet meter, with isHeartView set until
 * the reaction ends. The credit raises the room's target at once while the bar follows over the
 * animation, so target and bar are checked separately.
 */
#include "PlayRoomFixtures.h"

#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "rooms/Heart_view.h"

#include <array>

using game::Heart_view;
using playroomtest::countOf;
using playroomtest::playing;
using playroomtest::slotAlpha;
using playroomtest::tapNode;
using testsupport::Harness;

namespace {

// Slots of the pet's skeleton that hold its dirt; an alpha of 0 means nothing of it is drawn.
constexpr const char* kDirtSlots[] = {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"};

/// The room entered with the toilet meter stored at `toilet`.
Heart_view* enterFriends(Harness& harness, float toilet = 0.0f)
{
    // Gets the launch done first, so the toilet value written next is the one the new room finds.
    harness.frames(1);
    // Written after the frame: a running room bar stores its own meters every frame.
    harness.setFloat("View115", toilet);
    // View 4 is the friends room, whose bar button carries the toilet meter.
    return playroomtest::replaceWith<Heart_view>(harness, 4);
}

engine::ProgressTimer* toiletMeter(const Heart_view* room)
{
    // Returns the bar's visible meter, which can lag behind the room's own target from
    // getToiletMeterValue.
    return playroomtest::meter(room->getHud(), game::TAG_BUTTON_FRIENDS);
}

struct PropCase
{
    Heart_view::Button button;
    const char* image;
    engine::Vec2 position;
    const char* animation;
    const char* sound;
    /// The animation's length in the placeholder pet.
    double seconds;
};

// The last entry matters: the prop test taps them in this order and times the end of the reaction
// by the length of the final one.
const std::array<PropCase, 6> kProps = {{
    {Heart_view::Pad, "Heart_View_pad.png", {70, 800}, "Obj_Book_And_iPad", "Obj_Book_And_iPad.mp3", 2.5},
    {Heart_view::Coffee, "Heart_View_Coffee.png", {70, 650}, "Obj_Coffee", "Obj_Coffee.mp3", 2.5},
    {Heart_view::Gift, "Heart_View_Gift.png", {700, 800}, "Obj_Gift", "Obj_Gift.mp3", 2.5},
    {Heart_view::Love, "Heart_View_love.png", {700, 650}, "Obj_Love", "Obj_Love.mp3", 2.5},
    {Heart_view::Mobile, "Heart_View_Mobile.png", {700, 500}, "Obj_Mob", "Obj_Mob.mp3", 3.0},
    {Heart_view::Top, "Heart_View_Top.png", {70, 500}, "Obj_On_Top", "Obj_On_Top.mp3", 2.5},
}};

// Same order as the props with the friend button added last, which the credit test needs for its
// list of targets.
const std::array<Heart_view::Button, 7> kAllButtons = {Heart_view::Pad,         Heart_view::Coffee, Heart_view::Gift,
                                                       Heart_view::Love,        Heart_view::Mobile, Heart_view::Top,
                                                       Heart_view::FriendButton};

/// The shown friend's index, or 0 when none is visible.
int shownFriend(const Heart_view* room)
{
    // Friends are numbered from 1, which leaves 0 free for "none". A second visible friend fails
    // the check inside the loop instead of being passed over.
    int shown = 0;
    for (int index = 1; index <= Heart_view::kFriendCount; ++index)
    {
        if (room->getFriend(index)->isVisible())
        {
            EXPECT_EQ(shown, 0) << "one friend at a time";
            shown = index;
        }
    }
    return shown;
}

} // namespace

TEST(Heart_view, EntryBuildsTheRoomWithHiddenFriendsAndACleanPet)
{
    Harness harness;
    harness.frames(1);
    harness.clearRecords();
    // Set beforehand so that the entry has something to clear.
    isDressupView = true;
    Heart_view* room = enterFriends(harness, 42.0f);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(harness.host().getCallsTo("sendScreen").at(0).args,
              std::vector<engine::HostArgument>({std::string("Tovili : Heart_view")}));
    EXPECT_EQ(countOf(harness.hostMethods(), "stopListnening"), 1);
    // Building a bar sets this to 0, so the room must set it to 1 after its bar exists.
    EXPECT_EQ(check_hart_view, 1);
    EXPECT_FALSE(isDressupView);
    EXPECT_FALSE(isHeartView);
    EXPECT_FLOAT_EQ(room->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(room->getToiletMeterValue(), 42.0f);
    EXPECT_EQ(room->getFriendIndex(), 0);

    for (const PropCase& prop : kProps)
    {
        SCOPED_TRACE(prop.image);
        const engine::Sprite* button = room->getButton(prop.button);
        ASSERT_NE(button, nullptr);
        // The cache hands back the same texture for the same image, so comparing pointers is
        // enough.
        EXPECT_EQ(button->getTexture(), engine::TextureCache::getInstance().addImage(prop.image));
        EXPECT_EQ(button->getPosition(), prop.position);
        EXPECT_EQ(button->getLocalZOrder(), 10);
    }
    EXPECT_EQ(room->getButton(Heart_view::FriendButton)->getPosition(), engine::Vec2(70, 350));

    const std::array<engine::Vec2, 6> places = {
        {{285, 180}, {270, 180}, {280, 190}, {330, 190}, {270, 190}, {275, 210}}};
    for (int index = 1; index <= Heart_view::kFriendCount; ++index)
    {
        SCOPED_TRACE(index);
        const game::SkeletonAnimation* shown = room->getFriend(index);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_EQ(shown->getPosition(), places[static_cast<std::size_t>(index - 1)]);
        // Only the sixth friend is mirrored, by a negative x scale.
        EXPECT_FLOAT_EQ(shown->getScaleX(), index == 6 ? -1.0f : 1.0f);
        // The idle is already on the track while the friend is hidden, and it is not advanced
        // until the friend is shown.
        EXPECT_EQ(playing(shown), "Idle_EB");
    }

    const game::SkeletonAnimation* pet = room->getPet()->skeleton;
    EXPECT_EQ(room->getPet()->getLocalZOrder(), 8);
    EXPECT_FLOAT_EQ(pet->getScaleX(), 0.6f);
    EXPECT_EQ(pet->getPosition(), engine::Vec2(485, 190));
    // The bath meter would dirty the pet elsewhere; here the dirt stays off every frame.
    harness.seconds(2.0);
    for (const char* slot : kDirtSlots)
        EXPECT_FLOAT_EQ(slotAlpha(pet, slot), 0.0f) << slot;
}

TEST(Heart_view, EachPropPlaysItsAnimationAndSoundAndIsChosenUntilItEnds)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    const game::SkeletonAnimation* pet = room->getPet()->skeleton;
    // One after another: each tap also ends the chosen state of the one before.
    for (const PropCase& prop : kProps)
    {
        SCOPED_TRACE(prop.image);
        harness.clearRecords();
        tapNode(harness, room->getButton(prop.button));
        // The order counts as well: first the common click, then the prop's own sound.
        EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3", prop.sound}));
        EXPECT_EQ(playing(pet), prop.animation);
        EXPECT_TRUE(isHeartView);
        EXPECT_FALSE(disableTapAnimation) << "the pet clears it at the touch's end";
        // The dimmed button is the chosen one. Checking the other six shows that the previous
        // choice was released by this tap.
        for (Heart_view::Button other : kAllButtons)
            EXPECT_EQ(room->getButton(other)->getOpacity(), other == prop.button ? 150 : 255);

        // Chosen, it takes no tap: the second tap is no reaction.
        harness.seconds(0.35);
        harness.clearRecords();
        tapNode(harness, room->getButton(prop.button));
        EXPECT_TRUE(harness.playedEffects().empty());
    }

    // The last prop's reaction ends with its animation; the pet idles, still not listening.
    const PropCase& last = kProps.back();
    // The loop has already used 0.35 s of the last animation, so this reaches about 2.35 s of its
    // 2.5 and the next 0.2 s pass its end.
    harness.seconds(last.seconds - 0.5);
    EXPECT_TRUE(isHeartView);
    harness.seconds(0.2);
    EXPECT_FALSE(isHeartView);
    // The button's opacity is allowed a moment longer than the flag to return to normal.
    harness.seconds(0.1);
    EXPECT_EQ(room->getButton(last.button)->getOpacity(), 255);
    EXPECT_NE(playing(pet), last.animation);
    // An empty name would mean that nothing is on the track and the pet stands frozen.
    EXPECT_NE(playing(pet), "");
    EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), 0);
}

TEST(Heart_view, ThePetTakesNoTapWhileAReactionRunsAndAgainAfterIt)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    const game::BabyAnimation* pet = room->getPet();
    tapNode(harness, room->getButton(Heart_view::Pad));
    // Half a second into a 2.5 s animation the head tap must do nothing: no touch sound and no
    // change of track.
    harness.seconds(0.5);
    harness.clearRecords();
    playroomtest::tapPetHead(harness, pet);
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Touch1.mp3"), 0);
    EXPECT_EQ(playing(pet->skeleton), "Obj_Book_And_iPad");

    // Brings the total to 2.6 s, just past the animation, after which the same tap is answered
    // again.
    harness.seconds(2.1);
    ASSERT_FALSE(isHeartView);
    playroomtest::tapPetHead(harness, pet);
    harness.frames(2);
    EXPECT_EQ(countOf(harness.playedEffects(), "Touch1.mp3"), 1);
}

TEST(Heart_view, FirstTapsOfTheSevenButtonsCreditTheToiletMeterUpToAHundred)
{
    Harness harness;
    Heart_view* room = enterFriends(harness, 0.0f);
    ASSERT_NE(room, nullptr);
    // A first tap is worth 15 points. Seven of them would make 105, so the last target is cut to
    // 100.
    const std::array<float, 7> targets = {15, 30, 45, 60, 75, 90, 100};
    for (std::size_t i = 0; i < kAllButtons.size(); ++i)
    {
        SCOPED_TRACE(i);
        tapNode(harness, room->getButton(kAllButtons[i]));
        // Read straight after the tap, because the target jumps at once while the bar is still on
        // its way.
        EXPECT_FLOAT_EQ(room->getToiletMeterValue(), targets[i]);
        harness.seconds(0.35);
    }
    // The last credit, the friend button's, runs as long as "Obj_On_Top".
    harness.seconds(2.3);
    EXPECT_NEAR(toiletMeter(room)->getPercentage(), 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(harness.getFloat("View115"), 100.0f);
    EXPECT_FLOAT_EQ(harness.getFloat("LastPercentage115"), 100.0f);

    // A second tap plays again and credits nothing.
    toiletMeter(room)->setPercentage(50.0f);
    harness.clearRecords();
    tapNode(harness, room->getButton(Heart_view::Pad));
    EXPECT_EQ(countOf(harness.playedEffects(), "Obj_Book_And_iPad.mp3"), 1);
    EXPECT_FLOAT_EQ(room->getToiletMeterValue(), 100.0f);
    // Waits out the full animation. "At most 50" leaves room for a decay step but would catch a
    // renewed credit.
    harness.seconds(2.6);
    EXPECT_LE(toiletMeter(room)->getPercentage(), 50.0f);

    // A new visit credits once more.
    Heart_view* again = enterFriends(harness, 20.0f);
    ASSERT_NE(again, nullptr);
    // The once-only rule belongs to the visit, so the same prop counts again in a new room: 20 +
    // 15 = 35.
    tapNode(harness, again->getButton(Heart_view::Pad));
    harness.seconds(2.6);
    EXPECT_NEAR(harness.getFloat("View115"), 35.0f, 1e-3);
}

TEST(Heart_view, ALaterShorterCreditIsNotUndoneByAnEarlierLongerOne)
{
    // The phone's credit runs 3.0 s, the friend button's 2.5 s: started 0.2 s apart, the phone's would end
    // last and leave the bar at its own, lower target.
    Harness harness;
    Heart_view* room = enterFriends(harness, 10.0f);
    ASSERT_NE(room, nullptr);
    tapNode(harness, room->getButton(Heart_view::Mobile));
    harness.seconds(0.2);
    tapNode(harness, room->getButton(Heart_view::FriendButton));
    // Both credits add to the target, 10 + 15 + 15 = 40, however far the bar itself has come.
    EXPECT_FLOAT_EQ(room->getToiletMeterValue(), 40.0f);
    float last = toiletMeter(room)->getPercentage();
    // 240 frames are four seconds, long enough for both credits to end. Watching them one by one
    // catches a brief drop that a single look at the end would miss.
    for (int frame = 0; frame < 240; ++frame)
    {
        harness.frames(1);
        const float now = toiletMeter(room)->getPercentage();
        EXPECT_GE(now, last - 1e-3f) << "the bar never falls back, frame " << frame;
        last = now;
        // The friend button's credit runs as long as "Obj_On_Top" (2.5 s), not as its answer (1.5 s).
        if (frame == 120)
        {
            // About 2 s into the second credit the bar must still be moving; had it run for only
            // 1.5 s, it would already stand at 40.
            EXPECT_LT(now, 39.0f);
        }
    }
    EXPECT_NEAR(toiletMeter(room)->getPercentage(), 40.0f, 1e-3);
    EXPECT_NEAR(harness.getFloat("View115"), 40.0f, 1e-3);
}

TEST(Heart_view, CreditsAimAtTheVisitsOwnTargetAndStopAtAHundred)
{
    struct Row
    {
        float onEntry;
        float loweredTo; // the bar's value set during the visit; negative: left alone
        float expected;
    };
    // 100 and 95 both end at 100. In the third row the bar is lowered to 20, but the credit aims
    // at the value on entry plus 15, giving 75 and not 35.
    for (const Row& row : {Row{100, -1, 100}, Row{95, -1, 100}, Row{60, 20, 75}})
    {
        SCOPED_TRACE(row.onEntry);
        Harness harness;
        Heart_view* room = enterFriends(harness, row.onEntry);
        ASSERT_NE(room, nullptr);
        if (row.loweredTo >= 0)
            toiletMeter(room)->setPercentage(row.loweredTo);
        tapNode(harness, room->getButton(Heart_view::Coffee));
        harness.seconds(2.6);
        EXPECT_NEAR(toiletMeter(room)->getPercentage(), row.expected, 1e-3);
    }
}

TEST(Heart_view, TheFriendButtonCyclesTheSixFriendsAndThePetAnswers)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    const game::SkeletonAnimation* pet = room->getPet()->skeleton;
    std::vector<std::string> answers;
    // Thirteen taps make two full rounds and one more, so the step from the sixth friend back to
    // the first is seen twice.
    for (int tap = 1; tap <= 13; ++tap)
    {
        SCOPED_TRACE(tap);
        harness.clearRecords();
        // Bursts from earlier taps may still be on screen, so the new one is found by comparing
        // counts.
        const std::size_t burstsBefore = playroomtest::particlesOf(room, "ToolCompleteParticle.plist").size();
        tapNode(harness, room->getButton(Heart_view::FriendButton));
        const int expected = (tap - 1) % 6 + 1;
        EXPECT_EQ(room->getFriendIndex(), expected);
        EXPECT_EQ(shownFriend(room), expected);
        // A friend shown again may start its special at once: its track ran empty while it was hidden.
        const std::vector<std::string> effects = harness.playedEffects();
        // Only the first two sounds are fixed, as a friend's special may add its own after them.
        ASSERT_GE(effects.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(effects.begin(), effects.begin() + 2),
                  std::vector<std::string>({"Other button.mp3", "particle 1.mp3"}));
        answers.push_back(playing(pet));
        EXPECT_TRUE(isHeartView);

        const auto bursts = playroomtest::particlesOf(room, "ToolCompleteParticle.plist");
        ASSERT_EQ(bursts.size(), burstsBefore + 1);
        // The burst takes its x from the friend but a fixed height: for the first friend that is
        // (285, 410).
        EXPECT_EQ(bursts.back()->getPosition(), engine::Vec2(room->getFriend(expected)->getPositionX(), 410.0f));
        EXPECT_EQ(bursts.back()->getLocalZOrder(), 0);
        harness.seconds(0.35);
    }
    for (const std::string& answer : answers)
        EXPECT_TRUE(answer == "Left" || answer == "Left_A" || answer == "Left_A2") << answer;
    // The answer varies from tap to tap, so the test asks only for known names and some variety:
    // not all thirteen may be "Left", and "Left" or "Left_A" must turn up at least once.
    EXPECT_GT(countOf(answers, "Left") + countOf(answers, "Left_A"), 0);
    EXPECT_LT(countOf(answers, "Left"), 13);

    // The answer lasts 1.5 s; the reaction flag goes with it.
    harness.seconds(1.2);
    EXPECT_FALSE(isHeartView);
}

TEST(Heart_view, ATappedFriendPlaysItsSpecialAndNothingIsTappedBeforeTheFirstFriend)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    // Where the bear will stand: nothing shown yet, nothing happens.
    const game::SkeletonAnimation* bear = room->getFriend(1);
    harness.clearRecords();
    // A hidden friend still has a position, so the touch lands where the bear would be and must be
    // ignored.
    tapNode(harness, bear);
    EXPECT_TRUE(harness.playedEffects().empty());

    struct Row
    {
        const char* special;
        const char* sound;
    };
    // In friend order, so index 1 finds its entry at position 0.
    const std::array<Row, 6> specials = {{{"Laughing", "bear_laughing.mp3"},
                                          {"Laughing", "cat_laughing.mp3"},
                                          {"Jump", "dog_jump.mp3"},
                                          {"Animation", "duck_Animation.mp3"},
                                          {"Dance", "monkey_Dance.mp3"},
                                          {"Jump", "sheep_jump.mp3"}}};
    for (int index = 1; index <= Heart_view::kFriendCount; ++index)
    {
        SCOPED_TRACE(index);
        tapNode(harness, room->getButton(Heart_view::FriendButton));
        harness.seconds(0.35);
        const game::SkeletonAnimation* shown = room->getFriend(index);
        harness.clearRecords();
        tapNode(harness, shown);
        const Row& row = specials[static_cast<std::size_t>(index - 1)];
        EXPECT_EQ(playing(shown), row.special);
        // The special starts at once and alone, with no idle queued behind it.
        EXPECT_TRUE(playroomtest::queuedOn(shown).empty());
        EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({row.sound}));
    }
}

TEST(Heart_view, TheShownFriendNeverStandsStillAndNowAndThenPlaysItsSpecial)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    tapNode(harness, room->getButton(Heart_view::FriendButton));
    const game::SkeletonAnimation* bear = room->getFriend(1);
    const game::SkeletonAnimation* cat = room->getFriend(2);
    harness.clearRecords();
    int specials = 0;
    // 2400 frames are 40 s at 60 frames a second, enough time for the bear to play its special by
    // itself at least once.
    for (int frame = 0; frame < 60 * 40; ++frame)
    {
        harness.frames(1);
        ASSERT_NE(playing(bear), "") << "frame " << frame;
        // A track time below one frame marks the frame in which a special begins, so a long laugh
        // is counted once and the total can be matched with the sounds played.
        specials += playing(bear) == "Laughing" && bear->getCurrent(0)->getTrackTime() < 1.0f / 60.0f ? 1 : 0;
    }
    EXPECT_GT(specials, 0);
    EXPECT_EQ(countOf(harness.playedEffects(), "bear_laughing.mp3"), specials);
    EXPECT_EQ(countOf(harness.playedEffects(), "cat_laughing.mp3"), 0) << "hidden friends are not animated";
    EXPECT_EQ(playing(cat), "") << "the cat's first idle ran out while it was hidden";
}

TEST(Heart_view, ThePhoneShowsTheObjectOfTheStoredDressForASpell)
{
    struct Row
    {
        int dress;
        const char* object; // nullptr: none
    };
    // Dresses 2 to 4 hold the object one below; from 5 on, the object of the same number.
    const std::array<Row, 3> rows = {{{1, nullptr}, {4, "Object/3"}, {5, "Object/5"}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.dress);
        Harness harness;
        harness.frames(1);
        // Has to be stored before the room is entered, so that the pet is built with this dress.
        harness.setInt("DressupDress", row.dress);
        Heart_view* room = enterFriends(harness);
        ASSERT_NE(room, nullptr);
        const game::SkeletonAnimation* pet = room->getPet()->skeleton;
        tapNode(harness, room->getButton(Heart_view::Mobile));
        EXPECT_FLOAT_EQ(slotAlpha(pet, "Object/MobB"), 1.0f);
        // The object comes later than the phone itself: it is out by 1.1 s and gone again by 2.7
        // s.
        harness.seconds(1.1);
        // Goes through the other objects too, so a wrong one shown next to the right one fails as
        // well.
        for (int object : {1, 2, 3, 5, 6, 7, 8, 9})
        {
            const std::string slot = "Object/" + std::to_string(object);
            const bool shown = row.object != nullptr && slot == row.object;
            EXPECT_FLOAT_EQ(slotAlpha(pet, slot), shown ? 1.0f : 0.0f) << slot;
        }
        harness.seconds(1.6);
        // Dress 1 has no object, so there is no slot name to look up.
        if (row.object != nullptr)
        {
            EXPECT_FLOAT_EQ(slotAlpha(pet, row.object), 0.0f);
        }
        EXPECT_FLOAT_EQ(slotAlpha(pet, "Object/MobB"), 1.0f) << "nothing in the room hides it";
    }
}

TEST(Heart_view, AnotherPropDuringThePhoneDropsItsPendingObject)
{
    Harness harness;
    harness.frames(1);
    harness.setInt("DressupDress", 6);
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    const game::SkeletonAnimation* pet = room->getPet()->skeleton;
    tapNode(harness, room->getButton(Heart_view::Mobile));
    // Half a second in, the phone's object is still due, and the gift now takes over the pet.
    harness.seconds(0.5);
    tapNode(harness, room->getButton(Heart_view::Gift));
    // The phone's button returns to full opacity at once, as only one prop can be chosen.
    EXPECT_EQ(room->getButton(Heart_view::Mobile)->getOpacity(), 255);
    harness.seconds(2.0);
    EXPECT_FLOAT_EQ(slotAlpha(pet, "Object/6"), 0.0f);
}

TEST(Heart_view, TheBackKeyWorksFromTheEndOfTheFirstSecondAndOnlyKeyCodeSixCounts)
{
    Harness harness;
    Heart_view* room = enterFriends(harness);
    ASSERT_NE(room, nullptr);
    // 0.8 s is inside the first second, so the key is ignored. The 0.3 s that follow take the room
    // to 1.1 s, where only the right key code may work.
    harness.seconds(0.8);
    harness.backKey();
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "Heart_view");
    harness.seconds(0.3);
    harness.key(4);
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "Heart_view");
    harness.clearRecords();
    harness.backKey();
    // The effects stop with the key press itself, before a frame has run, while the change to the
    // title scene shows on the next frame.
    EXPECT_EQ(playroomtest::audioOps(harness, "stopAllEffects"), 1);
    harness.frames(1);
    EXPECT_EQ(harness.sceneClass(), "MainScreen");
}
