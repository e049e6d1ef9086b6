/*
 * Builds the property list by appending to one string, with a depth counter for the indentation.
 * The caller supplies the structure: a key before each value in a dictionary, an end for each
 * begin, and finish() last.
 */
#include "PlistWriter.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

std::string escaped(const std::string& value)
{
    std::string out;
    for (char c : value)
    {
        // One pass over the characters, so the ampersand that starts an entity is not escaped
        // again.
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

PlistWriter::PlistWriter()
    : m_text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n")
{
}

void PlistWriter::line(const std::string& content)
{
    m_text.append(static_cast<std::size_t>(m_depth), '\t');
    m_text += content;
    m_text += '\n';
}

void PlistWriter::beginDict()
{
    line("<dict>");
    ++m_depth;
}

void PlistWriter::endDict()
{
    // Lowered first so that the closing tag lines up with its opening one. An end without a begin
    // would make the depth negative, which line() would cast to a huge tab count.
    --m_depth;
    line("</dict>");
}

void PlistWriter::beginArray()
{
    line("<array>");
    ++m_depth;
}

void PlistWriter::endArray()
{
    --m_depth;
    line("</array>");
}

void PlistWriter::key(const std::string& name)
{
    line("<key>" + escaped(name) + "</key>");
}

void PlistWriter::text(const std::string& value)
{
    line("<string>" + escaped(value) + "</string>");
}

void PlistWriter::number(double value)
{
    // The limit keeps the cast to long long in range. 3.0 is written as 3, while 1234.5678 becomes
    // the real 1234.57 with six significant digits.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
    {
        line("<integer>" + std::to_string(static_cast<long long>(value)) + "</integer>");
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    line(std::string("<real>") + buffer + "</real>");
}

std::string PlistWriter::finish()
{
    std::string document = m_text + "</plist>\n";
    // The header is cleared as well and only the constructor writes it, so each document needs its
    // own writer.
    m_text.clear();
    m_depth = 0;
    return document;
}

} // namespace assetgen
