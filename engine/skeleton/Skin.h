#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Attachment;

/// A named set of attachments, keyed by slot index and attachment name. Retains its attachments.
class Skin
{
public:
    Skin(std::string name, std::size_t slotCount);
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;
    ~Skin();

    const std::string& getName() const { return m_name; }
    /// Retains the attachment, replacing any of that name on the slot. An index out of range does nothing.
    void setAttachment(std::size_t slotIndex, const std::string& name, Attachment* attachment);
    /// nullptr when the skin has none of that name on the slot.
    Attachment* getAttachment(std::size_t slotIndex, const std::string& name) const;
    /// Calls `visit` with every attachment the skin has on the slot.
    template <typename Visit>
    void forEachAttachment(std::size_t slotIndex, Visit visit) const
    {
        if (slotIndex >= m_slots.size())
            return;
        for (const auto& entry : m_slots[slotIndex])
            visit(entry.second);
    }

private:
    std::string m_name;
    std::vector<std::unordered_map<std::string, Attachment*>> m_slots; // values retained
};

} // namespace engine
