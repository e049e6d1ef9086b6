/*
 * Holds a value as a type tag beside one field per kind of storage, and converts when it is read.
 * The tag picks the field the scalar readers convert from; a kind with no conversion reads as
 * false, 0 or an empty string. Arrays and maps live on the heap and belong to one value, so a copy
 * duplicates the whole tree below it.
 */
#include "base/Value.h"

#include "base/Saturating.h"

#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null{};

namespace {
// The const readers return references, so their empty result has to outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
} // namespace

Value::Value(bool v) : m_type(Type::Boolean), m_bool(v) {}
Value::Value(int v) : m_type(Type::Integer), m_int(v) {}
Value::Value(float v) : m_type(Type::Float), m_double(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
// Constructing a std::string from a null pointer is undefined, so null becomes the empty string.
Value::Value(const char* v) : m_type(Type::String), m_string(v != nullptr ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other)
    : m_type(other.m_type), m_bool(other.m_bool), m_int(other.m_int), m_double(other.m_double),
      m_string(other.m_string), m_vector(other.m_vector ? std::make_unique<ValueVector>(*other.m_vector) : nullptr),
      m_map(other.m_map ? std::make_unique<ValueMap>(*other.m_map) : nullptr)
{
}

Value& Value::operator=(const Value& other)
{
    if (this != &other)
    {
        // Copying before anything is overwritten matters when `other` lies inside this value's own
        // array or map: in v = v.asValueVector()[0], the assignment destroys the source.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

bool Value::asBool() const
{
    switch (m_type)
    {
    case Type::Boolean:
        return m_bool;
    case Type::Integer:
        return m_int != 0;
    case Type::Float:
    case Type::Double:
        return m_double != 0.0;
    case Type::String:
        // The match is exact: "0.0" and "False" both read as true.
        return !(m_string.empty() || m_string == "0" || m_string == "false");
    default:
        return false;
    }
}

int Value::asInt() const
{
    switch (m_type)
    {
    case Type::Boolean:
        return m_bool ? 1 : 0;
    case Type::Integer:
        return saturatingCast<int>(m_int);
    case Type::Float:
    case Type::Double:
        return saturatingCast<int>(m_double);
    // strtoll, unlike atoi, is defined beyond the range: it gives the nearest limit.
    case Type::String:
        // Reads the leading number and ignores the rest: "12abc" gives 12, "3.7" gives 3, "abc"
        // gives 0.
        return saturatingCast<int>(static_cast<long long>(std::strtoll(m_string.c_str(), nullptr, 10)));
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    return saturatingFloat(asDouble());
}

double Value::asDouble() const
{
    switch (m_type)
    {
    case Type::Boolean:
        return m_bool ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(m_int);
    case Type::Float:
    case Type::Double:
        return m_double;
    case Type::String:
        return std::strtod(m_string.c_str(), nullptr);
    default:
        return 0.0;
    }
}

std::string Value::asString() const
{
    switch (m_type)
    {
    case Type::Boolean:
        return m_bool ? "true" : "false";
    case Type::Integer:
        return std::to_string(m_int);
    case Type::Float:
    case Type::Double:
    {
        std::ostringstream out;
        // A stream's default precision is six significant digits: 2.0 gives "2", 1234567.0 gives
        // "1.23457e+06".
        out << m_double;
        return out.str();
    }
    case Type::String:
        return m_string;
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    return m_vector ? *m_vector : kEmptyVector;
}

const ValueMap& Value::asValueMap() const
{
    return m_map ? *m_map : kEmptyMap;
}

ValueVector& Value::asValueVector()
{
    // Any other kind is replaced by an empty array and loses its content, so asking an integer 5
    // for its array discards the 5. Testing the pointer, not the tag, also covers a moved-from
    // array, whose tag stays Vector.
    if (!m_vector)
    {
        *this = Value(ValueVector{});
    }
    return *m_vector;
}

ValueMap& Value::asValueMap()
{
    if (!m_map)
    {
        *this = Value(ValueMap{});
    }
    return *m_map;
}

} // namespace engine
