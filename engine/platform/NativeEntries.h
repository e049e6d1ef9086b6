#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The functions the host calls into the game by name (the native entry points). The game registers them
/// at start; the desktop host, the driver's `notice` lines and the harness call them between frames.
class NativeEntries
{
public:
    using Entry = std::function<void(const std::string& argument)>;

    static NativeEntries& getInstance();

    void add(const std::string& name, Entry entry);
    /// False when no entry has that name.
    bool call(const std::string& name, const std::string& argument = {});
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    /// Forgets every entry (a new launch registers its own).
    void clear() { m_entries.clear(); }

private:
    std::vector<std::pair<std::string, Entry>> m_entries;
};

} // namespace engine
