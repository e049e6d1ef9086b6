/*
 * Turns a string and its style into one texture and draws that as a single quad. The setters store
 * their value and end in updateContent, which gathers the fields into a style, rasterizes the
 * text, uploads the pixels and adopts their size as content size. Several setters return early
 * when nothing changed, because each rendering is done at once and not deferred to the next frame.
 * draw only uses the finished texture.
 */
#include "render/Label.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/detail/FontFiles.h"
#include "render/detail/TextRasterizer.h"

#include <array>

namespace engine {

Label::Label() : m_rasterizer(std::make_unique<detail::TextRasterizer>())
{
    m_anchorPoint = Vec2(0.5f, 0.5f);
}

// Defined here because the header only forward-declares TextRasterizer, and the unique_ptr needs
// the full type to delete it.
Label::~Label() = default;

Label* Label::create()
{
    auto* label = new Label();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    // The font choice has to be stored before setUp, which renders immediately. m_systemFont
    // starts as true, so the first rendering would otherwise look up a system font.
    label->m_systemFont = false;
    label->m_ttfConfig.fontFilePath = fontFile;
    label->m_ttfConfig.fontSize = fontSize;
    label->setUp(text, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

// Renders through the other overload first, then once more for an outline and once more for a line
// limit, when these are given.
Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    Label* label = createWithTTF(text, config.fontFilePath, config.fontSize, Size::ZERO, hAlignment);
    if (config.outlineSize > 0)
        label->enableOutline(label->m_outlineColor, config.outlineSize);
    if (maxLineWidth > 0)
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    label->m_systemFontName = fontName;
    label->setUp(text, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

void Label::setUp(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                  TextVAlignment vAlignment)
{
    m_fontSize = fontSize;
    m_text = text;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateContent();
}

void Label::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateContent();
}

// Renders even when the config equals the current one, as there is no comparison.
void Label::setTTFConfig(const TTFConfig& config)
{
    m_systemFont = false;
    m_ttfConfig = config;
    m_fontSize = config.fontSize;
    if (config.outlineSize > 0)
        m_outlineSize = config.outlineSize;
    updateContent();
}

void Label::setSystemFontName(const std::string& fontName)
{
    // The name alone is not enough to return early: a label showing a font file must still switch
    // over when it is given the system font name it already stores.
    if (m_systemFont && fontName == m_systemFontName)
        return;
    m_systemFont = true;
    m_systemFontName = fontName;
    updateContent();
}

void Label::setSystemFontSize(float fontSize)
{
    if (fontSize == m_fontSize)
        return;
    m_fontSize = fontSize;
    // Rendering reads m_fontSize; the copy in the config keeps getTTFConfig in step.
    m_ttfConfig.fontSize = fontSize;
    updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    updateContent();
}

// With -1, an outline of 3 stays 3 and a label without one gets 1. A new colour with the same size
// still renders again, because the outline is part of the texture.
void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    m_outlineColor = outlineColor;
    if (outlineSize > 0)
        m_outlineSize = outlineSize;
    else if (m_outlineSize <= 0)
        m_outlineSize = 1;
    m_ttfConfig.outlineSize = m_outlineSize;
    updateContent();
}

void Label::disableEffect()
{
    if (m_outlineSize == 0)
        return;
    m_outlineSize = 0;
    m_ttfConfig.outlineSize = 0;
    updateContent();
}

void Label::setDimensions(float width, float height)
{
    if (width == m_dimensions.width && height == m_dimensions.height)
        return;
    m_dimensions = Size(width, height);
    updateContent();
}

// The limit is the width of the label's box, so a later setDimensions replaces it, and it replaces
// a width set there.
void Label::setMaxLineWidth(float width)
{
    setDimensions(width, m_dimensions.height);
}

void Label::setAlignment(TextHAlignment hAlignment)
{
    setAlignment(hAlignment, m_vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == m_hAlignment && vAlignment == m_vAlignment)
        return;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateContent();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (m_texture == nullptr)
        return;
    const Color3B tint = getDisplayedColor();
    const Color4B color(tint.r, tint.g, tint.b, getDisplayedOpacity());
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // The v coordinate runs against y: the corners at y = 0 take v = 1 and those at y = h take v =
    // 0, which puts the texture's v = 0 edge at the top of the label. Tint and opacity go in as
    // vertex colours, so changing them needs no new rendering.
    const std::array<Vertex, 4> quad = {
        Vertex{transform.apply(Vec2(0, 0)), Vec2(0, 1), color},
        Vertex{transform.apply(Vec2(w, 0)), Vec2(1, 1), color},
        Vertex{transform.apply(Vec2(0, h)), Vec2(0, 0), color},
        Vertex{transform.apply(Vec2(w, h)), Vec2(1, 0), color},
    };
    renderer.drawQuad(m_texture.get(), quad, BlendFunc::ALPHA_PREMULTIPLIED);
}

void Label::updateContent()
{
    detail::TextStyle style;
    style.fontPath = fontPath();
    style.fontSize = m_fontSize;
    style.textColor = m_textColor;
    style.outlineColor = m_outlineColor;
    style.outlineSize = m_outlineSize;
    style.dimensions = m_dimensions;
    style.hAlignment = m_hAlignment;
    style.vAlignment = m_vAlignment;
    detail::RasterizedText text;
    const bool rendered = m_rasterizer->rasterize(m_text, style, text);
    // Without visible pixels the texture is dropped, which makes draw do nothing and getTexture
    // return nullptr. The reported size is still adopted: a result of 0 × 20 gives a content
    // height of 20.
    if (!rendered || text.width == 0 || text.height == 0)
    {
        m_texture.reset();
        setContentSize(Size(static_cast<float>(text.width), static_cast<float>(text.height)));
        return;
    }
    // The same texture object is refilled on later renderings; a new one is made only for the
    // first text or after the label was empty.
    if (m_texture == nullptr)
        m_texture.reset(Texture2D::create());
    const Size size(static_cast<float>(text.width), static_cast<float>(text.height));
    m_texture->initWithData(text.pixels.data(), text.pixels.size(), Texture2D::PixelFormat::RGBA8888, text.width,
                            text.height, size);
    setContentSize(size);
}

// Looks the font up again only when the key differs from the last one, so changing text or colour
// costs no search. The prefix keeps a system font and a font file of the same name apart. The
// first call does resolve, since the cached key starts empty and a built key never is. The cache
// members are mutable because this method is const.
std::string Label::fontPath() const
{
    const std::string& name = m_systemFont ? m_systemFontName : m_ttfConfig.fontFilePath;
    const std::string key = (m_systemFont ? "system:" : "ttf:") + name;
    if (key != m_resolvedFontName)
    {
        m_resolvedFontName = key;
        m_resolvedFontPath = m_systemFont ? detail::resolveSystemFont(name) : detail::resolveFontFile(name);
    }
    return m_resolvedFontPath;
}

} // namespace engine
