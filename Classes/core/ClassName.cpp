/*
 * Turns type information into a short class name by demangling it and then cutting off the
 * enclosing namespaces.
 */
#include "core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

namespace {
/// Drops namespace qualifiers outside template arguments: "(anonymous namespace)::Probe" gives "Probe".
std::string unqualified(const std::string& name)
{
    // Depth counts open template brackets: in "game::Screen<game::CareView>" only the first "::"
    // counts, so start ends at 6 and "Screen<game::CareView>" remains.
    int depth = 0;
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i + 1 < name.size(); ++i)
    {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}
} // namespace

std::string classNameOf(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with free,
    // not delete.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    if (status != 0 || demangled == nullptr)
        return type.name();
    return unqualified(demangled.get());
}

} // namespace game
