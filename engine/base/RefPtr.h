#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

/// A handle that owns one reference to a Ref object: taking a pointer or copying a handle retains,
/// moving steals the reference, destruction and reset() release. Null is a valid value throughout.
/// The pointee's type must be complete wherever a handle is destroyed or assigned.
template <typename T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Retains `object`: the caller keeps its own reference (an autoreleased one from create(), say).
    explicit RefPtr(T* object) : m_object(object) { retainObject(m_object); }

    /// Takes over a reference the caller already owns (the one a new…() function hands out), without
    /// retaining again.
    [[nodiscard]] static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.m_object = object;
        return handle;
    }

    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& other)
    noexcept : m_object(other.detach()) {}

    ~RefPtr() { releaseObject(m_object); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.m_object);
        return *this;
    }

    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other)
        {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            releaseObject(old);
        }
        return *this;
    }

    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    /// Holds `object` instead, retaining it before the old one is released, so handing back the
    /// object already held is safe.
    void reset(T* object = nullptr)
    {
        retainObject(object);
        T* old = std::exchange(m_object, object);
        releaseObject(old);
    }

    /// Gives up the reference without releasing it: the caller now owns it.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_object, nullptr); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    template <typename U> bool operator==(const RefPtr<U>& other) const noexcept { return m_object == other.get(); }
    template <typename U> bool operator==(U* object) const noexcept { return m_object == object; }
    bool operator==(std::nullptr_t) const noexcept { return m_object == nullptr; }

private:
    static void retainObject(T* object)
    {
        if (object != nullptr)
            object->retain();
    }
    static void releaseObject(T* object)
    {
        if (object != nullptr)
            object->release();
    }

    T* m_object = nullptr;
};

} // namespace engine
