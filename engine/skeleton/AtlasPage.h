#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {

enum class AtlasFilter
{
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};

/// One image of a texture atlas. Holds no pixels: the page loader given to Atlas (or whoever builds a page by
/// hand) attaches the texture, which the page retains.
class AtlasPage
{
public:
    AtlasPage() = default;
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;
    ~AtlasPage();

    /// The image file name as the atlas writes it.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    /// The image file name joined to the atlas file's folder.
    const std::string& getImagePath() const { return m_imagePath; }
    void setImagePath(const std::string& path) { m_imagePath = path; }

    /// Pixels; 0 until the atlas or the page loader gives a size.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setSize(int width, int height);

    AtlasFilter getMinFilter() const { return m_minFilter; }
    AtlasFilter getMagFilter() const { return m_magFilter; }
    void setFilters(AtlasFilter minFilter, AtlasFilter magFilter);
    bool isRepeatX() const { return m_repeatX; }
    bool isRepeatY() const { return m_repeatY; }
    void setRepeat(bool x, bool y);
    bool isPremultipliedAlpha() const { return m_premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultipliedAlpha = premultiplied; }

    /// The renderer's texture for this page, or nullptr. Retains it; the caller casts it back to its own type.
    void setTexture(Ref* texture);
    Ref* getTexture() const { return m_texture; }

private:
    std::string m_name;
    std::string m_imagePath;
    int m_width = 0;
    int m_height = 0;
    AtlasFilter m_minFilter = AtlasFilter::Nearest;
    AtlasFilter m_magFilter = AtlasFilter::Nearest;
    bool m_repeatX = false;
    bool m_repeatY = false;
    bool m_premultipliedAlpha = false;
    Ref* m_texture = nullptr; // retained
};

} // namespace engine
