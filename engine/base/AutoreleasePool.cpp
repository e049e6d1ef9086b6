/*
 * Collects raw pointers without retaining them and later releases each entry once, so an object
 * added twice is released twice.
 */
#include "base/AutoreleasePool.h"

#include "base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

void AutoreleasePool::clear()
{
    // Swapped out first: a release may run a destructor that autoreleases, and growing the vector
    // being iterated would invalidate the loop.
    std::vector<Ref*> objects;
    objects.swap(m_objects);
    for (Ref* object : objects)
        object->release();
}

void AutoreleasePool::drain()
{
    while (!m_objects.empty())
        clear();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
