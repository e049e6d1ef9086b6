#pragma once

namespace engine::detail {

/// The end of a create(): hands an initialised object to the autorelease pool, or releases one whose
/// initialisation failed and gives nullptr.
template <typename T>
T* autoreleasedIfInitialised(T* object, bool initialised)
{
    if (!initialised)
    {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine::detail
