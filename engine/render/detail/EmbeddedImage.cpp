#include "render/detail/EmbeddedImage.h"

#include "base/Base64.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// What an image of unknown format may inflate to (a 2048 × 2048 RGBA picture), and the largest side a PNG header
// may claim; a texture for particles is far smaller.
constexpr std::size_t kUnknownFormatLimit = std::size_t(16) << 20;
constexpr std::uint32_t kMaxPngSide = 8192;
// The PNG signature, then the IHDR chunk: length, type, width, height, bit depth, colour type.
constexpr std::size_t kPngHeaderBytes = 8 + 4 + 4 + 13;

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

/// How many bytes the inflated image may take, once its first bytes are known: a PNG by its own header (its
/// pixel rows as stored without compression, plus room for its other chunks); anything else a fixed limit.
/// 0: a PNG header that makes no sense.
std::size_t inflatedLimit(const std::vector<unsigned char>& head)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (head.size() < 8 || !std::equal(kSignature, kSignature + 8, head.begin()))
        return kUnknownFormatLimit;
    if (head.size() < kPngHeaderBytes || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return 0;
    const std::uint64_t width = bigEndian32(head.data() + 16);
    const std::uint64_t height = bigEndian32(head.data() + 20);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide)
        return 0;
    // At most 16 bits for each of 4 channels; a filter byte per row; stored blocks and chunks add little.
    const std::uint64_t rows = height * (1 + width * 8);
    return static_cast<std::size_t>(rows + rows / 64 + (std::uint64_t(1) << 20));
}

/// Inflates until the end of the stream; false when it is damaged or outgrows what its image header allows.
bool inflateBounded(const std::vector<unsigned char>& data, std::vector<unsigned char>& out)
{
    z_stream stream{};
    // 15 window bits, +32: accept both gzip and zlib headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<unsigned char, 16384> chunk{};
    std::size_t limit = 0; // known once the header is in
    int status = Z_OK;
    while (status == Z_OK)
    {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (limit == 0 && (out.size() >= kPngHeaderBytes || status == Z_STREAM_END))
        {
            limit = inflatedLimit(out);
            if (limit == 0)
                break;
        }
        if (limit != 0 && out.size() > limit)
        {
            status = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && limit != 0;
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
    if (!inflateBounded(decoded, inflated))
        return {};
    return inflated;
}

} // namespace engine::detail
