/*
 * Checks that skeleton data is parsed once per atlas name and then shared between nodes, and that
 * the settings keys kept beside the in-memory table agree with it. Each test builds nodes through
 * a Stage and judges the outcome by comparing data pointers, by the log line written on a cache
 * hit and by the recorded setting writes. Records are cleared just before the step under test, so
 * the counts cover that step alone. Launching resets the stored state, so tests about leftover
 * settings write them before the launch.
 */
#include "toolkit/SkeletonDataCache.h"
#include "ToolkitFixtures.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using game::SkeletonDataCache;
using testsupport::HarnessOptions;
using toolkittest::Stage;

namespace {

const std::string kPetAtlas = "Doll_Character.atlas";
// Logged on a cache hit, with the atlas name in front. Checks that expect no hit look for the text
// without the name.
const std::string kCacheLine = "Doll_Character.atlas Created From Cache Animations ";

// Keeps the Stage constructor from launching, so a test can first store settings as an earlier run
// would have left them and then call launch() itself.
HarnessOptions preparedBeforeLaunch()
{
    HarnessOptions options;
    options.launch = false;
    return options;
}

// Keys come back in the order they were written, repeats included, so a comparison with a list
// also checks the write order.
std::vector<std::string> settingKeys(const testsupport::Harness& harness)
{
    std::vector<std::string> keys;
    for (const nlohmann::json& event : harness.events("setting"))
        keys.push_back(event.value("key", ""));
    return keys;
}

int countKeysStartingWith(const testsupport::Harness& harness, const std::string& prefix)
{
    int count = 0;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // not a search through the whole key.
    for (const std::string& key : settingKeys(harness))
        count += key.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The stored state after one atlas enters an empty table. It gets index 1 and the next index
// becomes 2. The name sits under key 999 + 1 = 1000, and SpineResetData is one past the last name
// key, 1001.
void expectRegisteredFirst(const testsupport::Harness& harness, const std::string& atlas)
{
    EXPECT_TRUE(harness.getBool("SpineDataFlag_" + atlas));
    EXPECT_EQ(harness.getInt("SpineDataIndexNumber_" + atlas), 1);
    EXPECT_EQ(harness.getInt("SpineIndex"), 2);
    EXPECT_EQ(harness.getString("1000"), atlas);
    EXPECT_EQ(harness.getInt("SpineResetData"), 1001);
}

} // namespace

TEST(SkeletonDataCache, TwoPetBuildsInOneRunParseTheSkeletonOnce)
{
    Stage stage;
    stage.harness.clearRecords();
    game::SkeletonAnimation* first = stage.addPet();
    ASSERT_NE(first->getSkeletonData(), nullptr);
    EXPECT_EQ(stage.harness.logged("Created From Cache Animations"), 0);
    // The first load writes its five keys, each followed by a flush.
    EXPECT_EQ(settingKeys(stage.harness),
              std::vector<std::string>({"SpineDataFlag_" + kPetAtlas, "SpineDataIndexNumber_" + kPetAtlas, "SpineIndex",
                                        "1000", "SpineResetData"}));
    EXPECT_EQ(stage.harness.events("flush").size(), 5u);
    expectRegisteredFirst(stage.harness, kPetAtlas);

    stage.harness.clearRecords();
    game::SkeletonAnimation* second = stage.addPet();
    // The same pointer means the same parsed data, not merely an equal copy. A hit also writes no
    // settings, as the empty key list below shows.
    EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(stage.harness.logged(kCacheLine), 1);
    EXPECT_TRUE(settingKeys(stage.harness).empty());
    EXPECT_EQ(SkeletonDataCache::getInstance().getCachedCount(), 1);
}

// A node made by the engine class directly, without the game's subclass, must still receive the
// shared data.
TEST(SkeletonDataCache, TheEnginesOwnLoaderGoesThroughTheCache)
{
    Stage stage;
    game::SkeletonAnimation* pet = stage.addPet();
    engine::SkeletonAnimation* plain = engine::SkeletonAnimation::createWithJsonFile("Doll_Character.json", kPetAtlas);
    EXPECT_EQ(plain->getSkeletonData(), pet->getSkeletonData());
    EXPECT_EQ(stage.harness.logged(kCacheLine), 1);
}

TEST(SkeletonDataCache, ARelaunchParsesAgain)
{
    Stage stage;
    stage.addPet();
    stage.relaunch();
    EXPECT_FALSE(stage.harness.getBool("SpineDataFlag_" + kPetAtlas));
    EXPECT_EQ(SkeletonDataCache::getInstance().getCachedCount(), 0);

    stage.harness.clearRecords();
    game::SkeletonAnimation* pet = stage.addPet();
    // Comparing pointers with the data from before the relaunch would prove little, since a new
    // allocation can reuse an old address. The absent cache line and the new registration show the
    // parse instead.
    EXPECT_NE(pet->findBone("bone26"), nullptr);
    EXPECT_EQ(stage.harness.logged("Created From Cache Animations"), 0);
    expectRegisteredFirst(stage.harness, kPetAtlas);
}

TEST(SkeletonDataCache, DestroyingTheFirstNodeOfAnAtlasLeavesLaterOnesIntact)
{
    Stage stage;
    game::SkeletonAnimation* first = stage.addPet();
    game::SkeletonAnimation* second = stage.addPet();
    // The node whose build caused the parse goes away here, and first must not be used afterwards.
    // The shared data has to outlive it.
    first->removeFromParent();
    stage.harness.frames(2);

    second->setAnimation(0, "Dance1", true);
    // A root bone that has moved to about 20 shows that the timelines in the shared data still
    // work, not just that the pointer is kept.
    stage.harness.seconds(0.375);
    EXPECT_NEAR(second->findBone("root")->getY(), 20.0f, 0.5f);
    game::SkeletonAnimation* third = stage.addPet();
    EXPECT_EQ(third->getSkeletonData(), second->getSkeletonData());
    EXPECT_NE(third->findSlot("L_Eye"), nullptr);
}

// The cache goes by atlas and ignores the scale, so the first load decides for all later ones.
// Data read at 0.5 would put the arm at 50, but the second node also sees 100.
TEST(SkeletonDataCache, ALaterLoadWithAnotherScaleGetsTheFirstScalesData)
{
    Stage stage;
    game::SkeletonAnimation* full = stage.addRig();
    game::SkeletonAnimation* half = stage.addSkeleton("Rig", 0.5f);
    EXPECT_EQ(half->getSkeletonData(), full->getSkeletonData());
    EXPECT_FLOAT_EQ(half->findBone("arm")->getWorldX(), 100.0f);
}

// A failed load still returns a node, with null data and no bones. Nothing is registered for it,
// so no later load can hit a broken entry.
TEST(SkeletonDataCache, UnreadableFilesAreNotCached)
{
    Stage stage;
    stage.harness.clearRecords();
    game::SkeletonAnimation* node = stage.addSkeleton("Missing");
    EXPECT_EQ(node->getSkeletonData(), nullptr);
    EXPECT_TRUE(node->getSkeleton().getBones().empty());
    EXPECT_TRUE(settingKeys(stage.harness).empty());
    EXPECT_FALSE(stage.harness.getBool("SpineDataFlag_Missing.atlas"));
}

// A process killed between the flag's flush and the registration's leaves a flag that no launch clears.
TEST(SkeletonDataCache, AStaleStoredFlagParsesAndRegistersAgain)
{
    // storedIndex is the leftover index for the pet's atlas. With anotherAtlasFirst the rig is
    // loaded before the pet and takes index 1, so the pet's leftover index then points at the
    // rig's entry.
    struct Case
    {
        const char* what;
        int storedIndex;
        bool anotherAtlasFirst;
    };
    const Case cases[] = {
        {"empty entry", 1, false},          {"index 0", 0, false},
        {"negative index", -1, false},      {"index past the table", 5000, false},
        {"another atlas's entry", 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Stage stage(preparedBeforeLaunch());
        stage.harness.setBool("SpineDataFlag_" + kPetAtlas, true);
        stage.harness.setInt("SpineDataIndexNumber_" + kPetAtlas, c.storedIndex);
        stage.launch();
        // Precondition of the case: the launch must have left the flag standing. The reset finds
        // flags through the stored atlas names, and no name was stored for this one.
        ASSERT_TRUE(stage.harness.getBool("SpineDataFlag_" + kPetAtlas));

        engine::SkeletonData* other = c.anotherAtlasFirst ? stage.addRig()->getSkeletonData() : nullptr;
        stage.harness.clearRecords();
        game::SkeletonAnimation* pet = stage.addPet();
        ASSERT_NE(pet->getSkeletonData(), nullptr);
        // When no other atlas was loaded, other is null and this repeats the check above.
        // Otherwise it makes sure the pet was not handed the rig's data.
        EXPECT_NE(pet->getSkeletonData(), other);
        EXPECT_NE(pet->findBone("bone26"), nullptr);
        EXPECT_EQ(stage.harness.logged("Created From Cache Animations"), 0);
        // With the rig at index 1 the pet gets 2, so its name goes under 999 + 2 = 1001 and
        // SpineResetData becomes 1002.
        const int index = c.anotherAtlasFirst ? 2 : 1;
        EXPECT_EQ(stage.harness.getInt("SpineDataIndexNumber_" + kPetAtlas), index);
        EXPECT_EQ(stage.harness.getString(std::to_string(999 + index)), kPetAtlas);
        EXPECT_EQ(stage.harness.getInt("SpineResetData"), 1000 + index);

        // Registered again, the next build shares it.
        EXPECT_EQ(stage.addPet()->getSkeletonData(), pet->getSkeletonData());
        EXPECT_EQ(stage.harness.logged(kCacheLine), 1);
    }
}

// The stored end of the name keys is INT_MAX, yet the reset may cover only the table's 200 keys,
// 1000 to 1199. Names are placed on the first key, on the last one and on 1200, just past the end.
TEST(SkeletonDataCache, TheLaunchResetStopsAtTheTablesSize)
{
    Stage stage(preparedBeforeLaunch());
    stage.harness.setInt("SpineResetData", INT_MAX);
    stage.harness.setString("1000", "First.atlas");
    stage.harness.setBool("SpineDataFlag_First.atlas", true);
    stage.harness.setString("1199", "Last.atlas");
    stage.harness.setBool("SpineDataFlag_Last.atlas", true);
    stage.harness.setString("1200", kPetAtlas);
    stage.harness.setBool("SpineDataFlag_" + kPetAtlas, true);
    stage.harness.setInt("SpineDataIndexNumber_" + kPetAtlas, 1);
    stage.harness.clearRecords();
    stage.launch();

    // One flag write per table position, including those with no stored name, so the count gives
    // the length of the loop.
    EXPECT_EQ(countKeysStartingWith(stage.harness, "SpineDataFlag_"), SkeletonDataCache::kTableSize);
    EXPECT_FALSE(stage.harness.getBool("SpineDataFlag_First.atlas"));
    EXPECT_FALSE(stage.harness.getBool("SpineDataFlag_Last.atlas"));
    EXPECT_EQ(stage.harness.getInt("SpineResetData"), 1000);
    EXPECT_EQ(stage.harness.getInt("SpineIndex"), 1);
    // Past the bound the flag stays, and the cache sees through it.
    EXPECT_TRUE(stage.harness.getBool("SpineDataFlag_" + kPetAtlas));
    // The surviving flag points at index 1, which is empty after the reset, so the pet is parsed
    // and registered there.
    game::SkeletonAnimation* pet = stage.addPet();
    EXPECT_NE(pet->findBone("bone26"), nullptr);
    EXPECT_EQ(stage.harness.getString("1000"), kPetAtlas);
}

TEST(SkeletonDataCache, WithTheTableFullANodeOwnsDataReadForItAlone)
{
    Stage stage;
    // Indices start at 1, so a table of size 200 holds 199 atlases. Afterwards SpineIndex is 200
    // and SpineResetData is 1000 + 199 = 1199.
    for (int i = 1; i < SkeletonDataCache::kTableSize; ++i)
    {
        const std::string name = "Tiny" + std::to_string(i);
        stage.rig.writeTinySkeleton(name);
        ASSERT_NE(SkeletonDataCache::getInstance().load(name + ".json", name + ".atlas", 1.0f), nullptr) << name;
    }
    ASSERT_EQ(SkeletonDataCache::getInstance().getCachedCount(), 199);
    EXPECT_EQ(stage.harness.getInt("SpineIndex"), 200);
    EXPECT_EQ(stage.harness.getInt("SpineResetData"), 1199);

    stage.harness.clearRecords();
    game::SkeletonAnimation* first = stage.addRig();
    game::SkeletonAnimation* second = stage.addRig();
    ASSERT_NE(first->getSkeletonData(), nullptr);
    // With no room to register, each node parses its own copy, and neither the settings nor the
    // cached count change.
    EXPECT_NE(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_NE(second->findBone("arm"), nullptr);
    EXPECT_TRUE(settingKeys(stage.harness).empty());
    EXPECT_FALSE(stage.harness.getBool("SpineDataFlag_Rig.atlas"));
    EXPECT_EQ(SkeletonDataCache::getInstance().getCachedCount(), 199);
    // The node alone holds its data: one reference fewer than a node of a cached atlas has.
    game::SkeletonAnimation* cached = stage.addSkeleton("Tiny1");
    stage.harness.frames(1);
    EXPECT_EQ(second->getSkeletonData()->getReferenceCount() + 1, cached->getSkeletonData()->getReferenceCount());
}
