#pragma once

#include "Harness.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "pet/BabyAnimation.h"
#include "scene/Director.h"
#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"
#include "toolkit/SlotHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pettest {

/// One hit zone as the pet builds it, in creation order.
struct ZoneRow
{
    std::string name;
    std::string bone;
    engine::Vec2 offset;
    std::string animation;
    std::string sound;
};

inline const std::vector<ZoneRow> kZoneRows = {
    {"head", "bone26", {0, 20}, "Touch1", "Touch1.mp3"},
    {"belly", "bone9", {0, -30}, "Touch1", "Touch1.mp3"},
    {"left leg", "bone6", {10, 10}, "Leg_L", "Leg_L.mp3"},
    {"right leg", "bone14", {-10, 10}, "Leg_R", "Leg_R.mp3"},
    {"left eye", "L_Eye", {0, 0}, "26oops", "26oops.mp3"},
    {"right eye", "R_Eye", {0, 0}, "26oops", "26oops.mp3"},
    {"nose", "Nose", {0, 0}, "18Angry", "18Angry.mp3"},
    {"bone60", "bone60", {0, 0}, "01Normal", "28MakingFace.mp3"},
    {"bone10", "bone10", {0, 20}, "15stop2", "15stop2.mp3"},
    {"left arm", "L_H11", {-35, -30}, "08show2", "08show2.mp3"},
    {"right arm", "R_H2", {35, -30}, "04Wave", "04Wave.mp3"},
    {"left hand", "L_H2", {-5, -15}, "02Attention", "02Attention.mp3"},
    {"right hand", "R_H3", {5, -20}, "03ThumbsUp", "03ThumbsUp.mp3"},
    {"bone7", "bone7", {5, -50}, "19shocked", "19shocked.mp3"},
    {"bone15", "bone15", {-5, -50}, "19shocked", "19shocked.mp3"},
};

/// Zone indices (creation order) in the order a tap tests them.
inline const std::vector<int> kTapOrder = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3};

inline bool isEven(std::uint32_t draw)
{
    return (draw & 1u) == 0;
}

/// The first seed from which the random source's draws satisfy the predicate.
inline std::uint32_t seedWhere(const std::function<bool(engine::Random&)>& predicate)
{
    for (std::uint32_t seed = 1;; ++seed)
    {
        engine::Random draws;
        draws.seed(seed);
        if (predicate(draws))
            return seed;
    }
}

/// The game booted headless, with helpers to put a pet in a plain scene of its own and read what it does.
class PetTest : public testing::Test
{
protected:
    /// A new scene holding one new pet replaces the running one; the random source is seeded just before
    /// the pet makes its first choice. Runs one frame.
    game::BabyAnimation* runPet(std::uint32_t seed = 1)
    {
        harness.frames(1);
        engine::Random::getInstance().seed(seed);
        engine::Director::getInstance().replaceScene(game::BabyAnimation::createScene());
        harness.frames(1);
        pet = harness.findFirst<game::BabyAnimation>();
        return pet;
    }

    /// Seeds the random source and makes the pet choose again.
    void idleWith(std::uint32_t seed)
    {
        engine::Random::getInstance().seed(seed);
        pet->IdleAnimation();
    }

    game::SkeletonAnimation* skeleton() const { return pet->skeleton; }

    /// The current entry and the queue behind it on a track, by animation name.
    std::vector<std::string> track(int index = 0) const
    {
        std::vector<std::string> names;
        for (const engine::TrackEntry* entry = skeleton()->getCurrent(index); entry != nullptr;
             entry = entry->getNext())
            names.push_back(entry->getAnimation().getName());
        return names;
    }
    std::string current(int index = 0) const
    {
        const engine::TrackEntry* entry = skeleton()->getCurrent(index);
        return entry == nullptr ? std::string() : entry->getAnimation().getName();
    }
    float duration(const std::string& animation) const { return game::GetAnimationDuration(skeleton(), animation); }

    /// The pet's hit zones, in creation order.
    std::vector<game::SkeletonSprite*> zones() const
    {
        std::vector<game::SkeletonSprite*> found;
        for (engine::Node* child : skeleton()->getChildren())
        {
            if (auto* zone = dynamic_cast<game::SkeletonSprite*>(child))
                found.push_back(zone);
        }
        return found;
    }
    /// A screen point inside the zone's box and outside every zone a tap tests before it.
    engine::Vec2 tapPointOf(int zone) const
    {
        const std::vector<game::SkeletonSprite*> all = zones();
        std::vector<engine::Rect> earlier;
        for (int index : kTapOrder)
        {
            if (index == zone)
                break;
            earlier.push_back(all[index]->getBoundingBox());
        }
        const engine::Rect box = all[zone]->getBoundingBox();
        // Grid points of the box, nearest to its centre first.
        std::vector<engine::Vec2> candidates;
        for (int i = 1; i < 20; ++i)
            for (int j = 1; j < 20; ++j)
                candidates.push_back(
                    {box.getMinX() + box.size.width * i / 20.0f, box.getMinY() + box.size.height * j / 20.0f});
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        std::stable_sort(candidates.begin(), candidates.end(),
                         [centre](engine::Vec2 a, engine::Vec2 b) { return a.distance(centre) < b.distance(centre); });
        for (const engine::Vec2& point : candidates)
        {
            const bool clear = std::none_of(earlier.begin(), earlier.end(),
                                            [point](const engine::Rect& r) { return r.containsPoint(point); });
            if (clear)
                return skeleton()->convertToWorldSpace(point);
        }
        ADD_FAILURE() << "no free point in zone " << zone;
        return {};
    }
    engine::Vec2 boneScreenPoint(const std::string& bone) const
    {
        const engine::Bone* found = skeleton()->findBone(bone);
        return skeleton()->convertToWorldSpace({found->getWorldX(), found->getWorldY()});
    }
    float slotAlpha(const std::string& slot) const { return skeleton()->findSlot(slot)->getColor().a; }

    /// Audio events of one operation ("playEffect", "stopEffect", "stopAllEffects").
    std::vector<nlohmann::json> audio(const std::string& op) const
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& event : harness.events("audio"))
        {
            if (event.value("op", "") == op)
                found.push_back(event);
        }
        return found;
    }
    /// The id of the last played effect of the file; 0 when none.
    unsigned effectId(const std::string& file) const
    {
        unsigned id = 0;
        for (const nlohmann::json& event : audio("playEffect"))
        {
            if (event["file"] == file)
                id = event["id"].get<unsigned>();
        }
        return id;
    }
    bool wasStopped(unsigned id) const
    {
        const auto stops = audio("stopEffect");
        return std::any_of(stops.begin(), stops.end(), [id](const nlohmann::json& e) { return e["id"] == id; });
    }
    int hostCalls(const std::string& method) const
    {
        const auto methods = harness.hostMethods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), method));
    }

    testsupport::Harness harness;
    game::BabyAnimation* pet = nullptr;
};

} // namespace pettest
