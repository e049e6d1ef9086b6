#pragma once

#include "platform/Host.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Stands in for the engine's JNI helper: finds host methods and calls them on the current host.
/// With no host every lookup fails. Every attempt is traced once: a failed lookup as found:false, a
/// call as found:true with its arguments. Main thread only.
class HostBridge
{
public:
    /// The result of a lookup; call() does nothing with one that was not found.
    struct MethodInfo
    {
        HostMethod method;
        bool found = false;
    };

    static HostBridge& getInstance();
    /// Removes the host.
    static void reset();

    /// Shares the host with the caller; nullptr removes it.
    void setHost(std::shared_ptr<Host> host) { m_host = std::move(host); }
    Host* getHost() const { return m_host.get(); }

    /// Traced when not found.
    MethodInfo findStaticMethod(const std::string& role, const std::string& name, const std::string& signature);
    /// An instance method, to call on an object the host returned. Traced when not found.
    MethodInfo findMethod(const std::string& role, const std::string& name, const std::string& signature);
    /// Calls a found static method; monostate for one that was not found.
    HostResult call(const MethodInfo& info, const std::vector<HostArgument>& args = {});
    /// Calls a found instance method on `target`; monostate for one not found or a null target.
    HostResult callOn(HostObject target, const MethodInfo& info, const std::vector<HostArgument>& args = {});

    /// Lookup and call in one, traced once; false when the method was not found.
    bool callStaticVoid(const std::string& role, const std::string& name, const std::string& signature,
                        const std::vector<HostArgument>& args = {});
    /// Lookup and call in one, traced once; nullopt when the method was not found.
    std::optional<HostResult> callStatic(const std::string& role, const std::string& name, const std::string& signature,
                                         const std::vector<HostArgument>& args = {});

private:
    HostBridge() = default;

    MethodInfo lookup(HostMethod method) const;
    HostResult invoke(const MethodInfo& info, HostObject target, const std::vector<HostArgument>& args);
    static void traceCall(const HostMethod& method, const std::vector<HostArgument>& args, bool found);

    std::shared_ptr<Host> m_host;
};

} // namespace engine
