#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "input/EventListenerTouchOneByOne.h"
#include "render/Image.h"
#include "render/RenderTexture.h"
#include "render/Sprite.h"
#include "rooms/colouring/FillRangeStack.h"
#include "rooms/colouring/MutableTexture.h"
#include "scene/Layer.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
class Event;
class Scene;
class Touch;
} // namespace engine

namespace game {

/// A colouring-book layer: a line picture becomes a canvas of pixels; a tap fills the closed area under it
/// with the current colour by a scan-line fill over a stack of row runs (at once, or a few runs a frame),
/// and a brush paints along the finger. Canvas pixel (x, y) sits at layer point (x, y).
class SpriteFloodFill : public engine::Layer
{
public:
    using Color4B = engine::Color4B;
    using Vec2 = engine::Vec2;

    static engine::Scene* scene();
    static SpriteFloodFill* create();
    ~SpriteFloodFill() override;

    bool init() override;
    void update(float dt) override;

    // Canvas set-up: one of them must run before anything paints.
    void createTexture(engine::Sprite* sourceSprite, const std::string& fileName);
    void createTexture1(engine::Sprite* sourceSprite, const std::string& overlayName, const std::string& fileName);

    void change_color(Color4B colour) { m_currentColour = colour; }
    /// A tap at `point` in the parent's space; paints with the current colour, not `colour`.
    void fillFromPoint(const Vec2& point, Color4B colour);
    void floodFillTexture(const Vec2& point, Color4B colour);
    void prepareFill();
    void linearFillFromX(int x, int y, Color4B colour);
    bool checkPixel(Color4B pixel, Color4B colour) const;
    /// The pixel-by-pixel variant of the fill; nothing calls it.
    void fillPlace(int x, int y, Color4B colour);
    void fillPlace1(int x, int y, Color4B colour);

    void ChangeColorWithColor(Color4B from, Color4B to);
    void clearTexture();

    // The range stack.
    static void initStack(FillRangeStack& stack, int count);
    static void freeStack(FillRangeStack& stack);
    static bool checkStack(FillRangeStack stack) { return stack.top == stack.base; }
    static void resetStack(FillRangeStack& stack) { stack.top = stack.base = stack.data; }
    /// A full stack logs and drops the run (it was painted already).
    static void pushRange(FillRangeStack& stack, const FillRange& range);
    static FillRange popRange(FillRangeStack& stack);

    // The brush.
    void setBrushSize(float size);
    void Get_BrushData();
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    void ChotliSFXManage(float dt = 0.0f);
    void TouchOff();
    void TouchOn();

    // Picture changes.
    void Change_Texture(const std::string& fileName);
    void Change_Picture(const std::string& fileName, const std::string& overlayFileName, Color4B colour);

    // Switches the owner writes directly.
    bool frameByFrameFill = false;
    bool multiColourMode = false;
    bool brushMode = false;

    // What the layer holds, for its owner.
    MutableTexture* getCanvas() const { return m_canvas.get(); }
    engine::Sprite* getCanvasSprite() const { return m_canvasSprite.get(); }
    int getCanvasWidth() const { return m_width; }
    int getCanvasHeight() const { return m_height; }
    /// The layer's record of canvas pixel (x, y); (0, 0, 0, 0) outside the canvas.
    Color4B pictureAt(int x, int y) const;
    Color4B patternAt(int x, int y) const;
    Color4B getCurrentColour() const { return m_currentColour; }
    unsigned getRangesPerFrame() const { return m_rangesPerFrame; }
    bool isFillBusy() const { return m_fillBusy; }
    const engine::Rect& getPictureBox() const { return m_pictureBox; }
    engine::Sprite* getBrushSprite() const { return m_brushSprite.get(); }
    int getLastBrushColumn() const { return m_lastBrushColumn; }
    const std::vector<int>& getColumnBrightCounts() const { return m_columnBrightCount; }
    const std::vector<int>& getColumnFirstBrightRows() const { return m_columnFirstBrightRow; }

protected:
    SpriteFloodFill() = default;

private:
    enum class StampKind
    {
        Stroke,
        End,
    };

    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }
    bool hasCanvas() const { return m_canvas != nullptr; }
    static bool sameRgb(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    /// r, g and b as one word, for comparing without alpha.
    static std::uint32_t rgbWord(Color4B c)
    {
        std::uint32_t word = 0;
        std::memcpy(&word, &c, sizeof word);
        static_assert(sizeof(Color4B) == 4);
        return word & (std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u);
    }
    bool matches(std::size_t i) const { return sameRgb(m_picture[i], m_targetColour); }
    /// One pixel of a fill: the colour, or with `fromPattern` the blank picture's colour, transparent.
    void paint(int x, int y, Color4B colour, bool fromPattern);
    void scanRange(const FillRange& range);
    /// Paints the run through (x, y) and pushes it; returns its last column.
    int paintRun(int x, int y, Color4B colour);
    void stamp(Vec2 position, StampKind kind);
    Vec2 toLayerPoint(const Vec2& viewPoint) const;
    /// Drops what an earlier set-up left: canvas, sprites, targets and stack.
    void dropCanvas();
    bool buildCanvas(engine::Sprite* sourceSprite, engine::Node* drawn, const engine::Vec2& targetPosition);
    /// Drops the old canvas and sizes the new one from the source; false for an empty source.
    bool prepareSource(engine::Sprite* sourceSprite, int rangesPerFrame);
    void showCanvasSprite();
    void finishCanvas(engine::Sprite* sourceSprite, engine::Node* overlay);
    /// The stage made if need be, `drawn` drawn into it; a scratch texture of its pixels, or null.
    engine::RefPtr<MutableTexture> captureOnStage(engine::Node* drawn, bool clear);
    static engine::RefPtr<MutableTexture> textureFromImage(engine::Image* image, int width, int height);
    static void removeNode(engine::RefPtr<engine::Node>& node);

    // Canvas.
    std::vector<std::uint8_t> m_visited;
    std::vector<Color4B> m_picture;
    std::vector<Color4B> m_pattern;
    engine::RefPtr<MutableTexture> m_canvas;
    engine::RefPtr<engine::Sprite> m_canvasSprite;
    engine::RefPtr<engine::Node> m_captureTarget;
    engine::RefPtr<engine::Node> m_ownOverlay;
    int m_width = 0;
    int m_height = 0;
    FillRangeStack m_rangeStack;
    Color4B m_targetColour{0, 0, 0, 0};
    Color4B m_fillColour{0, 0, 0, 0};
    Color4B m_currentColour{0, 0, 0, 0};
    unsigned m_rangesPerFrame = 0;
    bool m_fillBusy = false;
    engine::Rect m_pictureBox;
    bool m_fillTracksVisited = false; // the fill in progress paints the pattern back (multi-colour mode)

    // Brush and touches.
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;
    engine::RefPtr<engine::Sprite> m_brushSprite;
    engine::RefPtr<engine::Node> m_brushTarget;
    int m_lastBrushColumn = -1;
    std::vector<int> m_columnBrightCount;
    std::vector<int> m_columnFirstBrightRow;
    Vec2 m_touchPoint;
    Vec2 m_previousPoint;
    Vec2 m_lastPoint;
    Vec2 m_stampPosition;
    bool m_paintSoundBusy = false;
    unsigned m_paintSoundId = 0;

    // Picture changes.
    int m_textureStageMade = 0;
    engine::RefPtr<engine::RenderTexture> m_stage;
    engine::RefPtr<engine::Node> m_textureSprite;
    engine::RefPtr<engine::Node> m_pictureSprite;
};

} // namespace game
