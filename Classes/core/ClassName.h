#pragma once

#include <string>
#include <typeinfo>

namespace game {

/// The unqualified C++ name of a type ("CareView"), for a node's getDescription() and the screen views.
std::string classNameOf(const std::type_info& type);

/// The name of the object's dynamic type.
template <typename T> std::string classNameOf(const T& object)
{
    return classNameOf(typeid(object));
}

} // namespace game
