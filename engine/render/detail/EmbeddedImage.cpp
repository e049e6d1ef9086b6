#include "render/detail/EmbeddedImage.h"

#include <zlib.h>

#include <array>

namespace engine::detail {

namespace {

int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

// Whitespace is skipped and decoding stops at the first '='; any other stray character fails.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out)
{
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : text)
    {
        if (c == '=')
            break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        const int value = base64Value(c);
        if (value < 0)
            return false;
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

bool isCompressed(const std::vector<unsigned char>& data)
{
    const bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    const bool zlib = data.size() >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

bool inflateAll(const std::vector<unsigned char>& data, std::vector<unsigned char>& out)
{
    z_stream stream{};
    // 15 window bits, +32: accept both gzip and zlib headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<unsigned char, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK)
    {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

std::vector<unsigned char> decodeEmbeddedImage(const std::string& base64Text)
{
    std::vector<unsigned char> decoded;
    if (!decodeBase64(base64Text, decoded) || decoded.empty())
        return {};
    if (!isCompressed(decoded))
        return decoded;
    std::vector<unsigned char> inflated;
    if (!inflateAll(decoded, inflated))
        return {};
    return inflated;
}

} // namespace engine::detail
