#pragma once

#include "base/Color.h"
#include "base/RefPtr.h"
#include "render/TextAlignment.h"
#include "scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

namespace detail {
class TextRasterizer;
}

/// A TrueType font file and its size in pixels, for TTF labels.
struct TTFConfig
{
    std::string fontFilePath;
    float fontSize = 12.0f;
    int outlineSize = 0;
};

/// A line or block of text rendered through SDL_ttf into a texture of its own, re-rendered only when the
/// text or its style changes. Content size is the rendered text's (or the box's, when dimensions are
/// given). Anchor (0.5, 0.5). The node colour tints the whole label; the text colour fills the glyphs.
class Label : public Node
{
public:
    static Label* create();
    /// A font file through the file resolver; a missing file falls back to the bundled font with one log line.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    /// A font by name; names this machine lacks resolve to the bundled DejaVu fonts, ignoring case
    /// ("Arial Rounded MT Bold" → DejaVu Sans Bold).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return m_systemFontName; }
    /// Pixels; changes the size of the label's font, system or TTF.
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return m_fontSize; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    /// outlineSize in pixels; -1 keeps the current one (or 1 when there is none).
    void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    void disableEffect();

    /// Box the text wraps and aligns in; 0 × 0 fits the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    /// Wraps lines longer than this many pixels; 0 wraps only at line breaks.
    void setMaxLineWidth(float width);
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    /// The rendered text; nullptr while the label is empty.
    Texture2D* getTexture() const { return m_texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Label"; }

protected:
    Label();

private:
    /// Renders the text again and takes its size as the content size.
    void updateContent();
    /// What both fonts' create functions set, then the first rendering.
    void setUp(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlignment,
               TextVAlignment vAlignment);
    std::string fontPath() const;

    std::string m_text;
    bool m_systemFont = true;
    std::string m_systemFontName = "Arial";
    TTFConfig m_ttfConfig;
    float m_fontSize = 12.0f;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    int m_outlineSize = 0;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;

    mutable std::string m_resolvedFontName; // the font name m_resolvedFontPath was found for
    mutable std::string m_resolvedFontPath;
    std::unique_ptr<detail::TextRasterizer> m_rasterizer;
    RefPtr<Texture2D> m_texture;
};

} // namespace engine
