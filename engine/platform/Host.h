#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// An object the host handed back (the "getAd" result); 0 is the null object.
struct HostObject
{
    std::uint64_t handle = 0;
};

/// A host method by host class role ("PlatformActivity", ...), method name and JNI descriptor.
struct HostMethod
{
    std::string role;
    std::string name;
    std::string signature; // JNI descriptor, e.g. "(Ljava/lang/String;)V"
    bool isStatic = true;
};

using HostArgument = std::variant<std::string, int, bool>;
/// Nothing (void or a failed call), an int ("()I") or an object (an object return type).
using HostResult = std::variant<std::monostate, int, HostObject>;

/// The host application as the game sees it: methods it may or may not have. The desktop host and
/// the tests' recording host implement it.
class Host
{
public:
    virtual ~Host() = default;

    virtual bool hasMethod(const HostMethod& method) const = 0;
    /// Only called for a method hasMethod() accepted. `target` is the null object for static methods.
    virtual HostResult call(const HostMethod& method, HostObject target, const std::vector<HostArgument>& args) = 0;
};

} // namespace engine
