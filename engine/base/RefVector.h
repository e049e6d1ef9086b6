#pragma once

#include "base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// A vector that owns one reference to each of its elements: adding retains, removing releases, a
/// copy retains every element again. Reads give the plain pointers (items() is the vector itself).
template <typename T> class RefVector
{
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    /// Retains each of `objects`.
    explicit RefVector(const std::vector<T*>& objects) : m_items(objects) { retainAll(); }
    RefVector(const RefVector& other) : RefVector(other.m_items) {}
    RefVector(RefVector&& other) noexcept : m_items(std::exchange(other.m_items, {})) {}
    ~RefVector() { clear(); }

    RefVector& operator=(RefVector other) noexcept
    {
        std::swap(m_items, other.m_items);
        return *this;
    }

    const std::vector<T*>& items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    T* operator[](std::size_t index) const { return m_items[index]; }
    T* front() const { return m_items.front(); }
    T* back() const { return m_items.back(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool contains(const T* object) const { return std::find(m_items.begin(), m_items.end(), object) != m_items.end(); }

    void pushBack(T* object)
    {
        object->retain();
        m_items.push_back(object);
    }

    /// Puts `object` at `index`, retaining it before the old element is released.
    void replace(std::size_t index, T* object)
    {
        object->retain();
        std::swap(m_items[index], object);
        object->release();
    }

    /// Removes and releases the first occurrence; false when `object` is not held.
    bool eraseObject(const T* object)
    {
        auto it = std::find(m_items.begin(), m_items.end(), object);
        if (it == m_items.end())
            return false;
        T* removed = *it;
        m_items.erase(it);
        removed->release();
        return true;
    }

    void popBack()
    {
        T* removed = m_items.back();
        m_items.pop_back();
        removed->release();
    }

    /// Releases every element, first to last, after the vector is already empty, so that a destructor
    /// running meanwhile sees no half-emptied vector.
    void clear()
    {
        std::vector<T*> removed = std::exchange(m_items, {});
        for (T* object : removed)
            object->release();
    }

    /// Reorders the elements; no reference changes hands.
    template <typename Less> void stableSort(Less less) { std::stable_sort(m_items.begin(), m_items.end(), less); }

private:
    void retainAll()
    {
        for (T* object : m_items)
            object->retain();
    }

    std::vector<T*> m_items;
};

} // namespace engine
