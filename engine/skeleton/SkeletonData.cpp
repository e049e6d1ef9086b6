#include "skeleton/SkeletonData.h"

namespace engine {

namespace {

template <typename T>
int indexByName(const std::vector<T>& items, const std::string& name)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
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
    bone.index = static_cast<int>(m_bones.size());
    m_bones.push_back(std::move(bone));
}

void SkeletonData::addSlot(SlotData slot)
{
    slot.index = static_cast<int>(m_slots.size());
    m_slots.push_back(std::move(slot));
}

void SkeletonData::addSkin(std::unique_ptr<Skin> skin)
{
    if (skin->getName() == "default")
        m_defaultSkin = skin.get();
    m_skins.push_back(std::move(skin));
}

void SkeletonData::addAnimation(std::unique_ptr<Animation> animation)
{
    m_animations.push_back(std::move(animation));
}

const BoneData* SkeletonData::findBone(const std::string& name) const
{
    const int index = findBoneIndex(name);
    return index < 0 ? nullptr : &m_bones[static_cast<std::size_t>(index)];
}

int SkeletonData::findBoneIndex(const std::string& name) const
{
    return indexByName(m_bones, name);
}

const SlotData* SkeletonData::findSlot(const std::string& name) const
{
    const int index = findSlotIndex(name);
    return index < 0 ? nullptr : &m_slots[static_cast<std::size_t>(index)];
}

int SkeletonData::findSlotIndex(const std::string& name) const
{
    return indexByName(m_slots, name);
}

const Skin* SkeletonData::findSkin(const std::string& name) const
{
    for (const std::unique_ptr<Skin>& skin : m_skins)
    {
        if (skin->getName() == name)
            return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const
{
    for (const std::unique_ptr<Animation>& animation : m_animations)
    {
        if (animation->getName() == name)
            return animation.get();
    }
    return nullptr;
}

} // namespace engine
