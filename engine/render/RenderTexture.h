#pragma once

#include "base/RefPtr.h"
#include "render/Texture2D.h"
#include "scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Image;
class Sprite;

/// An offscreen target of a pixel size with a renderer of its own. Between begin() and end(), draw(node)
/// draws a node and its children as the screen would with the target's bottom-left corner at the origin;
/// end() copies the result into the texture of the target's sprite, which this node shows centred on its
/// position. Anchor (0.5, 0.5), content size the pixel size.
class RenderTexture : public Node
{
public:
    /// Told after saveToFile wrote the file, with its full path.
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    /// Transparent at first. Formats without alpha (RGB888, RGB565) read back opaque. nullptr and one log
    /// line for a bad size.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
    ~RenderTexture() override;

    /// Starts drawing into the target, keeping what it holds.
    void begin();
    /// Channels 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    /// Between begin() and end(); elsewhere logs and draws nothing.
    void draw(Node* node);
    /// The renderer of the target, for visiting nodes directly between begin() and end().
    Renderer& getRenderer() { return *m_target; }
    void end();

    /// The target's pixels now, top row first, with their colour composited over the clear colour as the
    /// target holds them. The caller owns the image: release() it. nullptr if the pixels cannot be read.
    Image* newImage();
    /// A PNG in the writable folder (an absolute name is used as it stands); `isRGBA` false drops alpha.
    /// The callback runs once the file is written. False with one log line when it cannot be written.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, const SaveCallback& callback = nullptr);

    /// Shows what end() copied; retained by the target.
    Sprite* getSprite() const { return m_sprite.get(); }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }

    using Node::draw;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "RenderTexture"; }

protected:
    RenderTexture() = default;

private:
    bool initWithSize(int width, int height, Texture2D::PixelFormat format);
    Bytes readTarget();

    std::unique_ptr<Renderer> m_target;
    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
    bool m_drawing = false;
};

} // namespace engine
