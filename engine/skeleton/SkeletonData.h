#pragma once

#include "base/Ref.h"
#include "skeleton/Animation.h"
#include "skeleton/BoneData.h"
#include "skeleton/EventData.h"
#include "skeleton/IkConstraintData.h"
#include "skeleton/PathConstraintData.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotData.h"
#include "skeleton/TransformConstraintData.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// The shared, read-only result of loading a skeleton file: bones, slots, skins and animations, in file order.
/// Any number of Skeleton and AnimationState instances are built on one; each retains it.
class SkeletonData : public Ref
{
public:
    /// Autoreleased and empty; loaders fill it through the add functions.
    static SkeletonData* create();

    /// The add functions are for loaders: bones before their children, slots after their bones, skins after
    /// the slots they use.
    void addBone(BoneData bone);
    void addSlot(SlotData slot);
    void addSkin(std::unique_ptr<Skin> skin);
    void addAnimation(std::unique_ptr<Animation> animation);
    void addIkConstraint(IkConstraintData constraint);
    void addTransformConstraint(TransformConstraintData constraint);
    void addEvent(EventData event);
    void addPathConstraint(PathConstraintData constraint);
    void setVersion(const std::string& version) { m_version = version; }

    const std::vector<BoneData>& getBones() const { return m_bones; }
    const std::vector<SlotData>& getSlots() const { return m_slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return m_skins; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return m_animations; }
    const std::vector<IkConstraintData>& getIkConstraints() const { return m_ikConstraints; }
    const std::vector<TransformConstraintData>& getTransformConstraints() const { return m_transformConstraints; }
    const std::vector<PathConstraintData>& getPathConstraints() const { return m_pathConstraints; }
    /// Setup values of the events the animations fire; their addresses stay fixed.
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return m_events; }
    const EventData* findEvent(const std::string& name) const;
    /// The editor version the file names, "" when it names none.
    const std::string& getVersion() const { return m_version; }

    /// Lookups by exact name, through an index (constant time); nullptr or -1 when absent.
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    int findIkConstraintIndex(const std::string& name) const;
    int findTransformConstraintIndex(const std::string& name) const;
    int findPathConstraintIndex(const std::string& name) const;
    /// The skin named "default", or nullptr.
    const Skin* getDefaultSkin() const { return m_defaultSkin; }

protected:
    SkeletonData() = default;

private:
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<std::unique_ptr<Skin>> m_skins;
    std::vector<std::unique_ptr<Animation>> m_animations;
    std::vector<IkConstraintData> m_ikConstraints;
    std::vector<TransformConstraintData> m_transformConstraints;
    std::vector<PathConstraintData> m_pathConstraints;
    std::vector<std::unique_ptr<EventData>> m_events;
    const Skin* m_defaultSkin = nullptr;
    std::string m_version;
    // Name to position; the first of a repeated name wins, as a scan from the front would find.
    std::unordered_map<std::string, int> m_boneIndex;
    std::unordered_map<std::string, int> m_slotIndex;
    std::unordered_map<std::string, int> m_skinIndex;
    std::unordered_map<std::string, int> m_animationIndex;
    std::unordered_map<std::string, int> m_ikIndex;
    std::unordered_map<std::string, int> m_transformIndex;
    std::unordered_map<std::string, int> m_eventIndex;
    std::unordered_map<std::string, int> m_pathIndex;
};

} // namespace engine
