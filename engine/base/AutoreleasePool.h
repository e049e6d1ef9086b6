#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds one reference per autorelease() call until the end of the frame.
class AutoreleasePool
{
public:
    static AutoreleasePool& getInstance();

    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    /// Drains: what is still pending at exit is released, not dropped.
    ~AutoreleasePool();

    void addObject(Ref* object);
    /// Releases everything added so far; objects autoreleased while draining go to the next drain.
    void clear();
    /// Clears until nothing is pending, for the ends of runs and tests (a release may autorelease more).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
