/*
 * Checks what the JSON reader builds from good files and how it refuses bad ones. Good input is
 * loaded from fixtures or inline text and compared value by value; bad input must give null and
 * one log line, counted by a LogCapture that is created before the read. The later tests load the
 * reader with damaged, deeply nested and very large text, and the last one plays a loaded
 * animation to see its events and colours arrive. Results are plain pointers, held by Retained in
 * some tests and otherwise left to the autorelease pool.
 */
#include "SkeletonFixtures.h"

#include "base/AutoreleasePool.h"
#include "skeleton/AnimationState.h"
#include "skeleton/EventData.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Skin.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeletontest;

namespace {

// Reads without an atlas. The reader is a temporary that is gone when this returns, so the data
// must not depend on it.
SkeletonData* readText(const std::string& json)
{
    return SkeletonJson(nullptr).readSkeletonData(json);
}

// Gives null both when the attachment is absent and when it is of another type, so callers that
// need to tell these apart must ask the skin themselves. The slot has to exist: a negative index
// would become a huge std::size_t in the cast. The data must also have a default skin.
const RegionAttachment* defaultRegion(const SkeletonData& data, const std::string& slot, const std::string& name)
{
    return dynamic_cast<const RegionAttachment*>(
        data.getDefaultSkin()->getAttachment(static_cast<std::size_t>(data.findSlotIndex(slot)), name));
}

} // namespace

TEST(SkeletonJson, ReadsBonesSlotsAndRegionAttachmentsInBothSkinForms)
{
    // Both files must give the same result, so one set of expectations serves the two ways of
    // writing skins: an object keyed by skin name and an array of named skins.
    for (const char* file : {"example.json", "example38.json"})
    {
        SkeletonData* data = loadSkeleton(file, "example.atlas");
        ASSERT_NE(data, nullptr) << file;
        ASSERT_EQ(data->getBones().size(), 2u);
        const BoneData& arm = *data->findBone("arm");
        EXPECT_EQ(arm.parentIndex, 0);
        EXPECT_FLOAT_EQ(arm.length, 60);
        EXPECT_FLOAT_EQ(arm.y, 40);
        EXPECT_FLOAT_EQ(arm.rotation, 90);
        ASSERT_EQ(data->getSlots().size(), 2u);
        EXPECT_EQ(data->getSlots()[1].name, "hand");
        EXPECT_EQ(data->getSlots()[1].boneIndex, 1);
        EXPECT_EQ(data->getSlots()[1].attachmentName, "hand");
        ASSERT_NE(data->getDefaultSkin(), nullptr) << file;
        const RegionAttachment* hand = defaultRegion(*data, "hand", "hand");
        ASSERT_NE(hand, nullptr) << file;
        // The key in the skin and the image path differ: the attachment is looked up as hand,
        // while its path is hand-fist. A reader that used only the key would fail here.
        EXPECT_EQ(hand->getPath(), "hand-fist");
        EXPECT_TRUE(hand->hasRegion());
        EXPECT_FLOAT_EQ(hand->getX(), 62);
        EXPECT_FLOAT_EQ(hand->getRotation(), -90);
        EXPECT_FLOAT_EQ(hand->getWidth(), 20);
        ASSERT_EQ(data->getAnimations().size(), 1u);
        EXPECT_FLOAT_EQ(data->findAnimation("wave")->getDuration(), 1.0f);
    }
}

TEST(SkeletonJson, ReadsSlotColoursDarkColourAndBlend)
{
    SkeletonData* data = loadSkeleton("curves.json");
    ASSERT_NE(data, nullptr);
    const SlotData& s = *data->findSlot("s");
    EXPECT_FLOAT_EQ(s.color.r, 1.0f);
    EXPECT_FLOAT_EQ(s.color.g, 0.0f);
    // Colour channels are bytes divided by 255, so a byte of 128 becomes about 0.502 and not
    // exactly one half.
    EXPECT_FLOAT_EQ(s.color.a, 128.0f / 255.0f);
    EXPECT_FALSE(s.hasDarkColor);

    SkeletonData* skipped = loadSkeleton("skipped.json");
    ASSERT_NE(skipped, nullptr);
    const SlotData& face = *skipped->findSlot("face");
    EXPECT_TRUE(face.hasDarkColor);
    EXPECT_FLOAT_EQ(face.darkColor.b, 48.0f / 255.0f);
    EXPECT_EQ(face.blendMode, BlendMode::Additive);
}

TEST(SkeletonJson, LoadScaleMultipliesPositionsSizesAndTranslateKeys)
{
    // The first test pins the unscaled values of this file. At 0.5 the arm's y goes from 40 to 20,
    // its length from 60 to 30, and the hand's x from 62 to 31, while angles and scale factors
    // keep their values.
    SkeletonData* data = loadSkeleton("example.json", "example.atlas", 0.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->findBone("arm")->y, 20);
    EXPECT_FLOAT_EQ(data->findBone("arm")->length, 30);
    EXPECT_FLOAT_EQ(data->findBone("arm")->rotation, 90);
    const RegionAttachment* hand = defaultRegion(*data, "hand", "hand");
    EXPECT_FLOAT_EQ(hand->getX(), 31);
    EXPECT_FLOAT_EQ(hand->getWidth(), 10);
    EXPECT_FLOAT_EQ(hand->getHeight(), 12);
    EXPECT_FLOAT_EQ(hand->getScaleX(), 1);
}

TEST(SkeletonJson, DurationIsTheLatestKeyOfAnyTimeline)
{
    SkeletonData* data = loadSkeleton("curves.json");
    ASSERT_NE(data, nullptr);
    struct Case
    {
        const char* animation;
        float duration;
    };
    // Each expected length is the time of the last key, whichever kind of timeline holds it. A
    // duration of 0 is valid, and such an animation is still found by name.
    const Case cases[] = {
        {"linear", 1.0f},        {"move", 2.0f},        {"tint", 1.0f},  {"late", 1.0f},    {"eventsLast", 2.5f},
        {"drawOrderLast", 3.0f}, {"deformLast", 1.75f}, {"empty", 0.0f}, {"twoTone", 0.0f},
    };
    for (const Case& c : cases)
    {
        const Animation* animation = data->findAnimation(c.animation);
        ASSERT_NE(animation, nullptr) << c.animation;
        EXPECT_FLOAT_EQ(animation->getDuration(), c.duration) << c.animation;
    }
}

TEST(SkeletonJson, KeepsAnimationsInFileOrderAndFindsNamesExactly)
{
    SkeletonData* data = loadSkeleton("curves.json");
    ASSERT_NE(data, nullptr);
    // Order is checked by position, since code may index the list; the lookup by name is a
    // separate path and is case-sensitive.
    EXPECT_EQ(data->getAnimations().front()->getName(), "linear");
    EXPECT_EQ(data->getAnimations()[1]->getName(), "stepped");
    EXPECT_EQ(data->getAnimations().back()->getName(), "empty");
    EXPECT_EQ(data->findAnimation("Linear"), nullptr);
}

TEST(SkeletonJson, ReadsEveryAttachmentTypeAndLogsMissingRegionsOnce)
{
    // Must exist before the load, because the warning is logged during the read. Since it stays
    // alive to the end, the lookups below are also covered by the count of one line.
    LogCapture log;
    SkeletonData* data = loadSkeleton("skipped.json", "example.atlas");
    ASSERT_NE(data, nullptr);
    const Skin& skin = *data->getDefaultSkin();
    const Attachment* face = skin.getAttachment(0, "face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getType(), AttachmentType::Mesh);
    // A mesh is not a kind of region attachment, so code that casts must be ready for null.
    EXPECT_EQ(dynamic_cast<const RegionAttachment*>(face), nullptr);
    EXPECT_EQ(skin.getAttachment(1, "hit")->getType(), AttachmentType::BoundingBox);
    // An attachment whose image is not in the atlas is still created and kept in the skin; only
    // its region is absent. Callers have to check hasRegion before using it.
    EXPECT_FALSE(defaultRegion(*data, "face", "eye")->hasRegion());
    EXPECT_EQ(data->findBone("head")->transformMode, TransformMode::NoScale);
    EXPECT_FLOAT_EQ(data->findAnimation("look")->getDuration(), 0.5f);

    // Two attachments lack a region, yet only one line is expected: the reader collects the misses
    // and reports their number in a single warning.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].priority, log::Priority::Warn);
    for (const char* feature : {"2 attachment(s) not in the atlas", "'face'"})
        EXPECT_NE(line.find(feature), std::string::npos) << feature << " in: " << line;
}

TEST(SkeletonJson, AcceptsVersions35To38AndRejectsOthers)
{
    struct Case
    {
        const char* version;
        bool accepted;
    };
    // The accepted range is bounded on both sides: 3.5 and 3.8 load, while 3.4 and 4.0 do not. The
    // patch number plays no part in these cases, and text that is no version number is refused.
    const Case cases[] = {
        {"3.5.51", true},  {"3.6.53", true},  {"3.7.94", true},  {"3.8.99", true},  {"", true},
        {"3.4.02", false}, {"4.0.64", false}, {"4.2.10", false}, {"2.1.27", false}, {"beta", false},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        // The version is pasted between two raw strings. For 3.8.99 the text is
        // {"skeleton":{"spine":"3.8.99"},"bones":[{"name":"r"}]}, so the version is the only thing
        // that differs between the cases.
        const std::string json = std::string(R"({"skeleton":{"spine":")") + c.version + R"("},"bones":[{"name":"r"}]})";
        SkeletonData* data = readText(json);
        EXPECT_EQ(data != nullptr, c.accepted) << c.version;
        // The log is checked only for refused versions; an accepted one just has to give data.
        if (c.accepted)
            continue;
        ASSERT_EQ(log.lines().size(), 1u) << c.version;
        EXPECT_NE(log.lines()[0].text.find(c.version), std::string::npos) << log.lines()[0].text;
    }
}

TEST(SkeletonJson, MalformedInputLogsOneLineAndGivesNull)
{
    // These two pieces are valid by themselves, so when a case joins them with a bad tail, the
    // tail is what gets it refused.
    const std::string bones = R"("bones":[{"name":"root"},{"name":"arm","parent":"root"}])";
    const std::string slots = R"("slots":[{"name":"s","bone":"arm"}])";
    // Each text breaks a rule of the format: wrong JSON types, duplicate names, names that refer
    // to nothing, unknown words for modes, or broken UTF-8. Some rules are easy to miss. A parent
    // must come before its child, so arm listed ahead of root fails although both exist. Key times
    // may not go backwards, as with 1 then 0. The number 1e999 is valid JSON but overflows a
    // double. The explicit length 5 keeps the bytes after the NUL, which would otherwise end the
    // string at "{}". A second value after the first is refused too.
    const std::string cases[] = {
        "",
        "not json at all",
        "[1, 2, 3]",
        readFixture("example.json").substr(0, 300),
        R"({"bones":{"name":"root"}})",
        R"({"bones":[{"name":7}]})",
        R"({"bones":[{"name":"root"},{"name":"root"}]})",
        R"({"bones":[{"name":"root"},{"name":"arm","parent":"nobody"}]})",
        R"({"bones":[{"name":"arm","parent":"root"},{"name":"root"}]})",
        R"({"bones":[{"name":"root","x":"left"}]})",
        R"({"bones":[{"name":"root","x":1e999}]})",
        R"({"bones":[{"name":"root","transform":"sideways"}]})",
        "{" + bones + R"(,"slots":[{"name":"s"}]})",
        "{" + bones + R"(,"slots":[{"name":"s","bone":"leg"}]})",
        "{" + bones + R"(,"slots":[{"name":"s","bone":"arm","color":"GGHHII"}]})",
        "{" + bones + R"(,"slots":[{"name":"s","bone":"arm","blend":"glow"}]})",
        "{" + bones + "," + slots + R"(,"skins":"default"})",
        "{" + bones + "," + slots + R"(,"skins":{"default":{"t":{"a":{"width":1,"height":1}}}}})",
        "{" + bones + "," + slots + R"(,"skins":{"default":{"s":{"a":[1]}}}})",
        "{" + bones + "," + slots + R"(,"skins":{"default":{"s":{"a":{"width":1}}}}})",
        "{" + bones + "," + slots + R"(,"skins":{"default":{"s":{"a":{"type":"sprite"}}}}})",
        "{" + bones + "," + slots + R"(,"skins":[{"attachments":{}}]})",
        "{" + bones + "," + slots + R"(,"skins":[{"name":"default"},{"name":"default"}]})",
        "{" + bones + R"(,"animations":[]})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"leg":{"rotate":[]}}}}})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"arm":{"rotate":{"time":0}}}}}})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"arm":{"rotate":[{"time":"soon"}]}}}}})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"arm":{"rotate":[{"time":1},{"time":0}]}}}}})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"arm":{"rotate":[{"curve":[0.1,0.2]}]}}}}})",
        "{" + bones + R"(,"animations":{"a":{"bones":{"arm":{"rotate":[{"curve":"wobbly"}]}}}}})",
        "{" + bones + "," + slots + R"(,"animations":{"a":{"slots":{"s":{"color":[{"color":5}]}}}}})",
        "{" + bones + "," + slots + R"(,"animations":{"a":{"slots":{"s":{"attachment":[{"name":3}]}}}}})",
        "{" + bones + R"(,"animations":{"a":{"events":[{"time":[]}]}}})",
        std::string("{}\0{}", 5),
        // A NUL inside the text's second eight bytes, after a value that parses.
        std::string(R"({"bones":[]})") + std::string(1, '\0') + "                ",
        "{} {}",
        R"({"bones":[{"name":"r)" + std::string("\xff\xfe") + R"("}]})",
        // A lead byte as the very last byte of the file: its sequence would run past the text.
        R"({"bones":[{"name":"r)" + std::string("\xf0"),
        R"({"bones":[{"name":"root"}],"x":")" + std::string("\xe2"),
        R"({"bones":[{"name":"root","skin":"yes"}]})",
        "{" + bones + R"(,"events":{"e":{"int":"one"}}})",
        "{" + bones + R"(,"events":[]})",
        "{" + bones + R"(,"animations":{"a":{"events":[{"name":"nobody"}]}}})",
        "{" + bones + R"(,"events":{"e":{}},"animations":{"a":{"events":[{"name":"e","string":4}]}}})",
        "{" + bones + "," + slots + R"(,"path":[{"name":"p","bones":["arm"],"target":"nowhere"}]})",
        "{" + bones + "," + slots + R"(,"path":[{"name":"p","bones":["arm"],"target":"s","rotateMode":"spin"}]})",
        "{" + bones + "," + slots + R"(,"path":[{"name":"p","bones":[],"target":"s"}]})",
        "{" + bones + R"(,"animations":{"a":{"path":{"p":{"position":[{"position":1}]}}}}})",
        "{" + bones + "," + slots +
            R"(,"path":[{"name":"p","bones":["arm"],"target":"s"}],"animations":{"a":{"path":{"p":{"mix":[{"rotateMix":"all"}]}}}}})",
    };
    for (const std::string& json : cases)
    {
        // A new capture for each text makes the count belong to that text alone.
        LogCapture log;
        EXPECT_EQ(readText(json), nullptr) << json;
        // The assertion also guards the index below: with no line recorded, lines()[0] would be
        // out of range. It ends the whole test at the first wrong count, so later texts are then
        // not run.
        ASSERT_EQ(log.lines().size(), 1u) << json;
        EXPECT_EQ(log.lines()[0].priority, log::Priority::Error) << json;
    }
}

TEST(SkeletonJson, ReadsNamesOutsideAscii)
{
    // The names take several bytes per character in UTF-8, and the second bone refers to the first
    // by such a name, so both the parent lookup and the index must compare them whole.
    Retained<SkeletonData> data(readText(R"({"bones":[{"name":"rücken"},{"name":"尾","parent":"rücken"}]})"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->findBoneIndex("尾"), 1);
}

TEST(SkeletonJson, MissingFileLogsOneLineAndGivesNull)
{
    LogCapture log;
    // The line has to name the file, since null alone does not tell the caller which path failed.
    EXPECT_EQ(SkeletonJson(nullptr).readSkeletonDataFile(fixturePath("nothing.json")), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("nothing.json"), std::string::npos);
}

// Damaged text may still be valid, so the result itself is not checked. What must hold is that
// each read returns and logs at most one line.
TEST(SkeletonJson, SurvivesEveryTruncationAndManyByteFlipsOfARealFile)
{
    // Held for the whole test because the pool is cleared after each file while the reader goes on
    // using this atlas.
    Retained<Atlas> atlas(loadAtlas("example.atlas"));
    const SkeletonJson reader(atlas.get());
    LogCapture log;
    for (const char* file : {"example.json", "curves.json", "skipped.json", "features.json"})
    {
        const std::string text = readFixture(file);
        // Cuts are taken at lengths 0, 3, 6 and so on, which lands inside words, numbers and
        // strings alike.
        for (std::size_t length = 0; length <= text.size(); length += 3)
        {
            reader.readSkeletonData(text.substr(0, length));
            EXPECT_LE(log.lines().size(), 1u) << file << " cut at " << length;
            log.clear();
        }
        // Every second byte is replaced in turn by five characters that mean something in JSON:
        // they can end a string, turn a value into a number, close an object or start an exponent.
        // A file of 1000 bytes gives 500 positions and 2500 reads.
        for (std::size_t at = 0; at < text.size(); at += 2)
        {
            for (const char replacement : {'"', '0', '-', '}', 'e'})
            {
                std::string mutated = text;
                mutated[at] = replacement;
                reader.readSkeletonData(mutated);
                EXPECT_LE(log.lines().size(), 1u) << file << " changed at " << at;
                // Without this the lines of earlier reads would add up and break the limit of one.
                log.clear();
            }
        }
        // The reads that succeed leave their data in the pool. Clearing once per file keeps memory
        // bounded without paying for it on each read.
        AutoreleasePool::getInstance().clear();
    }
}

TEST(SkeletonJson, RefusesNestingDeeperThanAnExportNeedsWithOneLine)
{
    // An unknown key may hold anything, so depth alone decides; brackets inside strings do not count.
    const auto nested = [](int depth) {
        // The outer object is itself one level, so only depth - 1 arrays are added: for 64 there
        // are 63 opening brackets. The note comes after them, when the depth is back at 1.
        return R"({"bones":[{"name":"root"}],"extra":)" + std::string(static_cast<std::size_t>(depth - 1), '[') +
               std::string(static_cast<std::size_t>(depth - 1), ']') + R"(,"note":"[[[[[[[[[[[[[[[["})";
    };
    struct Case
    {
        int depth;
        bool loads;
    };
    // 64 is the deepest text that loads and 65 the first refused, so the pair pins the limit
    // exactly. 50000 levels would strain the stack of a reader that recursed before checking.
    for (const Case c : {Case{64, true}, Case{65, false}, Case{50000, false}})
    {
        LogCapture log;
        SkeletonData* data = readText(nested(c.depth));
        EXPECT_EQ(data != nullptr, c.loads) << c.depth;
        if (!c.loads)
        {
            ASSERT_EQ(log.lines().size(), 1u) << c.depth;
            EXPECT_NE(log.lines()[0].text.find("nested deeper than 64"), std::string::npos);
        }
    }
}

TEST(SkeletonJson, FindsEveryNameOfALargeFileThroughItsIndex)
{
    constexpr int kBones = 40000;
    // The first bone is written apart from the loop because 0 / 2 is 0, which would make it its
    // own parent.
    std::string json = R"({"bones":[{"name":"b0"})";
    // As i / 2 is less than i, each parent is already listed when its child is read. The tree also
    // stays shallow: b39999 reaches b0 through 16 parents, where a plain chain would need 39999.
    for (int i = 1; i < kBones; ++i)
        json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i / 2) + R"("})";
    json += R"(],"slots":[{"name":"s","bone":"b39999"}],"skins":{"default":{},"extra":{}},)"
            R"("animations":{"walk":{},"idle":{}}})";
    Retained<SkeletonData> data(readText(json));
    ASSERT_NE(data.get(), nullptr);
    // Takes both ends, the bone next to the first and one in the middle.
    for (int i : {0, 1, 20000, kBones - 1})
        EXPECT_EQ(data->findBoneIndex("b" + std::to_string(i)), i);
    // Follows from the halving above: 39999 / 2 is 19999 in integer division.
    EXPECT_EQ(data->findBone("b39999")->parentIndex, 19999);
    EXPECT_EQ(data->findSlotIndex("s"), 0);
    EXPECT_EQ(data->findSkin("extra"), data->getSkins()[1].get());
    EXPECT_EQ(data->findAnimation("idle"), data->getAnimations()[1].get());
    // One past the last name: a miss gives -1 for an index and null for a pointer.
    EXPECT_EQ(data->findBoneIndex("b40000"), -1);
    EXPECT_EQ(data->findAnimation("Idle"), nullptr);
}

TEST(SkeletonJson, ReadsEventsPathsSkinListsAndTwoColourKeys)
{
    // Declared ahead of the skeleton and the state, which are built on this data, so it is
    // released after both are destroyed.
    Retained<SkeletonData> data(SkeletonJson(nullptr).readSkeletonDataFile(fixturePath("features.json")));
    ASSERT_TRUE(data);
    ASSERT_NE(data->findEvent("step"), nullptr);
    EXPECT_EQ(data->findEvent("step")->audioPath, "step.ogg");
    EXPECT_FLOAT_EQ(data->findEvent("step")->volume, 0.5f);
    ASSERT_EQ(data->getPathConstraints().size(), 1u);
    EXPECT_EQ(data->getPathConstraints()[0].rotateMode, RotateMode::ChainScale);
    // A skin lists its constraints by name in the file, but they are stored as indices; the name
    // resolves to constraint 0.
    EXPECT_EQ(data->findSkin("fancy")->getRequired(Skin::Required::Ik), std::vector<int>{0});

    Skeleton skeleton(data.get());
    AnimationState state(data.get());
    std::vector<AnimationEvent> fired;
    // The listener is called for other kinds of event as well, so the pointer is read only for
    // EventType::Event. The event is copied, and the checks below do not depend on how long the
    // pointer stays valid.
    state.addListener([&](TrackEntry&, EventType type, const AnimationEvent* event) {
        if (type == EventType::Event)
            fired.push_back(*event);
    });
    // The listener is already in place, so nothing is missed. The state is then moved forward one
    // second before being applied to the skeleton.
    state.setAnimation(0, "walk", false);
    state.update(1.0f);
    state.apply(skeleton);
    ASSERT_EQ(fired.size(), 1u);
    // The event's own definition has volume 0.5, as checked above; the key's 0.25 takes its place
    // for this firing.
    EXPECT_FLOAT_EQ(fired[0].volume, 0.25f);
    EXPECT_EQ(fired[0].intValue, 1);
    // The dark colour is read from the slot and not from the data, so this shows that the
    // two-colour key was applied.
    EXPECT_FLOAT_EQ(skeleton.findSlot("s")->getDarkColor().g, 1.0f);
    EXPECT_FLOAT_EQ(skeleton.findSlot("s")->getColor().a, 128.0f / 255.0f);
}
