// libFuzzer target for the property-list reader: every value read is converted to every type, and a dict
// written back and read again keeps its keys.
#include "FuzzSupport.h"
#include "platform/PlistReader.h"
#include "platform/PlistWriter.h"

#include <cstdlib>

using namespace engine;

namespace {

void convertAll(const Value& value, int depth)
{
    value.asBool();
    value.asInt();
    value.asFloat();
    value.asDouble();
    value.asString();
    if (depth > 200)
        return;
    if (value.getType() == Value::Type::Map)
        for (const auto& [key, child] : value.asValueMap())
            convertAll(child, depth + 1);
    if (value.getType() == Value::Type::Vector)
        for (const Value& child : value.asValueVector())
            convertAll(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string text = fuzzsupport::text(bytes, size);
    for (const Value& child : PlistReader::readValueVector(text, "fuzz.plist"))
        convertAll(child, 1);
    const ValueMap map = PlistReader::readValueMap(text, "fuzz.plist");
    for (const auto& [key, child] : map)
        convertAll(child, 1);
    if (!map.empty())
    {
        const ValueMap again = PlistReader::readValueMap(PlistWriter::toText(map), "again.plist");
        if (again.size() != map.size())
            std::abort(); // what the writer wrote, the reader must read back whole
    }
    return 0;
}
