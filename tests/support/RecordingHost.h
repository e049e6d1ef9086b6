#pragma once

#include "platform/Host.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

/// A host that has every method except those made missing, records every call in order and answers
/// "()I" methods with a configurable int (0 by default) and object-returning methods with a fresh
/// non-null object.
class RecordingHost : public engine::Host
{
public:
    struct Call
    {
        std::string role;
        std::string method;
        std::string signature;
        std::vector<engine::HostArgument> args;
        bool isStatic = true;
    };

    /// The host lacks this method name, whatever its class role and descriptor.
    void setMissing(const std::string& methodName, bool missing = true);
    void setIntResult(const std::string& methodName, int result) { m_intResults[methodName] = result; }

    const std::vector<Call>& getCalls() const { return m_calls; }
    /// The method names of all calls, in order.
    std::vector<std::string> getMethodNames() const;
    std::vector<Call> getCallsTo(const std::string& methodName) const;
    void clearCalls() { m_calls.clear(); }
    /// The game's last "multitouchon" or "multitouchoff"; on until the first.
    bool isMultiTouchOn() const { return m_multiTouch; }

    bool hasMethod(const engine::HostMethod& method) const override;
    engine::HostResult call(const engine::HostMethod& method, engine::HostObject target,
                            const std::vector<engine::HostArgument>& args) override;

private:
    std::set<std::string> m_missing;
    std::map<std::string, int> m_intResults;
    std::vector<Call> m_calls;
    std::uint64_t m_lastObject = 0;
    bool m_multiTouch = true;
};

} // namespace testsupport
