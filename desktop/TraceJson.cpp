/*
 * Converts trace fields to JSON by visiting each value's variant; a list calls valueToJson() again
 * for its items, so nested lists become nested arrays.
 */
#include "TraceJson.h"

#include <type_traits>

namespace desktop {

namespace {

nlohmann::json valueToJson(const engine::trace::Value& value)
{
    return std::visit(
        [](const auto& data) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(data)>, engine::trace::List>)
            {
                // Set to an array up front, so an empty list gives [] and not null.
                nlohmann::json list = nlohmann::json::array();
                for (const engine::trace::Value& item : data)
                    list.push_back(valueToJson(item));
                return list;
            }
            else
                return data;
        },
        value.data);
}

} // namespace

nlohmann::json traceFieldsToJson(const engine::trace::Fields& fields)
{
    // An event without fields gives {}, which TraceWriter::write() still accepts as an object.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : fields)
        object[name] = valueToJson(value);
    return object;
}

} // namespace desktop
