/*
 * Draws nodes into an off-screen headless renderer and shows the result through an ordinary
 * sprite. Between begin() and end(), draw(Node*) visits nodes into the target; end() then reads
 * the pixels back, converts them and uploads them to the texture the sprite uses. Drawing
 * therefore reaches the screen only after end(). newImage() and saveToFile() read the target
 * directly, not that texture.
 */
#include "render/RenderTexture.h"

#include "base/Log.h"
#include "base/Trace.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "render/detail/ResourceFiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t channel(float value)
{
    // Clamping comes first so the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5, rounded to
    // 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format)
{
    auto* target = new RenderTexture();
    return autoreleasedIfInitialised(target, target->initWithSize(width, height, format));
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithSize(int width, int height, Texture2D::PixelFormat format)
{
    if (width <= 0 || height <= 0)
    {
        log::warn("render", "RenderTexture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    m_target = Renderer::createHeadless(width, height);
    if (m_target != nullptr)
        m_target->setExactUprightCopies(true);
    if (!m_target)
        return false;
    m_width = width;
    m_height = height;
    // The format only decides whether alpha is kept; the texture below is RGBA8888 either way.
    m_opaque = format == Texture2D::PixelFormat::RGB888 || format == Texture2D::PixelFormat::RGB565;
    m_target->clear(Color4B(0, 0, 0, m_opaque ? 255 : 0));
    // Uploading the cleared target gives the sprite defined content before the first end().
    const Bytes pixels = readTarget();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    m_texture.reset(Texture2D::create());
    m_texture->initWithData(pixels.data(), pixels.size(), Texture2D::PixelFormat::RGBA8888, width, height, size);
    m_sprite.reset(Sprite::createWithTexture(m_texture.get()));
    m_sprite->setPosition(width / 2.0f, height / 2.0f);
    m_anchorPoint = Vec2(0.5f, 0.5f);
    setContentSize(size);
    return true;
}

void RenderTexture::begin()
{
    // Clears nothing itself; use beginWithClear() to start from a known colour.
    m_drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    m_target->clear(Color4B(channel(r), channel(g), channel(b), m_opaque ? 255 : channel(a)));
}

void RenderTexture::draw(Node* node)
{
    if (!m_drawing)
    {
        log::warn("render", "RenderTexture: draw outside begin() and end()");
        return;
    }
    // The identity transform leaves out the node's parents, so its position counts from the
    // target's origin.
    if (node != nullptr)
        node->visit(*m_target, AffineTransform::IDENTITY);
}

void RenderTexture::end()
{
    m_drawing = false;
    m_target->present();
    Bytes pixels = readTarget();
    // An empty read-back leaves the texture with its previous content.
    if (pixels.empty())
        return;
    // The target holds composited (premultiplied) colour; the texture keeps straight alpha.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        const unsigned a = pixels[i + 3];
        // Zero would divide by zero, and at 255 both forms are equal.
        if (a == 0 || a == 255)
            continue;
        // Rounded division by alpha: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. The cap
        // holds channels that exceed their alpha.
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
    }
    m_texture->updateWithData(pixels.data(), 0, 0, m_width, m_height);
}

Image* RenderTexture::newImage()
{
    m_target->present();
    const Bytes pixels = readTarget();
    if (pixels.empty())
        return nullptr;
    auto* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), m_width, m_height, 8, !m_opaque);
    // This reference belongs to the caller, who must release it; saveToFile() does so by adopting
    // it.
    image->retain();
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, const SaveCallback& callback)
{
    const std::string fullPath =
        !fileName.empty() && fileName.front() == '/' ? fileName : detail::writableFolder() + fileName;
    bool saved = false;
    {
        const RefPtr<Image> image = RefPtr<Image>::adopt(newImage());
        if (image == nullptr)
            return false;
        saved = image->saveToFile(fullPath, !isRGBA);
        if (saved)
            trace::emit("image",
                        {{"path", fullPath}, {"w", image->getWidth()}, {"h", image->getHeight()}, {"alpha", isRGBA}});
    }
    // Runs before this method returns, after the image reference above is dropped, and not on
    // failure.
    if (saved && callback)
        callback(this, fullPath);
    return saved;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform)
{
    m_sprite->visit(renderer, transform);
}

Bytes RenderTexture::readTarget()
{
    Bytes pixels = m_target->readPixels();
    // Blending may have changed the target's alpha, so every fourth byte is forced to 255.
    if (m_opaque)
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
    return pixels;
}

} // namespace engine
