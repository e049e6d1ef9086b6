#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine::detail {

struct JsonItem;
class JsonElementIterator;
template <typename Item> struct JsonMembers;

/// A read-only view of one value of a parsed document, or of nothing (a missing member). Members keep file order,
/// which is the data order of animations and skins. Views live as long as the document they look into.
class Json
{
public:
    using Value = rapidjson::Value;

    Json() = default;
    explicit Json(const Value* value) : m_value(value) {}
    /// An object without members.
    static Json emptyObject();

    /// False for the view of a missing member.
    explicit operator bool() const { return m_value != nullptr; }
    /// So that a found member reads like an iterator to it.
    const Json& operator*() const { return *this; }
    const Json* operator->() const { return this; }

    bool is_null() const { return m_value == nullptr || m_value->IsNull(); }
    bool is_object() const { return m_value != nullptr && m_value->IsObject(); }
    bool is_array() const { return m_value != nullptr && m_value->IsArray(); }
    bool is_string() const { return m_value != nullptr && m_value->IsString(); }
    bool is_number() const { return m_value != nullptr && m_value->IsNumber(); }
    bool is_boolean() const { return m_value != nullptr && m_value->IsBool(); }
    /// Elements of an array, members of an object; 0 for anything else.
    std::size_t size() const;
    /// True for null, an empty array and an empty object.
    bool empty() const;

    /// The member named `key` of an object; a missing view otherwise.
    Json find(const char* key) const;
    bool contains(const char* key) const { return static_cast<bool>(find(key)); }
    /// Element `index` of an array, which must have it.
    Json operator[](std::size_t index) const { return Json(&(*m_value)[static_cast<rapidjson::SizeType>(index)]); }
    /// The text of a string, the value of a number or a boolean; the view must hold one.
    std::string_view str() const { return {m_value->GetString(), m_value->GetStringLength()}; }
    double number() const { return m_value->GetDouble(); }
    bool boolean() const { return m_value->GetBool(); }

    /// The elements of an array (nothing for other values).
    JsonElementIterator begin() const;
    JsonElementIterator end() const;
    /// The members of an object, in file order (nothing for other values): names as strings, or as views
    /// into the document for a quick pass.
    JsonMembers<JsonItem> items() const;
    JsonMembers<std::pair<std::string_view, Json>> members() const;

private:
    /// members() of anything but an object.
    static JsonMembers<std::pair<std::string_view, Json>> noMembers();

    const Value* m_value = nullptr;
};

/// One member of an object: its name and value.
struct JsonItem
{
    using first_type = std::string;
    std::string key;
    Json value;
};

class JsonElementIterator
{
public:
    explicit JsonElementIterator(const Json::Value* at) : m_at(at) {}
    Json operator*() const { return Json(m_at); }
    JsonElementIterator& operator++()
    {
        ++m_at;
        return *this;
    }
    bool operator!=(const JsonElementIterator& other) const { return m_at != other.m_at; }

private:
    const Json::Value* m_at;
};

template <typename Item> class JsonMemberIterator
{
public:
    explicit JsonMemberIterator(Json::Value::ConstMemberIterator at) : m_at(at) {}
    Item operator*() const
    {
        return Item{typename Item::first_type(m_at->name.GetString(), m_at->name.GetStringLength()),
                    Json(&m_at->value)};
    }
    JsonMemberIterator& operator++()
    {
        ++m_at;
        return *this;
    }
    bool operator!=(const JsonMemberIterator& other) const { return m_at != other.m_at; }

private:
    Json::Value::ConstMemberIterator m_at;
};

template <typename Item> struct JsonMembers
{
    JsonMemberIterator<Item> first;
    JsonMemberIterator<Item> last;
    JsonMemberIterator<Item> begin() const { return first; }
    JsonMemberIterator<Item> end() const { return last; }
};

// Inline: every key of every timeline is walked through it.
inline JsonMembers<std::pair<std::string_view, Json>> Json::members() const
{
    using Item = std::pair<std::string_view, Json>;
    if (!is_object())
        return noMembers();
    return {JsonMemberIterator<Item>(m_value->MemberBegin()), JsonMemberIterator<Item>(m_value->MemberEnd())};
}

} // namespace engine::detail
