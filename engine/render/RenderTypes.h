#pragma once

#include "base/Color.h"
#include "base/Geometry.h"

#include <cstdint>

namespace engine {

/// One corner of a drawn triangle: world position in points (GL orientation, y up), texture coordinate
/// (0..1 over the texture's pixels, v = 0 at the top row) and straight-alpha colour that tints the texel.
struct Vertex
{
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// Blend factors by their OpenGL numbers, as particle files and game code name them.
constexpr std::uint32_t kBlendZero = 0;
constexpr std::uint32_t kBlendOne = 1;
constexpr std::uint32_t kBlendSrcColor = 0x0300;
constexpr std::uint32_t kBlendOneMinusSrcColor = 0x0301;
constexpr std::uint32_t kBlendSrcAlpha = 0x0302;
constexpr std::uint32_t kBlendOneMinusSrcAlpha = 0x0303;
constexpr std::uint32_t kBlendDstAlpha = 0x0304;
constexpr std::uint32_t kBlendOneMinusDstAlpha = 0x0305;
constexpr std::uint32_t kBlendDstColor = 0x0306;
constexpr std::uint32_t kBlendOneMinusDstColor = 0x0307;

/// Source and destination blend factors. The renderer draws every pairing as premultiplied compositing
/// would: normal alpha, additive, multiplicative or opaque copy.
struct BlendFunc
{
    std::uint32_t src = kBlendOne;
    std::uint32_t dst = kBlendOneMinusSrcAlpha;

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

constexpr bool operator==(BlendFunc x, BlendFunc y)
{
    return x.src == y.src && x.dst == y.dst;
}
constexpr bool operator!=(BlendFunc x, BlendFunc y)
{
    return !(x == y);
}

} // namespace engine
