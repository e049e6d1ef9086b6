#pragma once

#include <string>

namespace assetgen {

/// Builds an XML property list as text, one element per line, tabs for nesting.
class PlistWriter
{
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& name);
    void text(const std::string& value);
    /// Whole values are written as <integer>, the rest as <real>.
    void number(double value);

    /// The document, closed.
    std::string finish();

private:
    void line(const std::string& content);

    std::string m_text;
    int m_depth = 0;
};

} // namespace assetgen
