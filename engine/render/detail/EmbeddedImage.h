#pragma once

#include <string>
#include <vector>

namespace engine::detail {

/// The bytes of an image embedded in a property list as base64 text of gzip (or zlib) compressed data, as
/// particle files carry it in "textureImageData". Uncompressed data is returned as decoded. Empty when the
/// text is not valid base64, or the data does not inflate or inflates beyond what its image header allows (a
/// PNG's rows as stored; a fixed limit for other formats).
std::vector<unsigned char> decodeEmbeddedImage(const std::string& base64Text);

} // namespace engine::detail
