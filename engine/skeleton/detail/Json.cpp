#include "skeleton/detail/Json.h"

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
    const auto found = m_value->FindMember(key);
    return found == m_value->MemberEnd() ? Json() : Json(&found->value);
}

JsonElementIterator Json::begin() const
{
    return JsonElementIterator(is_array() ? m_value->Begin() : nullptr);
}

JsonElementIterator Json::end() const
{
    return JsonElementIterator(is_array() ? m_value->End() : nullptr);
}

JsonMembers Json::items() const
{
    if (!is_object())
    {
        static const Value none(rapidjson::kObjectType);
        return {JsonMemberIterator(none.MemberBegin()), JsonMemberIterator(none.MemberEnd())};
    }
    return {JsonMemberIterator(m_value->MemberBegin()), JsonMemberIterator(m_value->MemberEnd())};
}

} // namespace engine::detail
