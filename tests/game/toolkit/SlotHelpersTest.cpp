/*
 * Checks the free functions that work on a skeleton node: hiding and showing slots, looking up
 * animation lengths, asking what track 0 plays, picking a tap animation and logging names. Hiding
 * works through the slot's alpha, so most slot tests compare the set of slots whose alpha is 0.
 * Names are matched in exact case, except in the search for tap animations. Null nodes and unknown
 * names are accepted and yield a neutral result.
 */
#include "toolkit/SlotHelpers.h"
#include "ToolkitFixtures.h"
#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "toolkit/ToolkitTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

using toolkittest::Stage;

namespace {

// Only an alpha of exactly 0 counts as hidden; a faint slot would not be listed. The set makes the
// order of the slots irrelevant.
std::set<std::string> hiddenSlots(const engine::SkeletonAnimation* node)
{
    std::set<std::string> hidden;
    for (const auto& slot : node->getSkeleton().getSlots())
    {
        if (slot->getColor().a == 0.0f)
            hidden.insert(slot->getData().name);
    }
    return hidden;
}

} // namespace

TEST(SlotHelpers, HideAndShowByExactNameAlsoOnTheOverlay)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    game::SkeletonAnimation* overlay = game::SkeletonAnimation::createWithJsonFile("Rig.json", "Rig.atlas");
    // The helpers find the overlay by this tag among the rig's children, so one call changes both
    // skeletons.
    rig->addChild(overlay, 0, game::TAG_SKELETON_OVERLAY);
    // Three different channel values reveal a helper that overwrites the whole colour. They are
    // exact in binary, so EXPECT_EQ is enough below.
    rig->findSlot("Flat")->setColor(engine::Color4F(0.5f, 0.25f, 0.75f, 1.0f));

    game::HideSlot(rig, "Flat");
    EXPECT_EQ(hiddenSlots(rig), std::set<std::string>({"Flat"}));
    EXPECT_EQ(hiddenSlots(overlay), std::set<std::string>({"Flat"}));
    const engine::Color4F kept = rig->findSlot("Flat")->getColor();
    EXPECT_EQ(kept.r, 0.5f);
    EXPECT_EQ(kept.g, 0.25f);
    EXPECT_EQ(kept.b, 0.75f);

    game::ShowSlot(rig, "Flat");
    EXPECT_TRUE(hiddenSlots(rig).empty());
    EXPECT_TRUE(hiddenSlots(overlay).empty());
    // Showing sets the alpha to 1.
    EXPECT_EQ(rig->findSlot("Flat")->getColor().a, 1.0f);
}

TEST(SlotHelpers, MissingSlotsAndNullSkeletonsChangeNothing)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    // Differs from the real slot Flat only in case, so it has to miss.
    game::HideSlot(rig, "flat");
    game::HideSlot(rig, "No_Such_Slot");
    game::HideSlot(nullptr, "Flat");
    game::ShowSlot(nullptr, "Flat");
    game::HideSlotSubStr(nullptr, "Hat");
    game::ShowSlotSubStr(nullptr, "Hat");
    EXPECT_TRUE(hiddenSlots(rig).empty());
    EXPECT_EQ(game::GetAnimationDuration(nullptr, "Move"), 0.0f);
}

TEST(SlotHelpers, FragmentsMatchAnywhereInTheNameInTheSameCase)
{
    struct Case
    {
        const char* fragment;
        std::set<std::string> hidden;
    };
    const Case cases[] = {
        {"Hat", {"HatRed", "Hat_Green"}}, {"hat", {"hat_blue"}},    {"HAT", {"xHATx"}},
        {"_", {"hat_blue", "Hat_Green"}}, {"Green", {"Hat_Green"}}, {"Purple", {}},
    };
    Stage stage;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fragment);
        // A fresh rig for each case, so slots left hidden by a failed case cannot spoil the next
        // one.
        game::SkeletonAnimation* rig = stage.addRig();
        game::HideSlotSubStr(rig, c.fragment);
        EXPECT_EQ(hiddenSlots(rig), c.hidden);
        game::ShowSlotSubStr(rig, c.fragment);
        EXPECT_TRUE(hiddenSlots(rig).empty());
    }
}

// An unknown name gives 0, as does the right name in the wrong case, so a misspelt name shows up
// as a zero length and not as an error.
TEST(SlotHelpers, TheDurationOfAnAnimationOfExactlyThatName)
{
    struct Case
    {
        const char* name;
        float seconds;
    };
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    for (const Case& c : {Case{"Eat", 1.5f}, Case{"Burp", 1.2f}, Case{"eat", 0.0f}, Case{"EAT", 0.0f},
                          Case{"No_Such", 0.0f}, Case{"", 0.0f}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(game::GetAnimationDuration(pet, c.name), c.seconds);
    }
}

TEST(SlotHelpers, RunningAnimationQueriesReadTrackZero)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    EXPECT_FALSE(game::getRunningAnimation(rig));
    EXPECT_FALSE(game::CompareRunningAnimation(rig, "Wave"));
    // An animation on track 1 alone does not count as running.
    rig->setAnimation(1, "Wave", true);
    EXPECT_FALSE(game::getRunningAnimation(rig));
    rig->setAnimation(0, "Wave", false);
    EXPECT_TRUE(game::getRunningAnimation(rig));
    EXPECT_TRUE(game::CompareRunningAnimation(rig, "Wave"));
    EXPECT_FALSE(game::CompareRunningAnimation(rig, "wave"));
    // A finished animation that does not loop leaves the track.
    stage.harness.seconds(1.0);
    EXPECT_FALSE(game::getRunningAnimation(rig));
}

TEST(SlotHelpers, ARandomTapAnimationAmongThoseNamedSoInAnyCase)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i)
    {
        const std::string name = game::GetRandomTapAnimation(rig);
        picked.insert(name);
        // The helper stores the picked index in the node's user data as a plain number in a
        // pointer, so it must not be dereferenced, and whatever the node kept there is
        // overwritten.
        const auto index = reinterpret_cast<std::uintptr_t>(rig->getUserData());
        EXPECT_EQ(name, index == 0 ? "Tap_One" : "bigTAP");
    }
    // If both names are equally likely, 40 draws miss one of them with a chance of 2 in 2^40.
    EXPECT_EQ(picked, std::set<std::string>({"Tap_One", "bigTAP"}));
    // The same answer comes back for a node without data and for a pet that has no tap animation.
    EXPECT_EQ(game::GetRandomTapAnimation(stage.addSkeleton("Missing")), "NOTFOUND");
    EXPECT_EQ(game::GetRandomTapAnimation(stage.addPet()), "NOTFOUND");
}

TEST(SlotHelpers, ThePrintHelpersLogEachNameInDataOrder)
{
    Stage stage;
    game::SkeletonAnimation* rig = stage.addRig();
    // The comparison below is with the complete log, so lines from building the rig must go first.
    stage.harness.clearRecords();
    game::PrintAllAnimation(rig);
    game::PrintAllSlots(rig);
    game::PrintAllBones(rig);
    std::vector<std::string> lines;
    for (const auto& line : stage.harness.logs())
        lines.push_back(line.text);
    std::vector<std::string> expected;
    for (const auto& animation : rig->getSkeletonData()->getAnimations())
        expected.push_back(animation->getName());
    // Guards against an empty animation list passing unnoticed. In all 6 animations, 7 slots and 4
    // bones make 17 lines.
    EXPECT_EQ(expected.size(), 6u);
    for (const char* name :
         {"Eye", "Flat", "Empty", "HatRed", "hat_blue", "Hat_Green", "xHATx", "root", "arm", "hand", "turned"})
        expected.push_back(name);
    EXPECT_EQ(lines, expected);
}
