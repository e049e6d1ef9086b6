// Reading the manifest: patterns, derived values, and the mistakes it refuses.

#include "tools/assets/AssetTestFiles.h"

#include "Manifest.h"
#include "NamePattern.h"
#include "SetupPose.h"

#include <gtest/gtest.h>

#include <map>

using namespace assettest;

namespace {

// A key may hold a subfolder, as in "skeletons/Pet.json"; skeleton files are told from ordinary
// manifest files by that folder.
struct Folder
{
    std::map<std::string, std::string> files; // relative path -> text
};

// The temporary folder object ends with this function, so the tests can look only at what the
// manifest keeps in memory after loading.
bool loadFolder(const Folder& folder, assetgen::Manifest& manifest)
{
    TempFolder dir;
    for (const auto& [path, text] : folder.files)
        writeText(dir.path() / path, text);
    return manifest.load(dir.path());
}

// Supplies a valid motion and animation, so that a case built with it can go wrong only in its
// name, bones or slots. The last brace closes the object that skeleton() opens.
const char* kSkeletonTail = R"("motions": {"m": {"bones": {"root": {"rotate": 5}}}},
                               "animations": [{"name": "Idle", "duration": 1, "motion": "m"}]})";

// The bones and slots are pasted in as raw JSON arrays and the name without escaping, so the
// caller must pass text that is valid at that spot.
std::string skeleton(const std::string& name, const std::string& bones, const std::string& slots)
{
    return R"({"name": ")" + name + R"(", "bones": )" + bones + R"(, "slots": )" + slots + ", " + kSkeletonTail;
}

} // namespace

TEST(NamePattern, ExpandsEveryHoleWithTheFirstVaryingSlowest)
{
    const assetgen::NamePattern pattern("KItchen_view_%d_%d.png", {{1, 2}, {7, 8}});
    EXPECT_EQ(pattern.expand(), (std::vector<std::string>{"KItchen_view_1_7.png", "KItchen_view_1_8.png",
                                                          "KItchen_view_2_7.png", "KItchen_view_2_8.png"}));
    // Numbers are not padded: the three zeros belong to the fixed text, so 9 gives "0009" and 10
    // gives "00010", one character longer.
    EXPECT_EQ(assetgen::NamePattern("Shape Layer 1 Comp 1_000%d.png", {{9, 10}}).expand(),
              (std::vector<std::string>{"Shape Layer 1 Comp 1_0009.png", "Shape Layer 1 Comp 1_00010.png"}));
}

TEST(NamePattern, IsInvalidWhenHolesAndRangesDisagree)
{
    // Three ways to disagree: a hole without a range, two ranges for one hole, and a range that
    // runs downwards.
    EXPECT_FALSE(assetgen::NamePattern("a_%d.png", {}).isValid());
    EXPECT_FALSE(assetgen::NamePattern("a_%d.png", {{1, 2}, {1, 2}}).isValid());
    EXPECT_FALSE(assetgen::NamePattern("a_%d.png", {{3, 1}}).isValid());
    // Equal bounds are still a range, holding one value.
    EXPECT_TRUE(assetgen::NamePattern("a_%d.png", {{0, 0}}).expand() == std::vector<std::string>{"a_0.png"});
}

TEST(Manifest, ExpandsPatternsAndDerivesColours)
{
    assetgen::Manifest manifest;
    ASSERT_TRUE(loadFolder({{{"a.json", R"({"images": [
        {"pattern": "Water%d.png", "ranges": [[2, 4]], "size": [10, 20], "kind": "shape", "shape": "circle"},
        {"name": "bg.png", "size": [4, 4], "kind": "background", "color": "#102030"}]})"}}},
                           manifest))
        << manifest.error();
    // The range 2 to 4 includes both ends and gives three images; with the background that makes
    // four, in the order they are listed, so "bg.png" has index 3.
    ASSERT_EQ(manifest.images().size(), 4u);
    EXPECT_EQ(manifest.images()[0].name, "Water2.png");
    EXPECT_EQ(manifest.images()[2].name, "Water4.png");
    EXPECT_EQ(manifest.images()[0].kind, assetgen::ImageKind::Circle);
    EXPECT_EQ(manifest.images()[3].kind, assetgen::ImageKind::Background);
    // The middle pair of hex digits in "#102030" is green.
    EXPECT_EQ(manifest.images()[3].colour.g, 0x20);
    // Colours left out come from the name: the same for the same name, different for different ones.
    const assetgen::Rgb a = manifest.images()[0].colour, b = manifest.images()[1].colour;
    // Compares whole colours, since two different names may still share one or two channels.
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
}

TEST(Manifest, RefusesMistakesWithAMessageNamingThem)
{
    // The message is only a fragment; the full error may also say which file and entry it is
    // about.
    struct Case
    {
        Folder folder;
        const char* message;
    };
    // A valid parent and child, for the cases where the mistake lies in the skeleton's name or its
    // slots.
    const std::string goodBones = R"([{"name": "root"}, {"name": "arm", "parent": "root", "at": [1, 2]}])";
    // Most cases carry a single mistake in otherwise acceptable input, so the expected message
    // cannot be hidden by another one. The "x.png" case spreads over two files and two sections:
    // an output name must be unique in the whole manifest, not just in its own list. The last two
    // skeletons are written out in full because the shared tail would bring in a valid motion and
    // animation.
    const Case cases[] = {
        {{{{"a.json", "{not json"}}}, "a.json: not valid JSON"},
        {{{{"a.json", R"({"image": []})"}}}, "a.json: unknown key \"image\""},
        {{{{"a.json", R"({"images": [{"name": "x.png", "size": [4, 4], "colour": "#FFFFFF"}]})"}}},
         "images[0]: unknown key \"colour\""},
        {{{{"a.json", R"({"images": [{"name": "x.png", "size": [4, 0]}]})"}}}, "\"size\" must be two whole numbers"},
        {{{{"a.json", R"({"images": [{"name": "x.png", "size": [4, 4]}]})"},
           {"b.json", R"({"sounds": [{"name": "x.png", "seconds": 1}]})"}}},
         "\"x.png\" is listed twice"},
        {{{{"a.json", R"({"images": [{"name": "dir/x.png", "size": [4, 4]}]})"}}}, "must not contain folders"},
        {{{{"a.json", R"({"images": [{"name": "x.png", "size": [4, 4], "kind": "background", "alpha": 9}]})"}}},
         "only shapes can be see-through"},
        {{{{"a.json", R"({"images": [{"pattern": "x%d.png", "ranges": [[1, 2], [1, 2]], "size": [4, 4]}]})"}}},
         "needs one ascending range per %d"},
        {{{{"a.json", R"({"particles": [{"name": "p.plist", "texture": "none.png"}]})"}}},
         "texture \"none.png\" is not an image"},
        {{{{"a.json", R"({"images": [{"name": "t.png", "size": [4, 4]}],
                          "particles": [{"name": "p.plist", "texture": "t.png", "emitter": {"speeed": 1}}]})"}}},
         "unknown emitter key \"speeed\""},
        {{{{"a.json", R"({"strings": ["Score", "Score"]})"}}}, "string key \"Score\" is listed twice"},
        {{{{"a.json",
            R"({"images": [{"name": "Image_Save.png", "size": [4, 4]}], "writtenByGame": ["Image_Save.png"]})"}}},
         "is written by the game"},
        {{{{"skeletons/Pet.json", skeleton("Other", goodBones, "[]")}}}, "\"name\" must match the file name"},
        {{{{"skeletons/Pet.json", skeleton("Pet", R"([{"name": "root"}, {"name": "b", "parent": "c"}])", "[]")}}},
         "bone \"b\" comes before its parent \"c\""},
        {{{{"skeletons/Pet.json", skeleton("Pet", goodBones, R"([{"name": "s", "bone": "leg"}])")}}},
         "slot \"s\" names a missing bone \"leg\""},
        {{{{"skeletons/Pet.json", R"({"name": "Pet", "bones": [{"name": "root"}], "slots": [],
             "motions": {"m": {"bones": {"root": {}}}}, "animations": []})"}}},
         "motions.m.root: moves nothing"},
        {{{{"skeletons/Pet.json", R"({"name": "Pet", "bones": [{"name": "root"}], "slots": [],
             "motions": {"m": {"bones": {"root": {"rotate": 1}}}},
             "animations": [{"name": "Idle", "duration": 1, "motion": "sway"}]})"}}},
         "animation \"Idle\" uses a missing motion \"sway\""},
    };
    for (const Case& c : cases)
    {
        // A fresh manifest for each case keeps the error of an earlier one from satisfying this
        // check.
        assetgen::Manifest manifest;
        EXPECT_FALSE(loadFolder(c.folder, manifest)) << c.message;
        EXPECT_NE(manifest.error().find(c.message), std::string::npos) << manifest.error();
    }
}

TEST(Manifest, KeepsAnEmptySlotsRegionOutOfTheSetupPose)
{
    assetgen::Manifest manifest;
    // The first slot has a region but is marked empty; the second entry is a pattern that becomes
    // Cap_1 and Cap_2, neither with a region.
    const std::string slots =
        R"([{"name": "Object/4", "bone": "arm", "region": {"at": [0, 0], "size": [4, 4]}, "empty": true},
                                  {"pattern": "Cap_%d", "ranges": [[1, 2]], "bone": "root"}])";
    ASSERT_TRUE(loadFolder(
        {{{"skeletons/Pet.json", skeleton("Pet", R"([{"name": "root"}, {"name": "arm", "parent": "root"}])", slots)}}},
        manifest))
        << manifest.error();
    const std::vector<assetgen::SlotEntry>& loaded = manifest.skeletons().at(0).slots;
    ASSERT_EQ(loaded.size(), 3u);
    // Having a region and showing it are separate facts: an empty slot keeps its region's data but
    // must not display it in the setup pose.
    EXPECT_TRUE(loaded[0].hasRegion);
    EXPECT_FALSE(loaded[0].showsRegion);
    EXPECT_EQ(loaded[2].name, "Cap_2");
    EXPECT_FALSE(loaded[2].hasRegion);
}

TEST(SetupPose, TurnsSkeletonSpacePlacementsIntoParentSpace)
{
    // A parent turned a quarter: its x axis points up, so a point above it has a positive local x.
    std::vector<assetgen::BoneEntry> bones(3);
    bones[0].name = "root";
    bones[1] = {"neck", "root", 10, 20, 90, false};
    // With the last field true, the position is given in skeleton space while the turn stays
    // relative to the parent. From the neck at (10, 20) the face is (0, 250) away; undoing the
    // neck's 90 degrees gives the local position (250, 0).
    bones[2] = {"face", "neck", 10, 270, -90, true};
    const assetgen::SetupPose pose(bones);
    // Compared with a tolerance, because the cosine of 90 degrees computed in floating point is
    // not exactly zero.
    EXPECT_NEAR(pose.bones()[2].x, 250, 1e-9);
    EXPECT_NEAR(pose.bones()[2].y, 0, 1e-9);

    double x = 0, y = 0;
    // The face's turn of -90 cancels the neck's 90, so its axes lie along the skeleton's and the
    // result is the plain difference: (13 - 10, 274 - 270) = (3, 4).
    pose.toBoneSpace("face", 13, 274, x, y);
    EXPECT_NEAR(x, 3, 1e-9);
    EXPECT_NEAR(y, 4, 1e-9);
    // A turn in skeleton space loses the bone's world turn: 100 - 90 = 10 for the neck, and 0 - 0
    // = 0 for the face.
    EXPECT_NEAR(pose.toBoneRotation("neck", 100), 10, 1e-9);
    EXPECT_NEAR(pose.toBoneRotation("face", 0), 0, 1e-9);
}
