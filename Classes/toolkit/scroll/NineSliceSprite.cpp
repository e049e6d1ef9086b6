/*
 * Draws one picture as a three by three grid of quads. The slice helper cuts each axis into cap,
 * middle and cap, giving four borders in the picture and four on screen; draw pairs the column and
 * row borders into corners and sends all nine quads in a single call. The texture rectangle and
 * content size are read anew on each draw, so a resized sprite needs no rebuild.
 */
#include "toolkit/scroll/NineSliceSprite.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

/// Three spans along one axis: the picture's cap, middle and cap, and the same drawn over `length`.
struct Spans
{
    std::array<float, 4> source{}; // picture pixels
    std::array<float, 4> drawn{};  // points
};

Spans slice(float start, float pictureLength, float capBefore, float middle, float length)
{
    // Whatever the first cap and the middle leave over: 11 pixels with a cap of 5 and a middle of
    // 1 leave 5. Never negative, even if the centre reaches past the picture.
    const float capAfter = std::max(0.0f, pictureLength - capBefore - middle);
    const float caps = capBefore + capAfter;
    // Short bars shrink their caps alike rather than overlap them.
    const float shrink = caps > length && caps > 0.0f ? length / caps : 1.0f;
    Spans spans;
    spans.source = {start, start + capBefore, start + capBefore + middle, start + pictureLength};
    // Caps of 5 and 5 over length 30 give borders 0, 5, 25, 30; over length 6 they shrink by 0.6
    // to 0, 3, 3, 6 and the middle vanishes.
    spans.drawn = {0.0f, capBefore * shrink, length - capAfter * shrink, length};
    return spans;
}

} // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const engine::Rect& centre)
{
    NineSliceSprite* sprite = engine::autoreleasedIfInitialised(
        new NineSliceSprite(), [&](NineSliceSprite* s) { return s->initWithFile(filename); });
    if (sprite != nullptr)
        sprite->m_centre = centre;
    return sprite;
}

void NineSliceSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    const engine::Texture2D* texture = getTextureToDraw();
    const engine::Rect& rect = getTextureRect();
    if (texture == nullptr || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    const engine::Size& size = getContentSize();
    const Spans columns = slice(rect.origin.x, rect.size.width, m_centre.origin.x, m_centre.size.width, size.width);
    // Rows run down the picture and up the screen.
    const Spans rows = slice(rect.origin.y, rect.size.height, m_centre.origin.y, m_centre.size.height, size.height);

    const float texWidth = static_cast<float>(texture->getPixelsWide());
    const float texHeight = static_cast<float>(texture->getPixelsHigh());
    const engine::Color3B tint = getDisplayedColor();
    const engine::Color4B color(tint.r, tint.g, tint.b, getDisplayedOpacity());
    // Nine quads of four corners each.
    std::array<engine::Vertex, 36> corners{};
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row)
    {
        // Row borders count down from the top, so they are taken from the height: at height 30
        // with a cap of 5, row 0 spans 30 to 25.
        const float top = size.height - rows.drawn[row];
        const float bottom = size.height - rows.drawn[row + 1];
        const float vTop = rows.source[row] / texHeight;
        const float vBottom = rows.source[row + 1] / texHeight;
        for (int column = 0; column < 3; ++column)
        {
            const float left = columns.drawn[column];
            const float right = columns.drawn[column + 1];
            const float uLeft = columns.source[column] / texWidth;
            const float uRight = columns.source[column + 1] / texWidth;
            // Corner order is bottom left, bottom right, top left, top right; position and texture
            // coordinate must keep to the same order.
            corners[next++] = {transform.apply({left, bottom}), {uLeft, vBottom}, color};
            corners[next++] = {transform.apply({right, bottom}), {uRight, vBottom}, color};
            corners[next++] = {transform.apply({left, top}), {uLeft, vTop}, color};
            corners[next++] = {transform.apply({right, top}), {uRight, vTop}, color};
        }
    }
    renderer.drawQuads(texture, corners.data(), 9, getBlendFunc());
}

} // namespace game
