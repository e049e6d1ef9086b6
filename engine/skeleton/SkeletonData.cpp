/*
 * Stores the parts of a loaded skeleton in vectors, with a hash map from name to position beside
 * each one. Each add function appends to both, and the find functions go through lookUp, so a
 * stored position must go on matching its element. Nothing is removed or reordered, which keeps
 * the two in step.
 */
#include "skeleton/SkeletonData.h"

namespace engine {

namespace {

// Gives -1 for an unknown name; the find functions that return pointers turn that into nullptr.
int lookUp(const std::unordered_map<std::string, int>& index, const std::string& name)
{
    const auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
}

} // namespace

SkeletonData* SkeletonData::create()
{
    SkeletonData* data = new SkeletonData();
    data->autorelease();
    return data;
}

void SkeletonData::addBone(BoneData bone)
{
    // The position is the current size, so it has to be taken before the push; any index the
    // caller had set is overwritten.
    bone.index = static_cast<int>(m_bones.size());
    // try_emplace leaves an existing entry alone, so a repeated name is still stored but the
    // lookup keeps the first. The name must be read before the bone is moved away.
    m_boneIndex.try_emplace(bone.name, bone.index);
    m_bones.push_back(std::move(bone));
}

void SkeletonData::addSlot(SlotData slot)
{
    slot.index = static_cast<int>(m_slots.size());
    m_slotIndex.try_emplace(slot.name, slot.index);
    m_slots.push_back(std::move(slot));
}

void SkeletonData::addSkin(std::unique_ptr<Skin> skin)
{
    // The plain pointer stays good while m_skins grows, because the vector moves only the owning
    // pointers and not the skins. The argument must not be null.
    if (skin->getName() == "default")
        m_defaultSkin = skin.get();
    m_skinIndex.try_emplace(skin->getName(), static_cast<int>(m_skins.size()));
    m_skins.push_back(std::move(skin));
}

void SkeletonData::addAnimation(std::unique_ptr<Animation> animation)
{
    m_animationIndex.try_emplace(animation->getName(), static_cast<int>(m_animations.size()));
    m_animations.push_back(std::move(animation));
}

void SkeletonData::addIkConstraint(IkConstraintData constraint)
{
    constraint.index = static_cast<int>(m_ikConstraints.size());
    m_ikIndex.try_emplace(constraint.name, constraint.index);
    m_ikConstraints.push_back(std::move(constraint));
}

void SkeletonData::addTransformConstraint(TransformConstraintData constraint)
{
    constraint.index = static_cast<int>(m_transformConstraints.size());
    m_transformIndex.try_emplace(constraint.name, constraint.index);
    m_transformConstraints.push_back(std::move(constraint));
}

void SkeletonData::addPathConstraint(PathConstraintData constraint)
{
    constraint.index = static_cast<int>(m_pathConstraints.size());
    m_pathIndex.try_emplace(constraint.name, constraint.index);
    m_pathConstraints.push_back(std::move(constraint));
}

int SkeletonData::findPathConstraintIndex(const std::string& name) const
{
    return lookUp(m_pathIndex, name);
}

void SkeletonData::addEvent(EventData event)
{
    m_eventIndex.try_emplace(event.name, static_cast<int>(m_events.size()));
    // Each event gets its own allocation, so pointers from findEvent survive later additions.
    m_events.push_back(std::make_unique<EventData>(std::move(event)));
}

const EventData* SkeletonData::findEvent(const std::string& name) const
{
    const int index = lookUp(m_eventIndex, name);
    return index < 0 ? nullptr : m_events[static_cast<std::size_t>(index)].get();
}

int SkeletonData::findIkConstraintIndex(const std::string& name) const
{
    return lookUp(m_ikIndex, name);
}

int SkeletonData::findTransformConstraintIndex(const std::string& name) const
{
    return lookUp(m_transformIndex, name);
}

const BoneData* SkeletonData::findBone(const std::string& name) const
{
    const int index = findBoneIndex(name);
    // Points into the vector itself, so a later addBone may leave it dangling; the same goes for
    // findSlot and addSlot.
    return index < 0 ? nullptr : &m_bones[static_cast<std::size_t>(index)];
}

int SkeletonData::findBoneIndex(const std::string& name) const
{
    return lookUp(m_boneIndex, name);
}

const SlotData* SkeletonData::findSlot(const std::string& name) const
{
    const int index = findSlotIndex(name);
    return index < 0 ? nullptr : &m_slots[static_cast<std::size_t>(index)];
}

int SkeletonData::findSlotIndex(const std::string& name) const
{
    return lookUp(m_slotIndex, name);
}

const Skin* SkeletonData::findSkin(const std::string& name) const
{
    const int index = lookUp(m_skinIndex, name);
    return index < 0 ? nullptr : m_skins[static_cast<std::size_t>(index)].get();
}

const Animation* SkeletonData::findAnimation(const std::string& name) const
{
    const int index = lookUp(m_animationIndex, name);
    return index < 0 ? nullptr : m_animations[static_cast<std::size_t>(index)].get();
}

} // namespace engine
