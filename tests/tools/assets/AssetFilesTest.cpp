// The generated set in the build tree: every file of the manifest is there and well-formed at the byte level.

#include "tools/assets/AssetTestFiles.h"

#include "AssetGenerator.h"
#include "LogCapture.h"
#include "Manifest.h"
#include "StringTableWriter.h"
#include "ToneWriter.h"
#include "VideoWriter.h"
#include "platform/VideoPlayer.h"
#include "render/Texture2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <set>

using namespace assettest;
using testsupport::LogCapture;

namespace {

const fs::path kAssets = TOVILI_ASSET_DIR;

class AssetFiles : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // manifest. GoogleTest builds a new fixture for each test, so none sees another's manifest.
    void SetUp() override { ASSERT_TRUE(m_manifest.load(TOVILI_ASSET_MANIFEST_DIR)) << m_manifest.error(); }

    assetgen::Manifest m_manifest;
};

// Latest key time of any timeline of one animation (its length, as the runtime reads it).
double latestKey(const nlohmann::json& animation)
{
    // Starting at 0 gives an animation without bone or slot timelines a length of 0. Keys at no
    // stated time, 0.5 and 1.2 give 1.2, since a key that omits its time counts as 0.
    double latest = 0;
    for (const char* group : {"bones", "slots"})
    {
        if (!animation.contains(group))
            continue;
        for (const auto& item : animation.at(group).items())
        {
            // The nesting is group, then bone or slot name, then timeline type, then the array of
            // keys.
            for (const auto& timeline : item.value().items())
            {
                for (const nlohmann::json& key : timeline.value())
                    latest = std::max(latest, key.value("time", 0.0));
            }
        }
    }
    return latest;
}

// Returning a set makes the comparison ignore order and repeated names. An entry without a name
// makes at() throw, which fails the calling test.
std::set<std::string> namesOf(const nlohmann::json& list)
{
    std::set<std::string> names;
    for (const nlohmann::json& entry : list)
        names.insert(entry.at("name").get<std::string>());
    return names;
}

} // namespace

TEST_F(AssetFiles, FolderHoldsExactlyTheManifestsFiles)
{
    const std::vector<std::string> files = m_manifest.outputFiles();
    std::set<std::string> expected(files.begin(), files.end());
    // The generator's marker file lies in the folder too but is not among the manifest's outputs,
    // so it is added by hand.
    expected.insert(assetgen::AssetGenerator::kMarker);
    std::set<std::string> present;
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets))
        present.insert(entry.path().filename().string());
    // Comparing whole sets catches a stray file left in the folder as well as a missing one. The
    // iterator does not descend, so a subfolder would show up as one unexpected name.
    EXPECT_EQ(present, expected);
}

TEST_F(AssetFiles, ImagesArePngsOfTheirSizeOpaqueOnlyWhenBackgrounds)
{
    for (const assetgen::ImageEntry& image : m_manifest.images())
    {
        const std::string bytes = readBytes(kAssets / image.name);
        int w = 0, h = 0;
        // Stops the test when the header can't be read, because the sizes and the byte looked up
        // below mean nothing then.
        ASSERT_TRUE(pngSize(bytes, w, h)) << image.name;
        EXPECT_EQ(w, image.width) << image.name;
        EXPECT_EQ(h, image.height) << image.name;
        // Colour type: 2 is RGB, 6 is RGB with alpha.
        EXPECT_EQ(static_cast<int>(bytes[25]), image.kind == assetgen::ImageKind::Background ? 2 : 6) << image.name;
    }
}

TEST_F(AssetFiles, SoundsAreMonoPcmWavsOfTheirLength)
{
    for (const assetgen::SoundEntry& sound : m_manifest.sounds())
    {
        WavHeader header;
        ASSERT_TRUE(wavHeader(readBytes(kAssets / sound.name), header)) << sound.name;
        EXPECT_EQ(header.format, 1) << sound.name;
        EXPECT_EQ(header.channels, 1) << sound.name;
        EXPECT_EQ(header.sampleRate, assetgen::ToneWriter::kSampleRate) << sound.name;
        EXPECT_EQ(header.bitsPerSample, 16) << sound.name;
        // A mono 16-bit sample takes 2 bytes, and the length is rounded to whole samples before
        // doubling, so the byte count is always even. At a rate of 22050, for example, 0.25 s is
        // 5512.5 samples, rounded to 5513, which makes 11026 bytes.
        EXPECT_EQ(header.dataBytes, 2 * std::lround(sound.seconds * assetgen::ToneWriter::kSampleRate)) << sound.name;
    }
}

TEST_F(AssetFiles, SkeletonsHoldTheirBonesSlotsAndAnimationsInThe38Form)
{
    for (const assetgen::SkeletonEntry& spec : m_manifest.skeletons())
    {
        SCOPED_TRACE(spec.name);
        const nlohmann::json skeleton =
            nlohmann::json::parse(readBytes(kAssets / (spec.name + ".json")), nullptr, false);
        // The parse reports bad JSON as a discarded value instead of throwing, so this must come
        // before the first at().
        ASSERT_FALSE(skeleton.is_discarded());
        EXPECT_EQ(skeleton.at("skeleton").at("spine"), "3.8.99");
        // Spine 3.8 writes skins as an array of named objects, where earlier formats used an
        // object keyed by skin name.
        ASSERT_TRUE(skeleton.at("skins").is_array());
        ASSERT_EQ(skeleton.at("skins").at(0).at("name"), "default");

        std::set<std::string> bones, slots;
        for (const assetgen::BoneEntry& bone : spec.bones)
            bones.insert(bone.name);
        for (const assetgen::SlotEntry& slot : spec.slots)
            slots.insert(slot.name);
        EXPECT_EQ(namesOf(skeleton.at("bones")), bones);
        EXPECT_EQ(namesOf(skeleton.at("slots")), slots);

        const nlohmann::json& attachments = skeleton.at("skins").at(0).at("attachments");
        for (const nlohmann::json& slot : skeleton.at("slots"))
        {
            const std::string name = slot.at("name").get<std::string>();
            // A slot may start without an attachment and then passes at once; the short circuit
            // also spares it the at() lookup, which throws for a slot the skin doesn't list. A
            // slot that names an attachment must find it under its own name in the default skin.
            EXPECT_TRUE(!slot.contains("attachment") || attachments.at(name).contains(slot.at("attachment"))) << name;
        }

        const nlohmann::json& animations = skeleton.at("animations");
        // Equal counts, together with the lookup of each expected name below, leave no room for an
        // extra animation.
        EXPECT_EQ(animations.size(), spec.animations.size());
        for (const assetgen::AnimationEntry& animation : spec.animations)
        {
            ASSERT_TRUE(animations.contains(animation.name)) << animation.name;
            EXPECT_DOUBLE_EQ(latestKey(animations.at(animation.name)), animation.duration) << animation.name;
        }
    }
}

TEST_F(AssetFiles, AtlasesNameTheirPageAndEveryRegionWithinIt)
{
    for (const assetgen::SkeletonEntry& spec : m_manifest.skeletons())
    {
        SCOPED_TRACE(spec.name);
        std::istringstream atlas(readBytes(kAssets / (spec.name + ".atlas")));
        std::string line;
        // Skips blank lines before the page header and leaves the first non-empty one, the page's
        // file name, in `line`.
        while (std::getline(atlas, line) && line.empty())
        {
        }
        EXPECT_EQ(line, spec.name + ".png");
        int pageW = 0, pageH = 0;
        ASSERT_TRUE(pngSize(readBytes(kAssets / line), pageW, pageH));
        std::getline(atlas, line);
        EXPECT_EQ(line, "size: " + std::to_string(pageW) + "," + std::to_string(pageH));

        std::set<std::string> regions;
        std::string region;
        int x = 0, y = 0, w = 0, h = 0;
        while (std::getline(atlas, line))
        {
            // A line without a colon starts a new region, and the property lines after it belong
            // to that region. Page properties such as the filter have a colon and match neither
            // pattern below, so they pass unnoticed.
            if (line.find(':') == std::string::npos)
            {
                regions.insert(region = line);
                continue;
            }
            // The position must be read before the size, as x and y keep their values until the
            // size line triggers the bounds check. On a 256 by 128 page, xy 200, 10 with size 50,
            // 40 ends at 250 and 50 and fits.
            std::sscanf(line.c_str(), "  xy: %d, %d", &x, &y);
            if (std::sscanf(line.c_str(), "  size: %d, %d", &w, &h) == 2)
            {
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= pageW && y + h <= pageH) << region;
            }
        }
        std::set<std::string> expected;
        for (const assetgen::SlotEntry& slot : spec.slots)
        {
            // Slots without a region draw nothing from the page, so the atlas must not list them.
            if (slot.hasRegion)
                expected.insert(slot.name);
        }
        EXPECT_EQ(regions, expected);
    }
}

TEST_F(AssetFiles, ParticleFilesAreEmitterPropertyLists)
{
    for (const assetgen::ParticleEntry& particle : m_manifest.particles())
    {
        SCOPED_TRACE(particle.name);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((kAssets / particle.name).c_str()));
        const pugi::xml_node dict = document.child("plist").child("dict");
        std::map<std::string, std::string> values;
        // A property list's dict alternates key and value elements, so the unnamed next_sibling()
        // is the key's value whatever its type. If plist or dict is missing, pugixml yields empty
        // nodes, the loop does not run and the checks below fail.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().as_string()] = key.next_sibling().text().as_string();
        for (const char* key :
             {"maxParticles", "duration", "emissionRate", "particleLifespan", "angle", "speed", "gravityx", "gravityy",
              "startParticleSize", "finishParticleSize", "startColorAlpha", "finishColorAlpha",
              "sourcePositionVariancex", "emitterType", "blendFuncSource", "blendFuncDestination"})
            EXPECT_EQ(values.count(key), 1u) << key;
        EXPECT_EQ(values["textureFileName"], particle.texture);
        EXPECT_TRUE(fs::exists(kAssets / values["textureFileName"]));
    }
}

TEST_F(AssetFiles, StringTableHoldsEveryKeyIn55LanguagesWithEnglishAt13)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((kAssets / assetgen::Manifest::kStringTable).c_str()));
    const pugi::xml_node dict = document.child("plist").child("dict");
    std::set<std::string> keys;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
    {
        const std::string name = key.text().as_string();
        keys.insert(name);
        std::vector<std::string> texts;
        for (pugi::xml_node text : key.next_sibling("array").children("string"))
            texts.push_back(text.text().as_string());
        // Has to be fatal, since the loop below indexes 55 entries.
        ASSERT_EQ(texts.size(), 55u) << name;
        for (int i = 0; i < 55; ++i)
        {
            // Index 13 holds the bare key and the others put their language code in front: the key
            // "Play" reads "ad:Play" at 0, "Play" at 13 and "zh:Play" at 54.
            const std::string expected =
                i == 13 ? name : std::string(assetgen::StringTableWriter::code(i)) + ":" + name;
            EXPECT_EQ(texts[static_cast<std::size_t>(i)], expected) << name << " [" << i << "]";
        }
    }
    EXPECT_EQ(keys, std::set<std::string>(m_manifest.strings().begin(), m_manifest.strings().end()));
    EXPECT_STREQ(assetgen::StringTableWriter::code(0), "ad");
    EXPECT_STREQ(assetgen::StringTableWriter::code(54), "zh");
}

TEST_F(AssetFiles, FontsAreCopiesOfTheSystemFonts)
{
    for (const assetgen::FontEntry& font : m_manifest.fonts())
    {
        const std::string bytes = readBytes(kAssets / font.name);
        EXPECT_EQ(bytes, readBytes(fs::path(TOVILI_FONT_DIR) / font.source)) << font.name;
        // These four bytes are the version tag of a TrueType-outline font. The explicit length is
        // needed because the literal begins with a NUL, where a plain C string would end.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\0\1\0\0", 4)) << font.name;
    }
}

TEST_F(AssetFiles, VideosPlayForTheirCatalogueLengthOnTheirColour)
{
    // Captures the log during playback so that the last check can demand silence: one line logged
    // by the player fails the test.
    LogCapture logs;
    for (const assetgen::VideoEntry& video : m_manifest.videos())
    {
        SCOPED_TRACE(video.name);
        engine::VideoPlayer* player = engine::VideoPlayer::create();
        // Holds a reference across the checks, given back by the release at the end of the loop
        // body.
        player->retain();
        player->setFileName((kAssets / video.name).string());
        player->play();
        EXPECT_TRUE(player->isPlaying());
        EXPECT_NEAR(player->getDuration(), video.seconds, 1e-3);
        // The seek comes before the picture is fetched, so the size and colour checks look at a
        // frame from one second in.
        player->seekTo(1.0f);
        const engine::Texture2D* picture = player->getTexture();
        ASSERT_EQ(picture->getPixelsWide(), assetgen::VideoWriter::kWidth);
        ASSERT_EQ(picture->getPixelsHigh(), assetgen::VideoWriter::kHeight);
        // The top-left corner is the card's colour, give or take what the lossy encoding moves it.
        const engine::Bytes& pixels = picture->getPixels();
        // The first three bytes are the first pixel's red, green and blue. A card value of 200
        // accepts 188 to 212.
        EXPECT_NEAR(pixels[0], video.colour.r, 12);
        EXPECT_NEAR(pixels[1], video.colour.g, 12);
        EXPECT_NEAR(pixels[2], video.colour.b, 12);
        player->release();
    }
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AssetFiles, ImagesRespectTheSizesScenesDependOn)
{
    struct Limit
    {
        const char* image;
        int minW, maxW, minH, maxH;
        const char* why;
    };
    // Bounds are inclusive and follow from the layout each reason names. A 110-wide title button
    // scaled by 0.7 is 77 wide and clears its neighbour 85 away; a bubble 61 wide has a radius of
    // 30.5, just past 30; a ball 38 wide has a radius of 19, above 18.75. When a scene's spacing
    // or scale changes, its row has to change with it.
    const Limit limits[] = {
        {"main-screen.png", 768, 768, 1024, 1024, "the share picture is the title at window size"},
        {"SettingSoundOn.png", 40, 110, 40, 110, "0.7-scaled title buttons, 85 apart, tapped at their centres"},
        {"SettingSoundOff.png", 40, 110, 40, 110, "as the sound-on picture"},
        {"SettingShare.png", 40, 110, 40, 110, "as the sound-on picture"},
        {"HUD_Stroke.png", 1, 107, 1, 107, "room-bar buttons stand 107.5 apart"},
        {"Dressup_Button_Dress.png", 1, 140, 1, 140, "dress-up rows stand 150 apart"},
        {"Heart_View_pad.png", 1, 140, 1, 140, "friends-room props stand 150 apart"},
        {"DJView_D_1.png", 1, 120, 1, 1024, "decks stand 130 apart"},
        {"Pencil_Brush.png", 1, 100, 1, 1024, "twice the brush must fit 200 columns"},
        {"Scoreboard__Hint-btn.png", 1, 100, 1, 1024, "hint and pause stand 115 apart"},
        {"ScoreBoard_Mini-Game-Btn-Temp.png", 1, 768, 1, 150, "pause-layer buttons stand 160 apart"},
        {"SettingMenu.png", 1, 250, 1, 1024, "menu and restart stand 270 apart"},
        {"Mini_game_complated_Small.png", 1, 48, 1, 1024, "small star plates"},
        {"Mini_Game_Level_Screen_objects_1.png", 1, 330, 1, 350, "chooser buttons"},
        {"Mini_Game_Level_Screen_mini_dot.png", 1, 48, 1, 48, "page dots"},
        {"Buid_with_the_kitty_main_box_1.png", 1, 80, 60, 1024, "a block under 60 high never lands on the base row"},
        {"Buid_with_the_kitty_bg.png", 768, 8192, 2310, 8192, "covers the window after the -900 scroll"},
        {"Bounce_kitty_bubble_big.png", 61, 8192, 1, 8192, "half its width, the radius, must pass 30"},
        {"L14_hr_border.png", 8, 8192, 1, 8192, "the bubble's box must reach the border strips"},
        {"Goal_With_The_KittyFootBall.png", 38, 8192, 1, 8192, "a ball radius up to 18.75 can freeze the layer"},
        {"road_tap_kitty_bg_2.png", 775, 8192, 1, 8192, "four tiles must cover the screen between wraps"},
        {"Jump_the_kitty_bg_objects_sky.png", 484, 8192, 1, 8192, "the sky strips must meet"},
        {"Jump_the_kitty_bg_objects_mountain.png", 484, 8192, 1, 8192, "the mountain strips must meet"},
        {"L8_Treatkitty_stand.png", 1, 160, 1, 100, "enlarged stand hit areas must not overlap"},
    };
    for (const Limit& limit : limits)
    {
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(readBytes(kAssets / limit.image), w, h)) << limit.image;
        // A size out of bounds is reported with its reason and the loop goes on, so one run lists
        // every such picture; an unreadable one ends the test above.
        EXPECT_TRUE(w >= limit.minW && w <= limit.maxW && h >= limit.minH && h <= limit.maxH)
            << limit.image << " is " << w << " x " << h << ": " << limit.why;
    }
}
