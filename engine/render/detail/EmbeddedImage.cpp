/*
 * Turns base64 text into image bytes: decode, look at the first two bytes for a compression
 * header, and inflate only if there is one. Any failing step yields an empty vector, never partial
 * data.
 */
#include "render/detail/EmbeddedImage.h"

#include "base/Base64.h"

#include <zlib.h>

#include <array>

namespace engine::detail {

namespace {

bool isCompressed(const std::vector<unsigned char>& data)
{
    const bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    // A zlib header has method 8 in its low four bits and is a multiple of 31 as a big-endian
    // number: 0x78 0x9C is 30876 = 996 × 31. A PNG starts with 0x89, whose low bits are 9, so it
    // passes through unchanged.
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
        // The last chunk arrives together with Z_STREAM_END and must be appended too; only the
        // filled part of the buffer is taken.
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    // Truncated input ends the loop with an error status instead of Z_STREAM_END, so it counts as
    // failure.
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
