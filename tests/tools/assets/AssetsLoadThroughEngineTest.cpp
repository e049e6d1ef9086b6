// The generated placeholder set, loaded whole through the engine the way the game loads it.

#include "Harness.h"
#include "Manifest.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/MixerAudioBackend.h"
#include "render/ParticleSystemQuad.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "skeleton/Animation.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Points the engine's shared file, texture and audio objects at the generated set for one test and
// resets them afterwards.
class GeneratedAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manifest.load(TOVILI_ASSET_MANIFEST_DIR)) << manifest.error();
        // The generated folder is the only search path given, so the tests can load by bare file
        // name.
        FileUtils::getInstance().setSearchPaths({testsupport::Harness::defaultAssets()});
        // Drops textures an earlier test may have cached, which would otherwise be returned
        // without reading the generated file.
        TextureCache::reset();
    }
    // Runs even when a test stops at a fatal assertion, so search paths and an installed audio
    // backend do not reach the next test.
    void TearDown() override
    {
        TextureCache::reset();
        AudioEngine::reset();
        FileUtils::reset();
    }
    assetgen::Manifest manifest;
    // Built before SetUp runs, so it also holds what is logged during the set-up.
    testsupport::LogCapture logs;
};

} // namespace

TEST_F(GeneratedAssets, EveryImageLoadsAtItsSize)
{
    for (const assetgen::ImageEntry& image : manifest.images())
    {
        Texture2D* texture = TextureCache::getInstance().addImage(image.name);
        // Stops before the pointer is used below.
        ASSERT_NE(texture, nullptr) << image.name;
        EXPECT_EQ(texture->getPixelsWide(), image.width) << image.name;
        EXPECT_EQ(texture->getPixelsHigh(), image.height) << image.name;
    }
}

TEST_F(GeneratedAssets, EverySkeletonLoadsWithItsBonesSlotsAndAnimations)
{
    for (const assetgen::SkeletonEntry& spec : manifest.skeletons())
    {
        SkeletonData* data = SkeletonAnimation::loadData(spec.name + ".json", spec.name + ".atlas", 1.0f);
        ASSERT_NE(data, nullptr) << spec.name;
        // Looks names up one way only: each manifest name must be found, while extras in the
        // loaded data go unnoticed here.
        for (const assetgen::BoneEntry& bone : spec.bones)
            EXPECT_NE(data->findBone(bone.name), nullptr) << spec.name << " bone " << bone.name;
        for (const assetgen::SlotEntry& slot : spec.slots)
            EXPECT_NE(data->findSlot(slot.name), nullptr) << spec.name << " slot " << slot.name;
        for (const assetgen::AnimationEntry& animation : spec.animations)
        {
            const Animation* found = data->findAnimation(animation.name);
            ASSERT_NE(found, nullptr) << spec.name << " animation " << animation.name;
            // A length of zero would mean that no timeline of the animation was read with a key
            // past the start.
            EXPECT_GT(found->getDuration(), 0.0f) << spec.name << " animation " << animation.name;
        }
    }
    // Checked once after all skeletons, since a loader may complain and still return data.
    EXPECT_EQ(logs.count("skeleton"), 0) << "no loader complaints";
}

TEST_F(GeneratedAssets, EveryParticleFileMakesAnEmitter)
{
    for (const assetgen::ParticleEntry& particle : manifest.particles())
        EXPECT_NE(ParticleSystemQuad::create(particle.name), nullptr) << particle.name;
}

TEST_F(GeneratedAssets, TheDictionaryHoldsEveryKeyWithEnglishAtThirteen)
{
    const ValueMap dictionary = FileUtils::getInstance().getValueMapFromFile(assetgen::Manifest::kStringTable);
    for (const std::string& key : manifest.strings())
    {
        auto it = dictionary.find(key);
        // Must stop the test on failure, as the iterator is used right after.
        ASSERT_NE(it, dictionary.end()) << key;
        const ValueVector& texts = it->second.asValueVector();
        ASSERT_EQ(texts.size(), 55u) << key;
        // The English text is the key itself, so a game text missing from the table shows here by
        // its key.
        EXPECT_EQ(texts[13].asString(), key);
    }
}

TEST_F(GeneratedAssets, EverySoundPlaysThroughTheAudioEngine)
{
    // The mixer decodes by content; without an audio device the silent backend still takes every file.
    if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::create())
        AudioEngine::getInstance().setBackend(std::move(mixer));
    for (const assetgen::SoundEntry& sound : manifest.sounds())
    {
        const unsigned id = AudioEngine::getInstance().playEffect(sound.name);
        // An id of 0 stands for an effect that did not start.
        EXPECT_NE(id, 0u) << sound.name;
        EXPECT_TRUE(AudioEngine::getInstance().isEffectPlaying(id)) << sound.name;
        // Ends each sound before the next starts, so the manifest's sounds do not pile up and
        // compete for playing channels.
        AudioEngine::getInstance().stopEffect(id);
    }
}
