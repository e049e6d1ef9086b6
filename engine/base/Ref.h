#pragma once

#include <type_traits>

namespace engine {

/// Intrusive reference count. Objects start with a count of 1; create() functions autorelease that
/// first reference so an object nobody retains dies when the frame's pool drains.
class Ref
{
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Deletes the object when the count reaches 0.
    void release();
    /// Hands one reference to the current autorelease pool. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

/// The end of a create(): hands an initialised object to the autorelease pool, or releases one whose
/// initialisation failed and gives nullptr.
template <typename T> T* autoreleasedIfInitialised(T* object, bool initialised)
{
    if (!initialised)
    {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// The same, running `init(object)` for the answer.
template <typename T, typename Init>
requires std::is_invocable_r_v<bool, Init, T*> T* autoreleasedIfInitialised(T* object, Init&& init)
{
    return autoreleasedIfInitialised(object, init(object));
}

/// Releases a retained pointer and nulls it.
template <typename T> void safeRelease(T*& p)
{
    if (p != nullptr)
    {
        p->release();
        p = nullptr;
    }
}

/// Replaces a retained member: retains the new value first so assigning the same object is safe.
template <typename T> void assignRetained(T*& member, T* value)
{
    if (value != nullptr)
        value->retain();
    if (member != nullptr)
        member->release();
    member = value;
}

} // namespace engine
