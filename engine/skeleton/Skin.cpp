/*
 * Keeps one name-to-attachment map per slot and holds one reference for each stored entry, from
 * setAttachment until replacement or destruction.
 */
#include "skeleton/Skin.h"

#include <algorithm>

#include "skeleton/Attachment.h"

namespace engine {

Skin::Skin(std::string name, std::size_t slotCount) : m_name(std::move(name)), m_slots(slotCount) {}

Skin::~Skin()
{
    for (auto& slot : m_slots)
    {
        for (auto& entry : slot)
            entry.second->release();
    }
}

void Skin::setAttachment(std::size_t slotIndex, const std::string& name, Attachment* attachment)
{
    if (slotIndex >= m_slots.size() || attachment == nullptr)
        return;
    // Retaining comes before the release below, so setting the same attachment again under its
    // name cannot drop its last reference in between.
    attachment->retain();
    auto [it, inserted] = m_slots[slotIndex].try_emplace(name, attachment);
    // try_emplace leaves an existing entry untouched, so the old value is still there to release.
    if (!inserted)
    {
        it->second->release();
        it->second = attachment;
    }
}

Attachment* Skin::getAttachment(std::size_t slotIndex, const std::string& name) const
{
    if (slotIndex >= m_slots.size())
        return nullptr;
    const auto found = m_slots[slotIndex].find(name);
    return found == m_slots[slotIndex].end() ? nullptr : found->second;
}

bool Skin::lists(Required kind, int index) const
{
    const std::vector<int>& list = getRequired(kind);
    return std::find(list.begin(), list.end(), index) != list.end();
}

} // namespace engine
