#pragma once

#include "ManifestEntries.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// Reads the fields of one JSON object of the manifest without throwing: every reader returns false and
/// writes "<where>: <what>" into the shared error text when a field is missing or has the wrong type.
/// The object must outlive the reader.
class FieldReader
{
public:
    FieldReader(const nlohmann::json& object, std::string where, std::string& error);

    /// False when the value is not an object or holds a key outside `allowed` (catches misspelt keys).
    bool allowOnly(std::initializer_list<const char*> allowed);
    bool has(const char* key) const;
    const nlohmann::json& at(const char* key) const { return m_object.at(key); }
    const std::string& where() const { return m_where; }

    bool text(const char* key, std::string& out);
    bool number(const char* key, double& out);
    bool optionalNumber(const char* key, double& out);
    bool optionalInteger(const char* key, int& out);
    bool optionalFlag(const char* key, bool& out);
    /// A two-element array of numbers.
    bool pair(const char* key, double& first, double& second);
    bool optionalPair(const char* key, double& first, double& second);
    /// A two-element array of positive whole numbers.
    bool size(const char* key, int& width, int& height);
    /// "#RRGGBB"; absent leaves `out` as it is.
    bool optionalColour(const char* key, Rgb& out);
    /// An array of texts.
    bool texts(const char* key, std::vector<std::string>& out);
    /// "name" or "pattern" with "ranges": the expanded names, in order.
    bool names(std::vector<std::string>& out);

    /// Records an error about this object; always false.
    bool fail(const std::string& what);

private:
    const nlohmann::json& m_object;
    std::string m_where;
    std::string& m_error;
};

} // namespace assetgen
