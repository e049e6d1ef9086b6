/*
 * Keeps named callbacks in a vector searched by exact name, so names() lists them in the order
 * they were first added. add() replaces an entry in place, so a name occurs at most once and
 * call() runs at most one entry.
 */
#include "platform/NativeEntries.h"

namespace engine {

NativeEntries& NativeEntries::getInstance()
{
    static NativeEntries instance;
    return instance;
}

void NativeEntries::add(const std::string& name, Entry entry)
{
    for (auto& existing : m_entries)
    {
        if (existing.first == name)
        {
            existing.second = std::move(entry);
            return;
        }
    }
    m_entries.emplace_back(name, std::move(entry));
}

bool NativeEntries::call(const std::string& name, const std::string& argument)
{
    for (auto& existing : m_entries)
    {
        if (existing.first == name)
        {
            // Copy: an entry may register others.
            Entry entry = existing.second;
            // Do not touch `existing` after this: an entry that adds others may reallocate
            // m_entries.
            entry(argument);
            return true;
        }
    }
    return false;
}

bool NativeEntries::has(const std::string& name) const
{
    for (const auto& existing : m_entries)
    {
        if (existing.first == name)
            return true;
    }
    return false;
}

std::vector<std::string> NativeEntries::names() const
{
    std::vector<std::string> result;
    for (const auto& existing : m_entries)
        result.push_back(existing.first);
    return result;
}

} // namespace engine
