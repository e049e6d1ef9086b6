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
    template <typename Visit> void forEachAttachment(std::size_t slotIndex, Visit visit) const
    {
        if (slotIndex >= m_slots.size())
            return;
        for (const auto& entry : m_slots[slotIndex])
            visit(entry.second);
    }

    /// What the skin switches on: skin-only bones and constraints (indexes into the skeleton data's lists).
    enum class Required
    {
        Bones,
        Ik,
        Transform,
        Path
    };
    const std::vector<int>& getRequired(Required kind) const { return m_required[static_cast<std::size_t>(kind)]; }
    void setRequired(Required kind, std::vector<int> indexes)
    {
        m_required[static_cast<std::size_t>(kind)] = std::move(indexes);
    }
    bool lists(Required kind, int index) const;

private:
    std::string m_name;
    std::vector<int> m_required[4];
    std::vector<std::unordered_map<std::string, Attachment*>> m_slots; // values retained
};

} // namespace engine
