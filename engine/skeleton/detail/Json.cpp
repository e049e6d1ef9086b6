#include "skeleton/detail/Json.h"

#include <cstring>

namespace engine::detail {

Json Json::emptyObject()
{
    static const Value empty(rapidjson::kObjectType);
    return Json(&empty);
}

std::size_t Json::size() const
{
    if (is_array())
        return m_value->Size();
    if (is_object())
        return m_value->MemberCount();
    return 0;
}

bool Json::empty() const
{
    return is_null() || ((is_array() || is_object()) && size() == 0);
}

Json Json::find(const char* key) const
{
    if (!is_object())
        return Json();
    // Objects in these files are small: a plain scan, lengths first.
    const std::size_t length = std::strlen(key);
    for (auto it = m_value->MemberBegin(), end = m_value->MemberEnd(); it != end; ++it)
    {
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), key, length) == 0)
            return Json(&it->value);
    }
    return Json();
}

JsonElementIterator Json::begin() const
{
    return JsonElementIterator(is_array() ? m_value->Begin() : nullptr);
}

JsonElementIterator Json::end() const
{
    return JsonElementIterator(is_array() ? m_value->End() : nullptr);
}

namespace {

const Json::Value& membersOf(const Json::Value* value)
{
    static const Json::Value none(rapidjson::kObjectType);
    return value != nullptr && value->IsObject() ? *value : none;
}

} // namespace

JsonMembers<JsonItem> Json::items() const
{
    const Value& object = membersOf(m_value);
    return {JsonMemberIterator<JsonItem>(object.MemberBegin()), JsonMemberIterator<JsonItem>(object.MemberEnd())};
}

JsonMembers<std::pair<std::string_view, Json>> Json::noMembers()
{
    using Item = std::pair<std::string_view, Json>;
    const Value& object = membersOf(nullptr);
    return {JsonMemberIterator<Item>(object.MemberBegin()), JsonMemberIterator<Item>(object.MemberEnd())};
}

} // namespace engine::detail
