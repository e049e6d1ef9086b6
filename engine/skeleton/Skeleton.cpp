#include "skeleton/Skeleton.h"

#include "base/Log.h"
#include "skeleton/Bone.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

Skeleton::Skeleton(SkeletonData* data) : m_data(data)
{
    if (m_data == nullptr)
        return;
    m_data->retain();
    for (const BoneData& bone : m_data->getBones())
    {
        assert(bone.parentIndex < static_cast<int>(m_bones.size()));
        const Bone* parent = bone.parentIndex < 0 ? nullptr : m_bones[static_cast<std::size_t>(bone.parentIndex)].get();
        m_bones.push_back(std::make_unique<Bone>(bone, parent));
    }
    for (const SlotData& slot : m_data->getSlots())
    {
        assert(slot.boneIndex >= 0 && static_cast<std::size_t>(slot.boneIndex) < m_bones.size());
        m_slots.push_back(std::make_unique<Slot>(slot, *m_bones[static_cast<std::size_t>(slot.boneIndex)]));
    }
    setSlotsToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton()
{
    // Bones and slots refer to the data's records.
    m_drawOrder.clear();
    m_slots.clear();
    m_bones.clear();
    safeRelease(m_data);
}

Bone* Skeleton::getRootBone() const
{
    return m_bones.empty() ? nullptr : m_bones.front().get();
}

Bone* Skeleton::findBone(const std::string& name) const
{
    const int index = findBoneIndex(name);
    return index < 0 ? nullptr : m_bones[static_cast<std::size_t>(index)].get();
}

int Skeleton::findBoneIndex(const std::string& name) const
{
    return m_data == nullptr ? -1 : m_data->findBoneIndex(name);
}

Slot* Skeleton::findSlot(const std::string& name) const
{
    const int index = findSlotIndex(name);
    return index < 0 ? nullptr : m_slots[static_cast<std::size_t>(index)].get();
}

int Skeleton::findSlotIndex(const std::string& name) const
{
    return m_data == nullptr ? -1 : m_data->findSlotIndex(name);
}

bool Skeleton::setSkin(const std::string& name)
{
    const Skin* skin = m_data == nullptr ? nullptr : m_data->findSkin(name);
    if (skin == nullptr)
    {
        log::warn("skeleton", "setSkin: no skin '" + name + "'");
        return false;
    }
    m_skin = skin;
    attachSetupAttachments();
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const
{
    if (m_data == nullptr || slotIndex < 0)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(slotIndex);
    Attachment* attachment = m_skin != nullptr ? m_skin->getAttachment(index, attachmentName) : nullptr;
    if (attachment == nullptr && m_data->getDefaultSkin() != nullptr)
        attachment = m_data->getDefaultSkin()->getAttachment(index, attachmentName);
    return attachment;
}

Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const
{
    return getAttachment(findSlotIndex(slotName), attachmentName);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    const int index = findSlotIndex(slotName);
    if (index < 0)
    {
        log::warn("skeleton", "setAttachment: no slot '" + slotName + "'");
        return false;
    }
    Attachment* attachment = nullptr;
    if (!attachmentName.empty())
    {
        attachment = getAttachment(index, attachmentName);
        if (attachment == nullptr)
        {
            log::warn("skeleton", "setAttachment: no attachment '" + attachmentName + "' for slot '" + slotName + "'");
            return false;
        }
    }
    m_slots[static_cast<std::size_t>(index)]->setAttachment(attachment);
    return true;
}

void Skeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose()
{
    for (const std::unique_ptr<Bone>& bone : m_bones)
        bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose()
{
    m_drawOrder.clear();
    for (const std::unique_ptr<Slot>& slot : m_slots)
    {
        slot->setColor(slot->getData().color);
        slot->setDarkColor(slot->getData().darkColor);
        m_drawOrder.push_back(slot.get());
    }
    attachSetupAttachments();
}

void Skeleton::attachSetupAttachments()
{
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        const std::string& name = m_slots[i]->getData().attachmentName;
        m_slots[i]->setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
    }
}

void Skeleton::updateWorldTransform()
{
    for (const std::unique_ptr<Bone>& bone : m_bones)
        bone->updateWorldTransform(*this);
}

void Skeleton::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

Rect Skeleton::getBounds() const
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float minX = kInfinity;
    float minY = kInfinity;
    float maxX = -kInfinity;
    float maxY = -kInfinity;
    for (const Slot* slot : m_drawOrder)
    {
        const auto* region = dynamic_cast<const RegionAttachment*>(slot->getAttachment());
        if (region == nullptr)
            continue;
        for (const Vec2& corner : region->computeWorldVertices(slot->getBone()))
        {
            minX = std::min(minX, corner.x);
            minY = std::min(minY, corner.y);
            maxX = std::max(maxX, corner.x);
            maxY = std::max(maxY, corner.y);
        }
    }
    if (minX > maxX)
        return Rect(m_x, m_y, 0.0f, 0.0f);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
