#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

/// PNG files through libpng, decoded straight into RGBA8888 (straight alpha, top row first).
class PngCodec
{
public:
    struct Decoded
    {
        Bytes rgba;
        int width = 0;
        int height = 0;
        bool hasAlpha = false; // the file has an alpha channel or transparency
    };

    static bool isPng(const unsigned char* data, std::size_t length);
    /// False, `out` unchanged, when the bytes are not a readable PNG.
    static bool decode(const unsigned char* data, std::size_t length, Decoded& out);
    /// Writes width × height RGBA8888 pixels; `dropAlpha` writes RGB. Speed over size: screenshots are
    /// written often and read rarely. False with the reason in `error` when it cannot be written.
    static bool write(const std::string& path, const std::uint8_t* rgba, int width, int height, bool dropAlpha,
                      std::string& error);
};

} // namespace engine::detail
