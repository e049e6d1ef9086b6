#include "skeleton/detail/JsonDocument.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstring>

namespace engine::detail {

namespace {

using Document = rapidjson::Document;
using SizeType = rapidjson::SizeType;

/// Passes parse events to the document, stopping once arrays and objects nest deeper than the limit.
class DepthLimit
{
public:
    DepthLimit(Document& document, int maxDepth) : m_document(document), m_maxDepth(maxDepth) {}

    bool tooDeep() const { return m_tooDeep; }

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned u) { return m_document.Uint(u); }
    bool Int64(std::int64_t i) { return m_document.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_document.Uint64(u); }
    bool Double(double d) { return m_document.Double(d); }
    bool RawNumber(const char* text, SizeType length, bool copy) { return m_document.RawNumber(text, length, copy); }
    bool String(const char* text, SizeType length, bool copy) { return m_document.String(text, length, copy); }
    bool Key(const char* text, SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return enter() && m_document.StartObject(); }
    bool EndObject(SizeType members)
    {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return enter() && m_document.StartArray(); }
    bool EndArray(SizeType elements)
    {
        --m_depth;
        return m_document.EndArray(elements);
    }

private:
    bool enter()
    {
        if (++m_depth <= m_maxDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    Document& m_document;
    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
};

struct TextCopy
{
    bool hasNul = false;
    bool ascii = true;
};

/// Copies the text eight bytes at a time, noting on the way whether it holds a NUL byte or any byte outside
/// ASCII: one pass over the text instead of three.
TextCopy copyText(const std::string& text, char* out)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::uint64_t high = 0;
    std::uint64_t zero = 0;
    const char* in = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, in + i, 8);
        std::memcpy(out + i, &word, 8);
        high |= word;
        zero |= (word - kOnes) & ~word & kHighs; // a high bit for any zero byte
    }
    for (; i < size; ++i)
    {
        const auto byte = static_cast<unsigned char>(in[i]);
        out[i] = in[i];
        high |= byte;
        zero |= byte == 0 ? kHighs : 0;
    }
    return TextCopy{zero != 0, (high & kHighs) == 0};
}

} // namespace

bool JsonDocument::parse(const std::string& text, int maxDepth, std::string& error)
{
    m_parsed = false;
    // The UTF-8 check reads a whole sequence before looking at it: a lead byte at the very end must find
    // terminators, not the heap, in the bytes after it.
    constexpr std::size_t kPadding = 4;
    m_text = std::make_unique_for_overwrite<char[]>(text.size() + kPadding);
    const TextCopy copy = copyText(text, m_text.get());
    std::memset(m_text.get() + text.size(), 0, kPadding);
    if (copy.hasNul)
    {
        error = "not valid JSON: a NUL byte in the text";
        return false;
    }
    rapidjson::Reader reader;
    bool tooDeep = false;
    // Text outside ASCII is checked to be UTF-8; the check costs too much to run on every file.
    const bool ascii = copy.ascii;
    auto generate = [&](Document& document) {
        DepthLimit handler(document, maxDepth);
        rapidjson::InsituStringStream stream(m_text.get());
        if (ascii)
            reader.Parse<rapidjson::kParseInsituFlag>(stream, handler);
        else
            reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag>(stream, handler);
        tooDeep = handler.tooDeep();
        return !reader.HasParseError();
    };
    m_document.Populate(generate);
    if (tooDeep)
    {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    if (reader.HasParseError())
    {
        error = std::string("not valid JSON: ") + rapidjson::GetParseError_En(reader.GetParseErrorCode()) +
                " at byte " + std::to_string(reader.GetErrorOffset());
        return false;
    }
    m_parsed = true;
    return true;
}

} // namespace engine::detail
