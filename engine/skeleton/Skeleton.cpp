/*
 * Builds a posable instance of a SkeletonData and keeps the ordered list of steps that computes
 * its world transforms. updateCache() decides which bones and constraints are active and lines
 * them up so that each constraint finds its inputs computed and the bones below it are computed
 * again afterwards; updateWorldTransform() just runs that list. A change of skin can alter both,
 * so setSkin() rebuilds the list. Attachments are looked up in the current skin first, then in the
 * default one. Bones, slots and constraints refer to records in the data, which is therefore
 * retained for the skeleton's whole life.
 */
#include "skeleton/Skeleton.h"

#include "base/Log.h"
#include "skeleton/Bone.h"
#include "skeleton/IkConstraint.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/PathAttachment.h"
#include "skeleton/PathConstraint.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Skin.h"
#include "skeleton/Slot.h"
#include "skeleton/TransformConstraint.h"
#include "skeleton/VertexAttachment.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

// Null data gives an empty skeleton: the name lookups then find nothing and the loops have nothing
// to visit.
Skeleton::Skeleton(SkeletonData* data) : m_data(data)
{
    if (m_data == nullptr)
        return;
    m_data->retain();
    for (const BoneData& bone : m_data->getBones())
    {
        // Parents must come before their children in the data, so that the parent already exists
        // when its pointer is taken.
        assert(bone.parentIndex < static_cast<int>(m_bones.size()));
        const Bone* parent = bone.parentIndex < 0 ? nullptr : m_bones[static_cast<std::size_t>(bone.parentIndex)].get();
        m_bones.push_back(std::make_unique<Bone>(bone, parent, *this));
    }
    // The reverse of parentIndex, which sortReset needs to walk down the tree.
    m_children.resize(m_bones.size());
    for (const BoneData& bone : m_data->getBones())
    {
        if (bone.parentIndex >= 0)
            m_children[static_cast<std::size_t>(bone.parentIndex)].push_back(static_cast<std::size_t>(bone.index));
    }
    for (const IkConstraintData& constraint : m_data->getIkConstraints())
        m_ikConstraints.push_back(std::make_unique<IkConstraint>(constraint, *this));
    for (const TransformConstraintData& constraint : m_data->getTransformConstraints())
        m_transformConstraints.push_back(std::make_unique<TransformConstraint>(constraint, *this));
    for (const SlotData& slot : m_data->getSlots())
    {
        assert(slot.boneIndex >= 0 && static_cast<std::size_t>(slot.boneIndex) < m_bones.size());
        m_slots.push_back(std::make_unique<Slot>(slot, *m_bones[static_cast<std::size_t>(slot.boneIndex)]));
    }
    // Path constraints follow a slot.
    for (const PathConstraintData& constraint : m_data->getPathConstraints())
        m_pathConstraints.push_back(std::make_unique<PathConstraint>(constraint, *this));
    // The order matters: updateCache looks at the attachment that a path constraint's target slot
    // shows, and updateWorldTransform runs the list that updateCache makes.
    setSlotsToSetupPose();
    updateCache();
    updateWorldTransform();
}

Skeleton::~Skeleton()
{
    // Bones and slots refer to the data's records.
    m_drawOrder.clear();
    m_updateCache.clear();
    m_ikConstraints.clear();
    m_transformConstraints.clear();
    m_pathConstraints.clear();
    m_slots.clear();
    m_bones.clear();
    // Comes last, and the containers are cleared by hand, because members are destroyed after this
    // body, when the release may already have freed the records they refer to.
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

// An unknown name leaves the current skin in place. On success the slots go back to their setup
// attachments, looked up in the new skin, which replaces what setAttachment put there. World
// transforms stay as they were until the next updateWorldTransform().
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
    updateCache();
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const
{
    if (m_data == nullptr || slotIndex < 0)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(slotIndex);
    // The current skin wins; the default skin fills in what it lacks.
    Attachment* attachment = m_skin != nullptr ? m_skin->getAttachment(index, attachmentName) : nullptr;
    if (attachment == nullptr && m_data->getDefaultSkin() != nullptr)
        attachment = m_data->getDefaultSkin()->getAttachment(index, attachmentName);
    return attachment;
}

Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const
{
    // An unknown slot name arrives as -1 and yields nullptr.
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
    // An empty name clears the slot, while a name found in neither skin leaves the slot as it was.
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

// Resets the constraints' settings along with the bones, since timelines change those too. World
// transforms are not recomputed here.
void Skeleton::setBonesToSetupPose()
{
    for (const std::unique_ptr<Bone>& bone : m_bones)
        bone->setToSetupPose();
    for (const std::unique_ptr<IkConstraint>& constraint : m_ikConstraints)
        constraint->setToSetupPose();
    for (const std::unique_ptr<TransformConstraint>& constraint : m_transformConstraints)
        constraint->setToSetupPose();
    for (const std::unique_ptr<PathConstraint>& constraint : m_pathConstraints)
        constraint->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose()
{
    // Rebuilding the list also restores the data's draw order and gives it one entry per slot,
    // which setDrawOrder relies on when it assigns by index.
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
        // A slot without a setup attachment is emptied explicitly, or it would keep what it showed
        // before.
        m_slots[i]->setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
    }
}

void Skeleton::updateWorldTransform()
{
    // updateCache lists here bones that a constraint handles before any entry of their own has
    // run, so they are reset up front.
    for (Bone* bone : m_resetList)
        bone->resetAppliedToLocal();
    // An entry has one pointer set, so what is not a bone, IK or transform constraint is a path
    // constraint.
    for (const CacheEntry& entry : m_updateCache)
    {
        if (entry.bone != nullptr)
            entry.bone->updateWorldTransform();
        else if (entry.ik != nullptr)
            entry.ik->apply();
        else if (entry.transform != nullptr)
            entry.transform->apply();
        else
            entry.path->apply();
    }
}

// Works through the constraints in order. For each it adds the bones that the constraint reads,
// then the constraint, then marks the bones below the constrained ones as out of date, so that
// they are added again when next needed. A bone can therefore appear more than once. Whatever is
// still missing at the end is added last.
void Skeleton::updateCache()
{
    m_updateCache.clear();
    m_resetList.clear();
    // `placed` says that a bone is up to date at this point of the list and can be cleared again;
    // `inCache` says that it has been added at some time and stays set.
    std::vector<char> placed(m_bones.size(), 0);
    std::vector<char> inCache(m_bones.size(), 0);
    // Has to run first, because the active flags decide how `placed` starts out.
    updateActive();
    // Inactive bones are never added.
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        placed[i] = m_bones[i]->isActive() ? 0 : 1;
    // Constraints in their update order; kinds in a fixed order where two share a number.
    struct Step
    {
        int order;
        int kind;
        std::size_t index;
    };
    std::vector<Step> steps;
    for (std::size_t i = 0; i < m_ikConstraints.size(); ++i)
        steps.push_back({m_ikConstraints[i]->getData().order, 0, i});
    for (std::size_t i = 0; i < m_transformConstraints.size(); ++i)
        steps.push_back({m_transformConstraints[i]->getData().order, 1, i});
    for (std::size_t i = 0; i < m_pathConstraints.size(); ++i)
        steps.push_back({m_pathConstraints[i]->getData().order, 2, i});
    // IK with order 1, path with order 0 and transform with order 1 come out as path, IK,
    // transform. Equal kinds with equal orders keep the data's order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.order != b.order ? a.order < b.order : a.kind < b.kind;
    });
    for (std::size_t i = 1; i < steps.size(); ++i)
    {
        if (steps[i].order == steps[i - 1].order)
        {
            log::warn("skeleton", "two constraints share update order " + std::to_string(steps[i].order));
            // One warning is enough, however many constraints collide.
            break;
        }
    }
    const auto indexOf = [](const Bone* bone) { return static_cast<std::size_t>(bone->getData().index); };
    const auto add = [&](std::size_t bone) {
        const std::size_t before = m_updateCache.size();
        // sortBone appends nothing but bones, so the new entries can be read through their bone
        // pointer.
        sortBone(bone, placed);
        for (std::size_t i = before; i < m_updateCache.size(); ++i)
            inCache[indexOf(m_updateCache[i].bone)] = 1;
    };
    for (const Step& step : steps)
    {
        const bool active = step.kind == 0   ? m_ikConstraints[step.index]->isActive()
                            : step.kind == 1 ? m_transformConstraints[step.index]->isActive()
                                             : m_pathConstraints[step.index]->isActive();
        if (!active)
            continue;
        if (step.kind == 0)
        {
            IkConstraint& ik = *m_ikConstraints[step.index];
            add(indexOf(ik.getTarget()));
            const std::vector<Bone*>& bones = ik.getBones();
            if (bones.empty())
                continue;
            // Just the first bone of the chain is added with its ancestors. The last one is left
            // to the constraint, and if nothing has added it so far it goes on the reset list.
            add(indexOf(bones.front()));
            if (bones.size() > 1 && !inCache[indexOf(bones.back())])
                m_resetList.push_back(bones.back());
            m_updateCache.push_back({nullptr, &ik, nullptr});
            // With root, target, upper, lower and hand, where IK bends upper and lower, the list
            // becomes root, target, upper, IK, hand. Lower counts as placed after the constraint,
            // so it is not computed over the result, while hand follows it.
            for (std::size_t child : m_children[indexOf(bones.front())])
                sortReset(child, placed);
            placed[indexOf(bones.back())] = 1;
        }
        else if (step.kind == 2)
        {
            PathConstraint& constraint = *m_pathConstraints[step.index];
            Slot* target = constraint.getTarget();
            if (target == nullptr)
                continue;
            // The bones the path's vertices follow: in the active and default skins, and the one shown.
            const auto addPathBones = [&](const Attachment* attachment) {
                const auto* path = dynamic_cast<const PathAttachment*>(attachment);
                if (path == nullptr)
                    return;
                // Without weights all the path's vertices follow the slot's own bone.
                if (!path->isWeighted())
                {
                    add(indexOf(&target->getBone()));
                    return;
                }
                const std::vector<int>& bones = path->getBones();
                for (std::size_t i = 0; i < bones.size();)
                {
                    // The list holds, per vertex, a bone count and then that many bone indices: 2,
                    // 4, 7, 1, 4 means bones 4 and 7 for the first vertex and bone 4 for the
                    // second. The check on `i` stops a list that ends early.
                    const std::size_t n = static_cast<std::size_t>(bones[i++]);
                    for (std::size_t k = 0; k < n && i < bones.size(); ++k, ++i)
                        add(static_cast<std::size_t>(bones[i]));
                }
            };
            const std::size_t slotIndex = static_cast<std::size_t>(target->getData().index);
            // Covers the slot's other paths in these skins too, so that switching between them
            // does not need a new order.
            for (const Skin* skin : {m_skin, m_data->getDefaultSkin()})
            {
                if (skin == nullptr)
                    continue;
                skin->forEachAttachment(slotIndex, addPathBones);
            }
            addPathBones(target->getAttachment());
            for (Bone* bone : constraint.getBones())
                add(indexOf(bone));
            m_updateCache.push_back({nullptr, nullptr, nullptr, &constraint});
            for (Bone* bone : constraint.getBones())
            {
                for (std::size_t child : m_children[indexOf(bone)])
                    sortReset(child, placed);
            }
            // A separate loop, because one constrained bone may be the parent of another. If the
            // child were marked first, resetting the parent's children would clear it again, and
            // it would be recomputed over the constraint's result.
            for (Bone* bone : constraint.getBones())
                placed[indexOf(bone)] = 1;
        }
        else
        {
            TransformConstraint& constraint = *m_transformConstraints[step.index];
            add(indexOf(constraint.getTarget()));
            for (Bone* bone : constraint.getBones())
            {
                // In local mode a bone needs its parent computed but not itself, so it is not
                // added here; if no earlier step has added it, it goes on the reset list.
                if (constraint.getData().local)
                {
                    if (bone->getParent() != nullptr)
                        add(indexOf(bone->getParent()));
                    if (!inCache[indexOf(bone)])
                        m_resetList.push_back(bone);
                }
                else
                {
                    add(indexOf(bone));
                }
            }
            m_updateCache.push_back({nullptr, nullptr, &constraint});
            for (Bone* bone : constraint.getBones())
            {
                for (std::size_t child : m_children[indexOf(bone)])
                    sortReset(child, placed);
            }
            // Marked after all the resets, for the same reason as with paths.
            for (Bone* bone : constraint.getBones())
                placed[indexOf(bone)] = 1;
        }
    }
    // Adds the bones that no constraint asked for and those cleared since; for a bone still marked
    // as placed this does nothing.
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        add(i);
}

void Skeleton::updateActive()
{
    using Required = Skin::Required;
    // Without a skin nothing is listed, so whatever requires a skin stays off.
    const auto listed = [this](Required kind, int index) { return m_skin != nullptr && m_skin->lists(kind, index); };
    for (const std::unique_ptr<Bone>& bone : m_bones)
        bone->setActive(!bone->getData().skinRequired);
    if (m_skin != nullptr)
    {
        // A listed bone switches on its ancestors too.
        for (int index : m_skin->getRequired(Required::Bones))
        {
            // A bone's world transform builds on its parent's, so an active bone below an inactive
            // one would have nothing current to follow.
            for (int at = index; at >= 0; at = m_bones[static_cast<std::size_t>(at)]->getData().parentIndex)
                m_bones[static_cast<std::size_t>(at)]->setActive(true);
        }
    }
    // A constraint whose target is inactive is off even when the skin lists it, as the target's
    // transform would not be computed.
    for (const std::unique_ptr<IkConstraint>& ik : m_ikConstraints)
        ik->setActive(ik->getTarget()->isActive() &&
                      (!ik->getData().skinRequired || listed(Required::Ik, ik->getData().index)));
    for (const std::unique_ptr<TransformConstraint>& tc : m_transformConstraints)
        tc->setActive(tc->getTarget()->isActive() &&
                      (!tc->getData().skinRequired || listed(Required::Transform, tc->getData().index)));
    for (const std::unique_ptr<PathConstraint>& path : m_pathConstraints)
        path->setActive(path->getTarget() != nullptr && path->getTarget()->getBone().isActive() &&
                        (!path->getData().skinRequired || listed(Required::Path, path->getData().index)));
}

// Adds a bone after those of its ancestors that are not up to date. It climbs until it meets a
// placed bone or the root, then appends in reverse so that parents come first: in the chain 0, 1,
// 2, 3 with 1 placed, asking for 3 collects 3 and 2 and appends 2, then 3.
void Skeleton::sortBone(std::size_t bone, std::vector<char>& placed)
{
    // Iterative: a chain of bones may be far deeper than the stack allows recursion.
    std::vector<std::size_t> pending;
    for (std::size_t i = bone;;)
    {
        if (placed[i])
            break;
        pending.push_back(i);
        const int parent = m_bones[i]->getData().parentIndex;
        if (parent < 0)
            break;
        i = static_cast<std::size_t>(parent);
    }
    for (std::size_t k = pending.size(); k-- > 0;)
    {
        m_updateCache.push_back({m_bones[pending[k]].get(), nullptr, nullptr});
        placed[pending[k]] = 1;
    }
}

// Clears the mark on a bone and on the placed bones below it, so that sortBone adds them again
// after the constraint. The walk does not go past a bone that is already cleared or is inactive;
// inactive bones keep their mark, which is what keeps them out of the list.
void Skeleton::sortReset(std::size_t bone, std::vector<char>& placed)
{
    std::vector<std::size_t> pending{bone};
    while (!pending.empty())
    {
        const std::size_t i = pending.back();
        pending.pop_back();
        if (!placed[i] || !m_bones[i]->isActive())
            continue;
        placed[i] = 0;
        pending.insert(pending.end(), m_children[i].begin(), m_children[i].end());
    }
}

IkConstraint* Skeleton::findIkConstraint(const std::string& name) const
{
    const int index = m_data == nullptr ? -1 : m_data->findIkConstraintIndex(name);
    return index < 0 ? nullptr : m_ikConstraints[static_cast<std::size_t>(index)].get();
}

TransformConstraint* Skeleton::findTransformConstraint(const std::string& name) const
{
    const int index = m_data == nullptr ? -1 : m_data->findTransformConstraintIndex(name);
    return index < 0 ? nullptr : m_transformConstraints[static_cast<std::size_t>(index)].get();
}

PathConstraint* Skeleton::findPathConstraint(const std::string& name) const
{
    const int index = m_data == nullptr ? -1 : m_data->findPathConstraintIndex(name);
    return index < 0 ? nullptr : m_pathConstraints[static_cast<std::size_t>(index)].get();
}

// Names the steps in the order they run. Constraints get a prefix for their kind, and a bone that
// is computed again after a constraint is listed again.
std::vector<std::string> Skeleton::describeUpdateCache() const
{
    std::vector<std::string> names;
    for (const CacheEntry& entry : m_updateCache)
    {
        if (entry.bone != nullptr)
            names.push_back(entry.bone->getData().name);
        else if (entry.ik != nullptr)
            names.push_back("ik:" + entry.ik->getData().name);
        else if (entry.transform != nullptr)
            names.push_back("transform:" + entry.transform->getData().name);
        else
            names.push_back("path:" + entry.path->getData().name);
    }
    return names;
}

std::vector<std::string> Skeleton::describeResetList() const
{
    std::vector<std::string> names;
    for (const Bone* bone : m_resetList)
        names.push_back(bone->getData().name);
    return names;
}

void Skeleton::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

// Entry i is the index of the slot that goes to place i, so 2, 0, 1 puts slot 2 first. An empty
// list restores the data's order and a list of the wrong length is ignored. The indices themselves
// must be valid, as they are used unchecked.
void Skeleton::setDrawOrder(const std::vector<int>& order)
{
    if (order.empty())
    {
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            m_drawOrder[i] = m_slots[i].get();
        return;
    }
    if (order.size() != m_slots.size())
        return;
    for (std::size_t i = 0; i < order.size(); ++i)
        m_drawOrder[i] = m_slots[static_cast<std::size_t>(order[i])].get();
}

// Encloses the region and mesh attachments being shown, using the bones' world transforms as last
// computed; other kinds of attachment add nothing.
Rect Skeleton::getBounds() const
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Starting from infinities lets the first point set all four limits.
    float minX = kInfinity;
    float minY = kInfinity;
    float maxX = -kInfinity;
    float maxY = -kInfinity;
    for (const Slot* slot : m_drawOrder)
    {
        const auto include = [&](float x, float y) {
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        };
        if (const auto* region = dynamic_cast<const RegionAttachment*>(slot->getAttachment()))
        {
            for (const Vec2& corner : region->computeWorldVertices(slot->getBone()))
                include(corner.x, corner.y);
        }
        else if (const auto* mesh = dynamic_cast<const MeshAttachment*>(slot->getAttachment()))
        {
            std::vector<float> world;
            mesh->computeWorldVertices(*slot, world);
            for (std::size_t i = 0; i + 1 < world.size(); i += 2)
                include(world[i], world[i + 1]);
        }
    }
    // The limits are still crossed when no point was included; the result is then an empty
    // rectangle at the skeleton's position.
    if (minX > maxX)
        return Rect(m_x, m_y, 0.0f, 0.0f);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine
