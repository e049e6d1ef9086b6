/*
 * Stands in for the platform host by recording calls and inventing answers. The answer depends on
 * the return type at the end of the method's signature, and tests can preset integers or declare
 * methods missing by name.
 */
#include "RecordingHost.h"

namespace testsupport {

void RecordingHost::setMissing(const std::string& methodName, bool missing)
{
    if (missing)
        m_missing.insert(methodName);
    else
        m_missing.erase(methodName);
}

std::vector<std::string> RecordingHost::getMethodNames() const
{
    std::vector<std::string> names;
    for (const Call& call : m_calls)
        names.push_back(call.method);
    return names;
}

std::vector<RecordingHost::Call> RecordingHost::getCallsTo(const std::string& methodName) const
{
    std::vector<Call> calls;
    for (const Call& call : m_calls)
    {
        if (call.method == methodName)
            calls.push_back(call);
    }
    return calls;
}

bool RecordingHost::hasMethod(const engine::HostMethod& method) const
{
    return m_missing.count(method.name) == 0;
}

engine::HostResult RecordingHost::call(const engine::HostMethod& method, engine::HostObject,
                                       const std::vector<engine::HostArgument>& args)
{
    // Recorded before the answer is chosen and without a look at the missing names, so a call made
    // regardless of hasMethod() still shows up.
    m_calls.push_back({method.role, method.name, method.signature, args, method.isStatic});
    // The touch gate follows the game's switch, as the device's view does.
    if (method.name == "multitouchon" || method.name == "multitouchoff")
        m_multiTouch = method.name == "multitouchon";
    // The return type is what follows the last ')': "(II)I" gives "I". A signature without one
    // gives an empty type and ends at the monostate below.
    const std::string::size_type close = method.signature.rfind(')');
    const std::string returnType = close == std::string::npos ? std::string() : method.signature.substr(close + 1);
    if (returnType == "I")
    {
        const auto found = m_intResults.find(method.name);
        return found != m_intResults.end() ? found->second : 0;
    }
    if (!returnType.empty() && returnType.front() == 'L')
        return engine::HostObject{++m_lastObject};
    return std::monostate{};
}

} // namespace testsupport
