/*
 * Routes the game's calls to whichever host the singleton currently shares. A caller either looks
 * a method up, keeps the MethodInfo and passes it to call() or callOn(), or does both at once
 * through callStatic(). Both ways end in invoke(), which checks the host again, traces the call
 * and then makes it, so the trace comes before anything the host does in response.
 */
#include "platform/HostBridge.h"

#include "base/Trace.h"

namespace engine {

HostBridge& HostBridge::getInstance()
{
    static HostBridge instance;
    return instance;
}

void HostBridge::reset()
{
    // Drops only the bridge's share; a caller that still holds the shared_ptr keeps the host
    // object alive.
    getInstance().m_host.reset();
}

HostBridge::MethodInfo HostBridge::findStaticMethod(const std::string& role, const std::string& name,
                                                    const std::string& signature)
{
    MethodInfo info = lookup({role, name, signature, true});
    // Only a miss is traced here, because invoke() traces the hit once the method is really
    // called.
    if (!info.found)
        traceCall(info.method, {}, false);
    return info;
}

HostBridge::MethodInfo HostBridge::findMethod(const std::string& role, const std::string& name,
                                              const std::string& signature)
{
    MethodInfo info = lookup({role, name, signature, false});
    if (!info.found)
        traceCall(info.method, {}, false);
    return info;
}

HostResult HostBridge::call(const MethodInfo& info, const std::vector<HostArgument>& args)
{
    // An instance method has no target here, so it gives monostate and leaves no trace.
    if (!info.method.isStatic)
        return {};
    return invoke(info, HostObject{}, args);
}

HostResult HostBridge::callOn(HostObject target, const MethodInfo& info, const std::vector<HostArgument>& args)
{
    if (info.method.isStatic || target.handle == 0)
        return {};
    return invoke(info, target, args);
}

bool HostBridge::callStaticVoid(const std::string& role, const std::string& name, const std::string& signature,
                                const std::vector<HostArgument>& args)
{
    // True means the method was found; what the host returned, even monostate, is not looked at.
    return callStatic(role, name, signature, args).has_value();
}

std::optional<HostResult> HostBridge::callStatic(const std::string& role, const std::string& name,
                                                 const std::string& signature, const std::vector<HostArgument>& args)
{
    const MethodInfo info = lookup({role, name, signature, true});
    if (!info.found)
    {
        traceCall(info.method, args, false);
        return std::nullopt;
    }
    return invoke(info, HostObject{}, args);
}

HostBridge::MethodInfo HostBridge::lookup(HostMethod method) const
{
    // Must be worked out before the next line moves `method` away.
    const bool found = m_host != nullptr && m_host->hasMethod(method);
    return {std::move(method), found};
}

HostResult HostBridge::invoke(const MethodInfo& info, HostObject target, const std::vector<HostArgument>& args)
{
    // The host may have gone since the lookup.
    if (!info.found || m_host == nullptr)
        return {};
    traceCall(info.method, args, true);
    // Keeps the host alive should the call replace it.
    const std::shared_ptr<Host> host = m_host;
    return host->call(info.method, target, args);
}

void HostBridge::traceCall(const HostMethod& method, const std::vector<HostArgument>& args, bool found)
{
    // Saves building the lists when nobody observes.
    if (!trace::hasObserver())
        return;
    trace::List values;
    for (const HostArgument& arg : args)
        std::visit([&values](const auto& value) { values.emplace_back(value); }, arg);
    trace::Fields fields = {
        {"class", method.role}, {"method", method.name}, {"sig", method.signature}, {"args", values}, {"found", found}};
    // Static calls leave this field out instead of sending false.
    if (!method.isStatic)
        fields.emplace_back("instance", true);
    trace::emit("host", fields);
}

} // namespace engine
