#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds one reference per autorelease() call until the end of the frame.
class AutoreleasePool
{
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases everything added so far; objects autoreleased while draining go to the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
