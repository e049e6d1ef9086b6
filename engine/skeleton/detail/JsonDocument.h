#pragma once

#include "skeleton/detail/Json.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>

namespace engine::detail {

/// A parsed skeleton file: its own copy of the text (strings are read in place) and the document over it.
class JsonDocument
{
public:
    /// Parses `text`, refusing nesting deeper than `maxDepth` as it goes, so that nothing walks a deeper tree.
    /// false, with `error` set, for text that is not one valid UTF-8 JSON value.
    bool parse(const std::string& text, int maxDepth, std::string& error);
    /// The top value; a missing view before a successful parse.
    Json root() const { return m_parsed ? Json(&m_document) : Json(); }

private:
    std::unique_ptr<char[]> m_text; // parsed in place: the document's strings point into it
    rapidjson::Document m_document;
    bool m_parsed = false;
};

} // namespace engine::detail
