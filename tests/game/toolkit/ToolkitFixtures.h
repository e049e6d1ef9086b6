#pragma once

#include "Harness.h"
#include "TempFolder.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "skeleton/Bone.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/Slot.h"
#include "toolkit/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkittest {

/// A small skeleton whose numbers the tests can check by hand, as "Rig.json", "Rig.atlas" and "Rig.png":
/// - bones: `root`; `arm` at (100, 200); `hand` 10 along `arm`; `turned` at (300, 300), rotated 90°.
/// - slots: `Eye` on `turned` (26 × 26 region 5 along the bone), `Flat` (26 × 26 at the origin), `Empty`
///   (no attachment), `HatRed`, `hat_blue`, `Hat_Green`, `xHATx` (26 × 26 regions).
/// - animations: `Move` (arm translated by (40, 20) over 1 s), `Turn` (arm to 30° at 0.5 s, held to 1 s),
///   `Idle`, `Tap_One`, `bigTAP`, `Wave`.
inline const char* const kRigJson = R"({
  "skeleton": {"spine": "3.8.99"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "y": 200},
    {"name": "hand", "parent": "arm", "x": 10},
    {"name": "turned", "parent": "root", "x": 300, "y": 300, "rotation": 90}
  ],
  "slots": [
    {"name": "Eye", "bone": "turned", "attachment": "eye"},
    {"name": "Flat", "bone": "root", "attachment": "flat"},
    {"name": "Empty", "bone": "root"},
    {"name": "HatRed", "bone": "root", "attachment": "HatRed"},
    {"name": "hat_blue", "bone": "root", "attachment": "hat_blue"},
    {"name": "Hat_Green", "bone": "root", "attachment": "Hat_Green"},
    {"name": "xHATx", "bone": "root", "attachment": "xHATx"}
  ],
  "skins": [{"name": "default", "attachments": {
    "Eye": {"eye": {"x": 5, "width": 26, "height": 26}},
    "Flat": {"flat": {"width": 26, "height": 26}},
    "HatRed": {"HatRed": {"path": "flat", "width": 26, "height": 26}},
    "hat_blue": {"hat_blue": {"path": "flat", "width": 26, "height": 26}},
    "Hat_Green": {"Hat_Green": {"path": "flat", "width": 26, "height": 26}},
    "xHATx": {"xHATx": {"path": "flat", "width": 26, "height": 26}}
  }}],
  "animations": {
    "Move": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 40, "y": 20}]}}},
    "Turn": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30},
                                          {"time": 1, "angle": 30}]}}},
    "Idle": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 10}]}}},
    "Tap_One": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 5}]}}},
    "bigTAP": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 5}]}}},
    "Wave": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.8, "angle": 5}]}}}
  }
})";

inline const char* const kRigAtlas = R"(
Rig.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
eye
  rotate: false
  xy: 0, 0
  size: 26, 26
  orig: 26, 26
  offset: 0, 0
  index: -1
flat
  rotate: false
  xy: 32, 0
  size: 26, 26
  orig: 26, 26
  offset: 0, 0
  index: -1
)";

/// Writes a width × height PNG of one colour; false when it cannot be written.
inline bool writeSolidPng(const std::string& path, int width, int height, engine::Color4B color)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    auto* image = engine::Image::create();
    return image->initWithRawData(pixels.data(), pixels.size(), width, height) && image->saveToFile(path, false);
}

/// The rig's files, and any skeleton "<name>.json" / "<name>.atlas" written on the rig's page.
class RigFolder
{
public:
    RigFolder()
    {
        m_folder.write("Rig.json", kRigJson);
        m_folder.write("Rig.atlas", kRigAtlas);
        writeSolidPng(m_folder.file("Rig.png"), 64, 32, engine::Color4B(200, 120, 40, 255));
        writeSolidPng(m_folder.file("other.png"), 8, 8, engine::Color4B(0, 0, 255, 255));
    }

    /// A one-slot skeleton under its own atlas name.
    void writeTinySkeleton(const std::string& name) const
    {
        m_folder.write(name + ".json", R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
            "slots": [{"name": "S", "bone": "root", "attachment": "flat"}],
            "skins": [{"name": "default", "attachments": {"S": {"flat": {"width": 26, "height": 26}}}}]})");
        m_folder.write(name + ".atlas", kRigAtlas);
    }

    /// Puts the folder after the asset folder in the search paths (again after every launch).
    void search() const { engine::FileUtils::getInstance().addSearchPath(m_folder.path()); }
    const testsupport::TempFolder& folder() const { return m_folder; }

private:
    testsupport::TempFolder m_folder;
};

/// The game launched headless, then a scene of one plain layer running, with the rig's folder searched.
/// The launch runs on an empty asset folder, so that its title scene builds no skeleton of its own; the
/// generated assets are searched from the plain layer's scene on.
class Stage
{
public:
    explicit Stage(testsupport::HarnessOptions options = {}) : harness(withoutLaunch(options, launchAssets))
    {
        if (options.launch)
            launch();
    }

    void launch()
    {
        harness.launch();
        enter();
    }

    void relaunch()
    {
        harness.relaunch();
        enter();
    }

    /// A skeleton node made from files, placed on the layer.
    game::SkeletonAnimation* addSkeleton(const std::string& name, float scale = 1.0f)
    {
        game::SkeletonAnimation* node =
            game::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", scale);
        layer->addChild(node);
        return node;
    }
    game::SkeletonAnimation* addPet() { return addSkeleton("Doll_Character"); }
    game::SkeletonAnimation* addRig() { return addSkeleton("Rig"); }

    static bool isPlaying(unsigned id) { return engine::AudioEngine::getInstance().isEffectPlaying(id); }

    /// Ids of the "playEffect" events of the file so far.
    std::vector<unsigned> effectIds(const std::string& file) const
    {
        std::vector<unsigned> ids;
        for (const nlohmann::json& event : harness.events("audio"))
        {
            if (event.value("op", "") == "playEffect" && event.value("file", "") == file)
                ids.push_back(event.value("id", 0u));
        }
        return ids;
    }
    /// Number of "stopEffect" events of that id so far.
    int stops(unsigned id) const
    {
        int count = 0;
        for (const nlohmann::json& event : harness.events("audio"))
            count += event.value("op", "") == "stopEffect" && event.value("id", 0u) == id ? 1 : 0;
        return count;
    }

    testsupport::TempFolder launchAssets;
    RigFolder rig;
    testsupport::Harness harness;
    engine::Layer* layer = nullptr;

private:
    static testsupport::HarnessOptions withoutLaunch(testsupport::HarnessOptions options,
                                                     const testsupport::TempFolder& launchAssets)
    {
        options.launch = false;
        options.assets = launchAssets.path();
        return options;
    }

    void enter()
    {
        engine::FileUtils::getInstance().addSearchPath(testsupport::Harness::defaultAssets());
        rig.search();
        harness.frames(1);
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::getInstance().replaceScene(scene);
        harness.frames(1);
    }
};

/// Centre of a slot's region attachment in skeleton space.
inline engine::Vec2 attachmentCentre(engine::SkeletonAnimation* skeleton, const std::string& slotName)
{
    engine::Slot* slot = skeleton->findSlot(slotName);
    const auto* region = static_cast<const engine::RegionAttachment*>(slot->getAttachment());
    const engine::RegionAttachment::Quad corners = region->computeWorldVertices(slot->getBone());
    engine::Vec2 sum;
    for (const engine::Vec2& corner : corners)
        sum = sum + corner;
    return {sum.x / 4.0f, sum.y / 4.0f};
}

} // namespace toolkittest
