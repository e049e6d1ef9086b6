#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

/// An allocator whose value-less construction leaves the element uninitialised, so that a buffer sized for a
/// decoder or a read() is not zero-filled first and then overwritten.
template <typename T> class UninitialisedAllocator : public std::allocator<T>
{
public:
    template <typename U> struct rebind
    {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    // Only the value-less form: construction with values falls back to std::construct_at.
    template <typename U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
};

/// File contents and pixels: `Bytes(n)` and `resize(n)` leave the new bytes unset.
using Bytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

} // namespace engine
