#pragma once

#include "base/Color.h"
#include "skeleton/Curve.h"

#include "skeleton/detail/Json.h"

#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

/// Shared state of one skeleton file read: typed field access that records the first error instead of
/// throwing, the load scale, and the features that were skipped (reported in one line at the end).
class JsonReader
{
public:
    /// Real exports nest about 8 levels (deform keys); anything deeper is refused while parsing, so that no
    /// recursive walk over the tree can run out of stack.
    static constexpr int kMaxDepth = 64;

    explicit JsonReader(float scale) : m_scale(scale) {}

    float getScale() const { return m_scale; }

    /// Records the first error; always returns false so callers can `return fail(...)`.
    bool fail(const std::string& message);
    const std::string& getError() const { return m_error; }
    /// Remembers a skipped feature once.
    void skip(const std::string& feature) { m_skipped.insert(feature); }
    /// The skipped features, comma-separated; "" for none.
    std::string describeSkipped() const;

    /// Optional fields: `out` keeps its value when the key is absent (or null); a wrong type fails, naming
    /// `where` and the key. Numbers must be finite.
    bool readNumber(const Json& object, const char* key, float& out, const std::string& where);
    bool readString(const Json& object, const char* key, std::string& out, const std::string& where);
    bool readBool(const Json& object, const char* key, bool& out, const std::string& where);
    /// "RRGGBBAA" or "RRGGBB" (alpha 1); `present` tells whether the key was there.
    bool readColor(const Json& object, const char* key, Color4F& out, bool& present, const std::string& where);
    /// The segment curve of a key: absent (linear), "stepped", [cx1, cy1, cx2, cy2] or the number form with
    /// c2, c3 and c4.
    bool readCurve(const Json& key, Curve& out, const std::string& where);
    /// The same from the key's "curve", "c2", "c3" and "c4" values, already looked up.
    bool readCurve(const Json& curve, const Json& c2, const Json& c3, const Json& c4, Curve& out,
                   const std::string& where)
    {
        if (curve.is_null())
        {
            out = Curve::linear();
            return true;
        }
        return readCurveValue(curve, c2, c3, c4, out, where);
    }
    /// readNumber on a value already looked up (missing or null: `out` keeps its value).
    bool readNumberValue(const Json& value, const char* key, float& out, const std::string& where)
    {
        // Inline: every key of every timeline comes through here.
        return value.is_null() || finiteNumber(value, out) || failNumber(key, where);
    }
    /// A number that fits a float.
    static bool finiteNumber(const Json& value, float& out)
    {
        if (!value.is_number())
            return false;
        const double number = value.number();
        if (!(std::fabs(number) <= 3.0e38))
            return false;
        out = static_cast<float>(number);
        return true;
    }
    /// An array of finite numbers; absent leaves `out` empty unless `required`.
    bool readNumbers(const Json& object, const char* key, std::vector<float>& out, bool required,
                     const std::string& where);
    /// An array of whole numbers in [0, limit).
    bool readIndices(const Json& object, const char* key, std::vector<int>& out, int limit, const std::string& where);
    /// A required string field.
    bool requireString(const Json& object, const char* key, std::string& out, const std::string& where);
    /// Type checks that fail naming `where`.
    bool expectObject(const Json& value, const std::string& where);
    bool expectArray(const Json& value, const std::string& where);

private:
    bool failNumber(const char* key, const std::string& where);
    bool readCurveValue(const Json& curve, const Json& c2, const Json& c3, const Json& c4, Curve& out,
                        const std::string& where);

    float m_scale;
    std::string m_error;
    std::set<std::string> m_skipped;
};

} // namespace engine::detail
