/*
 * Keeps a colouring picture as three equal-sized arrays (current colours, starting colours,
 * visited marks) next to the canvas texture shown on screen, and changes them by flood fill, brush
 * strokes or image swaps. createTexture or createTexture1 must succeed first, since the painting
 * methods return early without a canvas. A fill records its target colour, paints the run of
 * pixels under the tap and pushes it on a range stack; scanRange then pops runs and paints
 * matching neighbours, either at once or a batch per frame from update. Brush touches stamp a
 * column profile read from the brush sprite by Get_BrushData. Pixel edits are made in memory, and
 * apply() on the canvas follows a batch of them.
 */
#include "rooms/colouring/SpriteFloodFill.h"

#include "base/Log.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "platform/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

namespace {

constexpr char kFillTapSound[] = "colour fill  tap.mp3";
constexpr char kPaintSound[] = "color paint.mp3";
constexpr char kBrushImage[] = "Pencil_Brush.png";
constexpr float kPaintSoundPause = 0.4f;
// Distance between two stamps along a stroke. onTouchesMoved casts it to int for its loop step, so
// a value below 1 would become 0 and that loop would not end.
constexpr float kBrushStep = 4.0f;
constexpr float kParked = 100000.0f;
const engine::Color4B kDefaultColour(255, 50, 50, 255);
const engine::Color4B kDarkColourFill(255, 0, 0, 255);
const engine::Color4B kOutline(0, 0, 0, 255);
const engine::Color4B kBackground(255, 255, 255, 255);

bool allAtMost(engine::Color4B c, int limit)
{
    return c.r <= limit && c.g <= limit && c.b <= limit;
}
bool anyAbove(engine::Color4B c, int limit)
{
    return c.r > limit || c.g > limit || c.b > limit;
}

/// Truncated toward zero, or false when the float lies outside [0, limit) once truncated (NaN included).
bool truncateInto(float v, int limit, int& out)
{
    // Written as a negated condition so that NaN, which fails both comparisons, is refused. The
    // lower bound is -1 because -0.5 truncates to column 0, while -1.0 would give -1.
    if (!(v > -1.0f && v < static_cast<float>(limit)))
        return false;
    out = static_cast<int>(v);
    return true;
}

// Packs r, g and b into one word with alpha masked out, so two pixels compare equal whatever their
// alpha. The mask depends on byte order because alpha, the last byte in memory, is the high byte
// on little-endian machines and the low byte on others. memcpy avoids reading a Color4B through an
// integer pointer.
std::uint32_t rgbOf(const engine::Color4B* pixel)
{
    std::uint32_t word = 0;
    std::memcpy(&word, pixel, sizeof word);
    return word & (std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u);
}

/// The first column in [from, to] whose r, g, b are (`equal`) or are not the target's; to + 1 if none.
/// Four pixels at a time where SSE2 is there: the fill spends most of its time in these searches.
template <bool equal> int findColumn(const engine::Color4B* row, int from, int to, std::uint32_t target)
{
    int x = from;
#if defined(__SSE2__)
    if (std::endian::native == std::endian::little)
    {
        const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
        const __m128i want = _mm_set1_epi32(static_cast<int>(target));
        // The bound keeps each four-pixel load inside [from, to]. With from 0 and to 9 the blocks
        // start at 0 and 4, and columns 8 and 9 are left to the scalar loop below.
        for (; x + 3 <= to; x += 4)
        {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const int hits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(pixels, mask), want)));
            // Bit n of hits stands for pixel x + n, so the lowest set bit is the leftmost answer:
            // hits of 0100 gives x + 2. When searching for a difference the bits are inverted, and
            // the & 0xF drops the ones that belong to no pixel.
            const int found = equal ? hits : (~hits & 0xF);
            if (found != 0)
                return x + std::countr_zero(static_cast<unsigned>(found));
        }
    }
#endif
    for (; x <= to; ++x)
        if ((rgbOf(row + x) == target) == equal)
            return x;
    // Also the result when from is already past to, which callers rely on: a run ending at the
    // last column searches an empty span and still gets to + 1.
    return to + 1;
}

} // namespace

// If the layer can't be created the caller still gets a scene, just without the layer in it.
engine::Scene* SpriteFloodFill::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (SpriteFloodFill* layer = create())
        scene->addChild(layer);
    return scene;
}

SpriteFloodFill* SpriteFloodFill::create()
{
    auto* layer = new SpriteFloodFill();
    if (!layer->init())
    {
        // The new object starts with one reference of its own, so releasing it here destroys a
        // layer whose init failed. On success that same reference is handed to the autorelease
        // pool, and a caller has to add the layer to a parent or retain it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SpriteFloodFill::~SpriteFloodFill()
{
    freeStack(m_rangeStack);
}

bool SpriteFloodFill::init()
{
    if (!engine::Layer::init())
        return false;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The lambdas hold a plain this, so the listener must not deliver touches after the layer is
    // gone.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchesBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchesMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchesEnded(touch, event); };
    m_touchListener = engine::RefPtr<engine::EventListenerTouchOneByOne>(listener);
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    listener->setEnabled(true);

    brushMode = false;
    frameByFrameFill = false;
    m_fillBusy = false;

    if (engine::Sprite* brush = engine::Sprite::create(kBrushImage))
    {
        m_brushSprite = engine::RefPtr<engine::Sprite>(brush);
        brush->setPosition(Vec2(0, 0));
        brush->setScale(0.8f);
        brush->setAnchorPoint(Vec2(0, 0));
        addChild(brush, -1);
        // Replaces the 0.8 scale set above and, through Get_BrushData, builds the column profile
        // that stamp() needs. It must come after m_brushSprite is set, or it returns at once.
        setBrushSize(2.0f);
    }
    scheduleUpdate();
    return true;
}

// ---- Canvas set-up -------------------------------------------------------------------------------------

void SpriteFloodFill::removeNode(engine::RefPtr<engine::Node>& node)
{
    if (node != nullptr)
        node->removeFromParent();
    node.reset();
}

// Returns the layer to its state without a canvas. It runs before a new picture is prepared and
// again when preparation fails halfway, so it has to cope with members that are still null.
void SpriteFloodFill::dropCanvas()
{
    if (m_canvasSprite != nullptr)
        m_canvasSprite->removeFromParent();
    m_canvasSprite.reset();
    m_canvas.reset();
    removeNode(m_captureTarget);
    removeNode(m_ownOverlay);
    if (m_stage != nullptr)
        m_stage->removeFromParent();
    m_stage.reset();
    // The stage was made at the old canvas size. Clearing the flag makes captureOnStage create
    // another at the new size instead of using the null m_stage.
    m_textureStageMade = 0;
    freeStack(m_rangeStack);
    // An unfinished frame-by-frame fill loses its ranges here, so the busy flag goes with them;
    // otherwise fillFromPoint would turn taps away until update cleared it.
    m_fillBusy = false;
}

// Takes over the caller's reference to image and releases it whether or not a texture results. The
// result is null when the image is null, its size is not exactly width by height, it holds fewer
// than width * height * 4 bytes, or the texture can't be initialised. Callers index the pixels by
// width and height, so the exact match matters.
engine::RefPtr<MutableTexture> SpriteFloodFill::textureFromImage(engine::Image* image, int width, int height)
{
    if (image == nullptr)
        return {};
    engine::RefPtr<MutableTexture> texture;
    const std::size_t length = static_cast<std::size_t>(width) * height * 4;
    if (image->getWidth() == width && image->getHeight() == height && image->getDataLen() >= length)
    {
        void* pixels = MutableTexture::keepData(image->getData(), length);
        auto* made = new MutableTexture();
        const engine::Size size(static_cast<float>(width), static_cast<float>(height));
        if (pixels != nullptr &&
            made->initWithData(pixels, engine::Texture2D::PixelFormat::RGBA8888, width, height, size))
        {
            texture = engine::RefPtr<MutableTexture>(made);
            made->apply();
        }
        else
        {
            // The texture did not take the pixel buffer, so it is freed here; freeing null is
            // harmless.
            std::free(pixels);
        }
        // Drops the reference from new. On success the RefPtr holds its own, and on failure this
        // destroys the texture.
        made->release();
    }
    // The texture keeps its own copy of the pixels; the captured image is done with.
    image->release();
    return texture;
}

// Renders drawn into an off-screen target and turns the result into m_canvas. A false return can
// leave m_captureTarget attached to the layer, which is why both callers run dropCanvas
// afterwards.
bool SpriteFloodFill::buildCanvas(engine::Sprite* sourceSprite, engine::Node* drawn, const Vec2& targetPosition)
{
    const int targetWidth = static_cast<int>(static_cast<float>(m_width) * ScreenRatioX);
    const int targetHeight = static_cast<int>(static_cast<float>(m_height) * ScreenRatioY);
    engine::RenderTexture* target = engine::RenderTexture::create(targetWidth, targetHeight);
    if (target == nullptr)
        return false;
    m_captureTarget = engine::RefPtr<engine::Node>(target);
    addChild(target);
    target->setPosition(targetPosition);
    target->begin();
    target->draw(drawn);
    target->end();
    m_canvas = textureFromImage(target->newImage(), m_width, m_height);
    (void)sourceSprite;
    return m_canvas != nullptr;
}

// Sets the canvas size from the sprite's content size, cut to whole pixels, and refuses an empty
// one. The old canvas is dropped first because the range stack and stage depend on its size. A 100
// by 50 picture gets a stack of 5000 entries.
bool SpriteFloodFill::prepareSource(engine::Sprite* sourceSprite, int rangesPerFrame)
{
    dropCanvas();
    const engine::Size source = sourceSprite->getContentSize();
    m_width = std::max(0, static_cast<int>(source.width));
    m_height = std::max(0, static_cast<int>(source.height));
    if (m_width == 0 || m_height == 0)
        return false;
    initStack(m_rangeStack, static_cast<int>(source.width * source.height));
    m_rangesPerFrame = rangesPerFrame;

    sourceSprite->setPosition(Vec2(0, 0));
    sourceSprite->setAnchorPoint(Vec2(0, 0));
    sourceSprite->setFlippedY(true);
    return true;
}

void SpriteFloodFill::showCanvasSprite()
{
    engine::Sprite* canvasSprite = engine::Sprite::createWithTexture(m_canvas.get());
    m_canvasSprite = engine::RefPtr<engine::Sprite>(canvasSprite);
    canvasSprite->setScaleX(ScreenRatioX);
    canvasSprite->setScaleY(ScreenRatioY);
    canvasSprite->setPosition(Vec2(0, 0));
    canvasSprite->setAnchorPoint(Vec2(0, 0));
    addChild(canvasSprite);
    canvasSprite->setFlippedY(true);
}

// Last step of both set-up methods. It uses m_canvas and m_captureTarget without a null check, so
// buildCanvas must have succeeded. The source nodes are hidden because the canvas sprite now
// stands in for them.
void SpriteFloodFill::finishCanvas(engine::Sprite* sourceSprite, engine::Node* overlay)
{
    m_canvas->apply();
    if (overlay != nullptr)
        overlay->setVisible(false);
    sourceSprite->setVisible(false);
    m_captureTarget->setVisible(false);
    m_currentColour = kDefaultColour;
}

void SpriteFloodFill::createTexture(engine::Sprite* sourceSprite, const std::string& fileName)
{
    if (sourceSprite == nullptr)
        return;
    if (!prepareSource(sourceSprite, 40))
        return;
    const engine::Size source = sourceSprite->getContentSize();

    engine::Sprite* overlay = engine::Sprite::create(fileName);
    if (overlay != nullptr)
    {
        overlay->setPosition(Vec2(static_cast<float>(m_width) / 2, static_cast<float>(m_height) / 2));
        // As a child of the source sprite the overlay is drawn with it, so its lines end up in the
        // captured pixels. This has to happen before buildCanvas.
        sourceSprite->addChild(overlay);
        overlay->setFlippedY(true);
        m_pictureBox = overlay->getBoundingBox();
    }

    const Vec2 centre = sourceSprite->getPosition() + Vec2(source.width / 2, source.height / 2);
    if (!buildCanvas(sourceSprite, sourceSprite, centre))
    {
        engine::log::warn(kLogTag, "SpriteFloodFill: the picture could not be captured");
        dropCanvas();
        return;
    }

    const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
    m_visited.assign(pixels, 0);
    m_picture.assign(pixels, kBackground);
    m_pattern.assign(pixels, kBackground);
    auto* data = static_cast<Color4B*>(m_canvas->getTexData());
    for (std::size_t i = 0; i < pixels; ++i)
    {
        const Color4B c = data[i];
        // Reduces the capture to two colours so that soft edges can't break up a fill. A pixel is
        // outline when r, g and b are all below 100: (90, 95, 99) becomes black, (90, 95, 100)
        // becomes white.
        m_picture[i] = c.r < 100 && c.g < 100 && c.b < 100 ? kOutline : kBackground;
        m_pattern[i] = m_picture[i];
        // Only the outline shows until something is painted.
        const Color4B p = m_picture[i];
        // m_picture keeps white with alpha 255 while the canvas gets the same white with alpha 0,
        // so an unpainted pixel can be told from a painted one by the canvas alpha. Change_Texture
        // depends on that.
        data[i] = p.r == 0 && p.g == 0 && p.b == 0 ? kOutline : Color4B(p.r, p.g, p.b, 0);
    }

    showCanvasSprite();

    finishCanvas(sourceSprite, overlay);
}

// Unlike createTexture, captures the overlay instead of the source sprite, keeps its full colours
// without a black and white threshold, and scans 10 ranges a frame, not 40. The source sprite
// supplies just the canvas size.
void SpriteFloodFill::createTexture1(engine::Sprite* sourceSprite, const std::string& overlayName,
                                     const std::string& fileName)
{
    (void)fileName; // kept by the original only as a name
    if (sourceSprite == nullptr)
        return;
    if (!prepareSource(sourceSprite, 10))
        return;

    engine::Sprite* overlay = engine::Sprite::create(overlayName);
    if (overlay == nullptr)
    {
        dropCanvas();
        return;
    }
    m_ownOverlay = engine::RefPtr<engine::Node>(overlay);
    overlay->setScaleX(ScreenRatioX);
    overlay->setScaleY(ScreenRatioY);
    overlay->setPosition(Vec2(0, 0));
    overlay->setAnchorPoint(Vec2(0, 0));
    addChild(overlay);
    overlay->setFlippedY(true);
    m_pictureBox = overlay->getBoundingBox();

    const engine::Size overlaySize = overlay->getContentSize();
    const Vec2 centre = overlay->getPosition() + Vec2(overlaySize.width / 2, overlaySize.height / 2);
    if (!buildCanvas(sourceSprite, overlay, centre))
    {
        engine::log::warn(kLogTag, "SpriteFloodFill: the picture could not be captured");
        dropCanvas();
        return;
    }

    const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
    m_visited.assign(pixels, 0);
    m_picture.resize(pixels);
    m_pattern.resize(pixels);
    auto* data = static_cast<Color4B*>(m_canvas->getTexData());
    for (std::size_t i = 0; i < pixels; ++i)
    {
        const Color4B c = data[i];
        // Alpha 0 marks the pixel as not yet recoloured: ChangeColorWithColor skips it until
        // something writes an opaque colour there.
        m_picture[i] = Color4B(c.r, c.g, c.b, 0);
        m_pattern[i] = m_picture[i];
    }

    showCanvasSprite();

    for (std::size_t i = 0; i < pixels; ++i)
        data[i] = Color4B(m_picture[i].r, m_picture[i].g, m_picture[i].b, 0);

    finishCanvas(sourceSprite, overlay);
}

// Outside the canvas, or before there is one, the result is transparent black. The outline is
// black as well, so a caller has to look at alpha (0 against 255) to tell them apart.
SpriteFloodFill::Color4B SpriteFloodFill::pictureAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_picture.empty())
        return Color4B(0, 0, 0, 0);
    return m_picture[index(x, y)];
}

SpriteFloodFill::Color4B SpriteFloodFill::patternAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pattern.empty())
        return Color4B(0, 0, 0, 0);
    return m_pattern[index(x, y)];
}

// ---- The fill ------------------------------------------------------------------------------------------

void SpriteFloodFill::fillFromPoint(const Vec2& point, Color4B colour)
{
    (void)colour;
    if (m_fillBusy || !hasCanvas())
        return;
    const Vec2 world = getParent() != nullptr ? getParent()->convertToWorldSpace(point) : point;
    const Vec2 p = convertToNodeSpace(world);
    int x = 0;
    int y = 0;
    if (!truncateInto(p.x, m_width, x) || !truncateInto(p.y, m_height, y))
        return;
    const Color4B picture = m_picture[index(x, y)];
    if (picture.r == 0 && picture.g == 0 && picture.b == 0)
        return;
    engine::AudioEngine::getInstance().playEffect(kFillTapSound, false, 1.0f, 0.0f, 1.0f);
    // truncateInto lets a coordinate such as -0.5 through as 0, so the sound has played by now,
    // but this stricter test keeps the fill from starting. A new fill also waits for an empty
    // range stack.
    if (!(p.x < 0 || p.x > static_cast<float>(m_width) || p.y < 0 || p.y > static_cast<float>(m_height)) &&
        checkStack(m_rangeStack))
    {
        // An area painted nearly black would look like outline to later taps, so a colour with no
        // channel above 15 is swapped for kDarkColourFill: (15, 10, 0) is replaced, (16, 0, 0) is
        // kept.
        m_fillColour = allAtMost(m_currentColour, 15) ? kDarkColourFill : m_currentColour;
        floodFillTexture(p, m_fillColour);
    }
    if (frameByFrameFill)
    {
        // Leaves the stack for update to work through. The run under the tap is already in the
        // pixel data and shows once update has scanned its first batch and applied the canvas.
        m_fillBusy = true;
        return;
    }
    while (!checkStack(m_rangeStack))
        scanRange(popRange(m_rangeStack));
    m_canvas->apply();
}

// Sets the target colour, clears the old marks and paints the first run, which also pushes the
// first range. The rest of the area is left to whoever empties the stack.
void SpriteFloodFill::floodFillTexture(const Vec2& point, Color4B colour)
{
    int x = 0;
    int y = 0;
    if (!hasCanvas() || !truncateInto(point.x, m_width, x) || !truncateInto(point.y, m_height, y))
        return;
    m_targetColour = m_picture[index(x, y)];
    if (allAtMost(m_targetColour, 9))
        return;
    // Without this a painted pixel would still match the target, and a one-colour fill would go on
    // repainting the same runs without end.
    if (sameRgb(m_targetColour, colour))
        return;
    prepareFill();
    // The mode a fill starts in holds until it ends.
    m_fillTracksVisited = multiColourMode;
    linearFillFromX(x, y, colour);
}

// Has to run before the first run is painted: it empties the stack that run is pushed on, and
// marks left by an earlier fill would stop a multi-colour fill at once.
void SpriteFloodFill::prepareFill()
{
    resetStack(m_rangeStack);
    std::fill(m_visited.begin(), m_visited.end(), std::uint8_t{0});
}

bool SpriteFloodFill::checkPixel(Color4B pixel, Color4B colour) const
{
    (void)colour;
    return sameRgb(pixel, m_targetColour);
}

// Changes canvas, picture and visited mark together so they stay in step. With fromPattern the
// colour argument is ignored and the pixel takes its starting colour with alpha 0. The caller
// checks the bounds.
void SpriteFloodFill::paint(int x, int y, Color4B colour, bool fromPattern)
{
    const std::size_t i = index(x, y);
    const Color4B pixel = fromPattern ? Color4B(m_pattern[i].r, m_pattern[i].g, m_pattern[i].b, 0) : colour;
    m_canvas->writePixel(x, y, pixel);
    m_picture[i] = pixel;
    m_visited[i] = 1;
}

void SpriteFloodFill::linearFillFromX(int x, int y, Color4B colour)
{
    if (!hasCanvas() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    paintRun(x, y, colour);
}

// Paints the whole horizontal run of target-coloured pixels around x, pushes it for scanning and
// returns its right end so the caller can skip past it. In a row 10 wide with outline at 2 and 8,
// x = 5 gives left 3 and right 7. The pixel at x is painted without a test, so the caller must
// know that it matches.
int SpriteFloodFill::paintRun(int x, int y, Color4B colour)
{
    const std::size_t row = static_cast<std::size_t>(y) * m_width;
    int left = x;
    int right = x;
    if (m_fillTracksVisited)
    {
        // Multi-colour fills write the starting colour back, and that may equal the target, so the
        // visited marks are what stops a pixel being taken twice.
        int c = x;
        do
        {
            paint(c, y, colour, true);
            --c;
        } while (c >= 0 && m_visited[row + c] == 0 && matches(row + c));
        left = c + 1;
        // The run ends at the canvas's own right edge, whatever the layer's width.
        c = x + 1;
        while (c < m_width && m_visited[row + c] == 0 && matches(row + c))
            paint(c++, y, colour, true);
        right = c - 1;
    }
    else
    {
        // One colour, which the target is not: a painted pixel never matches again, so the run is found
        // and painted a row at a time, as paint() would, without the visited marks.
        Color4B* picture = m_picture.data() + row;
        auto* canvas = static_cast<Color4B*>(m_canvas->getTexData()) + row;
        const std::uint32_t target = rgbWord(m_targetColour);
        int c = x - 1;
        while (c >= 0 && rgbWord(picture[c]) == target)
            --c;
        left = c + 1;
        right = findColumn<false>(picture, x + 1, m_width - 1, target) - 1;
        std::fill(picture + left, picture + right + 1, colour);
        std::fill(canvas + left, canvas + right + 1, colour);
        // The fill above wrote through a raw pointer and bypassed writePixel, so the canvas has to
        // be told that its pixels changed.
        m_canvas->markDirty();
    }
    pushRange(m_rangeStack, FillRange{left, right, y});
    return right;
}

// Looks at the rows directly below and above a painted run and paints the matching runs it
// touches. Just the columns x1 to x2 are tested, not one further on either side, so a fill doesn't
// slip diagonally through a one-pixel outline.
void SpriteFloodFill::scanRange(const FillRange& range)
{
    const int y = range.y;
    if (y < 0 || y >= m_height || range.x1 < 0 || range.x2 >= m_width)
        return;
    const std::uint32_t target = rgbWord(m_targetColour);
    const bool tracks = m_fillTracksVisited;
    const Color4B* below = y > 0 ? m_picture.data() + index(0, y - 1) : nullptr;
    // Bounded by the canvas's own height, as the runs are by its width.
    const Color4B* above = y + 1 < m_height ? m_picture.data() + index(0, y + 1) : nullptr;
    const std::uint8_t* visitedBelow = below != nullptr ? m_visited.data() + index(0, y - 1) : nullptr;
    const std::uint8_t* visitedAbove = above != nullptr ? m_visited.data() + index(0, y + 1) : nullptr;
    // Left to right, at each column the row below before the row above, as a column-by-column scan would
    // go; columns up to a run just painted need no test in its row, for they no longer match.
    if (tracks)
    {
        for (int x = range.x1; x <= range.x2; ++x)
        {
            if (below != nullptr && rgbWord(below[x]) == target && visitedBelow[x] == 0)
                paintRun(x, y - 1, m_fillColour);
            if (above != nullptr && rgbWord(above[x]) == target && visitedAbove[x] == 0)
                paintRun(x, y + 1, m_fillColour);
        }
        return;
    }
    const int last = range.x2;
    // last + 1 stands for nothing left in that row. A missing row starts with that value, so its
    // null pointer is not read.
    int nextBelow = below != nullptr ? findColumn<true>(below, range.x1, last, target) : last + 1;
    int nextAbove = above != nullptr ? findColumn<true>(above, range.x1, last, target) : last + 1;
    while (true)
    {
        const int x = std::min(nextBelow, nextAbove);
        if (x > last)
            break;
        // Suppose the range is 3 to 7 and the row below matches at 1 to 4 and 6 to 9. Column 3
        // paints 1 to 4 and returns 4, the search from 5 finds 6, that paints 6 to 9 and returns
        // 9, and the search from 10 yields 8, which ends the row.
        if (nextBelow == x)
            nextBelow = findColumn<true>(below, paintRun(x, y - 1, m_fillColour) + 1, last, target);
        if (nextAbove == x)
            nextAbove = findColumn<true>(above, paintRun(x, y + 1, m_fillColour) + 1, last, target);
    }
}

// Paints one pixel and, if it had the target colour, its eight neighbours, pushing single-pixel
// ranges that update scans later. It relies on m_targetColour and m_fillColour as the last fill
// left them.
void SpriteFloodFill::fillPlace(int x, int y, Color4B colour)
{
    if (!hasCanvas() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const bool match = matches(index(x, y));
    paint(x, y, colour, multiColourMode);
    pushRange(m_rangeStack, FillRange{x, x, y});
    if (!match)
        return;
    const int offsets[8][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : offsets)
        fillPlace1(x + offset[0], y + offset[1], colour);
}

void SpriteFloodFill::fillPlace1(int x, int y, Color4B colour)
{
    if (!hasCanvas() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Read before painting, because paint overwrites the picture colour that this test compares.
    // fillPlace keeps the same order.
    const bool match = matches(index(x, y));
    paint(x, y, colour, multiColourMode);
    if (match)
        pushRange(m_rangeStack, FillRange{x, x, y});
}

// Scans up to m_rangesPerFrame ranges a frame and applies the canvas once per batch. The busy flag
// falls on the first frame that finds the stack empty: 90 ranges at 40 a frame take frames of 40,
// 40 and 10, and the fourth frame accepts taps again.
void SpriteFloodFill::update(float dt)
{
    (void)dt;
    if (checkStack(m_rangeStack))
    {
        m_fillBusy = false;
        return;
    }
    unsigned scanned = 0;
    while (scanned < m_rangesPerFrame && !checkStack(m_rangeStack))
    {
        scanRange(popRange(m_rangeStack));
        ++scanned;
    }
    if (scanned > 0 && hasCanvas())
        m_canvas->apply();
}

// ---- Recolouring ---------------------------------------------------------------------------------------

void SpriteFloodFill::ChangeColorWithColor(Color4B from, Color4B to)
{
    if (!hasCanvas())
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const std::size_t i = index(x, y);
            if (sameRgb(m_picture[i], from) && m_picture[i].a != 0)
            {
                m_picture[i] = to;
                m_canvas->writePixel(x, y, to);
            }
        }
    m_canvas->apply();
}

// Restores the starting colours from m_pattern, which set-up and Change_Picture write and which
// painting leaves untouched.
void SpriteFloodFill::clearTexture()
{
    if (!hasCanvas())
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const std::size_t i = index(x, y);
            m_picture[i] = m_pattern[i];
            m_canvas->writePixel(x, y, m_pattern[i]);
        }
    m_canvas->apply();
}

// ---- The range stack -----------------------------------------------------------------------------------

void SpriteFloodFill::initStack(FillRangeStack& stack, int count)
{
    freeStack(stack);
    const std::size_t entries = static_cast<std::size_t>(std::max(count, 1));
    stack.data = static_cast<FillRange*>(std::calloc(entries, sizeof(FillRange)));
    stack.top = stack.base = stack.data;
    stack.count = stack.data != nullptr ? static_cast<int>(entries) : 0;
}

void SpriteFloodFill::freeStack(FillRangeStack& stack)
{
    std::free(stack.data);
    stack.data = stack.top = stack.base = nullptr;
    stack.count = 0;
}

void SpriteFloodFill::pushRange(FillRangeStack& stack, const FillRange& range)
{
    // top points at the last range pushed, and top == base means empty, so the slot at base holds
    // no range and a stack of 100 entries takes 99. When it is full the range is logged and
    // dropped: its pixels stay painted, but its neighbours are not scanned from it.
    if (stack.data == nullptr || stack.top + 1 >= stack.base + stack.count)
    {
        engine::log::error(kLogTag, "Assert failed: stack->top != (stack->base + stack->count)");
        return;
    }
    ++stack.top;
    *stack.top = range;
}

FillRange SpriteFloodFill::popRange(FillRangeStack& stack)
{
    if (stack.top == stack.base)
    {
        engine::log::error(kLogTag, "Assert failed: stack->top != stack->base");
        return FillRange{};
    }
    const FillRange range = *stack.top;
    --stack.top;
    return range;
}

// ---- The brush -----------------------------------------------------------------------------------------

void SpriteFloodFill::setBrushSize(float size)
{
    if (m_brushSprite == nullptr)
        return;
    m_brushSprite->setScale(size);
    Get_BrushData();
}

// Draws the brush at its current scale into a texture and records, per column, the first bright
// row and a count of bright pixels. stamp() uses this profile, so it has to be rebuilt whenever
// the scale changes, as setBrushSize does.
void SpriteFloodFill::Get_BrushData()
{
    if (m_brushSprite == nullptr)
        return;
    const engine::Rect box = m_brushSprite->getBoundingBox();
    const float w = box.size.width;
    const float h = box.size.height;
    const int pixelsWide = static_cast<int>(w);
    const int pixelsHigh = static_cast<int>(h);
    removeNode(m_brushTarget);
    // Stays -1 until the capture has succeeded, so after an early return stamp() loops over no
    // columns and doesn't touch the emptied vectors.
    m_lastBrushColumn = -1;
    m_columnBrightCount.clear();
    m_columnFirstBrightRow.clear();
    engine::RenderTexture* target =
        pixelsWide > 0 && pixelsHigh > 0 ? engine::RenderTexture::create(pixelsWide, pixelsHigh) : nullptr;
    if (target == nullptr)
        return;
    m_brushTarget = engine::RefPtr<engine::Node>(target);
    addChild(target);
    target->setPosition(Vec2(w / 2, h / 2));
    m_brushSprite->setVisible(true);
    target->begin();
    target->draw(m_brushSprite.get());
    target->end();
    m_brushSprite->setVisible(false);
    engine::RefPtr<MutableTexture> shape = textureFromImage(target->newImage(), pixelsWide, pixelsHigh);
    target->setVisible(false);
    if (shape == nullptr)
        return;

    // One entry a column of the brush as captured, however wide it is.
    m_columnBrightCount.assign(static_cast<std::size_t>(pixelsWide), -1);
    m_columnFirstBrightRow.assign(static_cast<std::size_t>(pixelsWide), -1);
    for (int x = 0; static_cast<float>(x) < w && x < pixelsWide; ++x)
    {
        ++m_lastBrushColumn;
        for (int y = 0; static_cast<float>(y) < h && y < pixelsHigh; ++y)
        {
            if (!anyAbove(shape->readPixel(x, y), 25))
                continue;
            ++m_columnBrightCount[x];
            if (m_columnFirstBrightRow[x] == -1)
                m_columnFirstBrightRow[x] = y;
        }
    }
}

SpriteFloodFill::Vec2 SpriteFloodFill::toLayerPoint(const Vec2& viewPoint) const
{
    return convertToNodeSpace(engine::Director::getInstance().convertToGL(viewPoint));
}

// Paints the brush profile with its low corner at position, clipping column by column and row by
// row at the canvas edges. Bright rows 2, 3 and 7 in a column paint rows 2, 3 and 4, since gaps
// are not recorded. The caller applies the canvas.
void SpriteFloodFill::stamp(Vec2 position, StampKind kind)
{
    // Each column paints the run from its first bright row, as many rows as it has bright pixels.
    for (int j = 0; j <= m_lastBrushColumn; ++j)
    {
        const int first = m_columnFirstBrightRow[j];
        if (first < 0)
            continue;
        int px = 0;
        if (!truncateInto(position.x + static_cast<float>(j), m_width, px))
            continue;
        for (int k = first; k <= first + m_columnBrightCount[j]; ++k)
        {
            int py = 0;
            if (!truncateInto(position.y + static_cast<float>(k), m_height, py))
                continue;
            const std::size_t i = index(px, py);
            if (sameRgb(m_picture[i], m_currentColour))
                continue;
            // The stamp at the end of a touch leaves nearly black canvas pixels as they are;
            // stamps made during a stroke skip this test.
            if (kind == StampKind::End && !anyAbove(m_canvas->readPixel(px, py), 15))
                continue;
            m_picture[i] = m_currentColour;
            m_canvas->writePixel(px, py, m_currentColour);
        }
    }
}

bool SpriteFloodFill::onTouchesBegan(engine::Touch* touch, engine::Event* event)
{
    (void)event;
    m_touchPoint = toLayerPoint(touch->getLocationInView());
    return true;
}

void SpriteFloodFill::onTouchesMoved(engine::Touch* touch, engine::Event* event)
{
    (void)event;
    m_touchPoint = toLayerPoint(touch->getLocationInView());
    // Overwrites the value from the last move with the touch's own previous location, so the
    // segment stamped below is the one this event covers.
    m_previousPoint = toLayerPoint(touch->getPreviousLocationInView());
    if (!brushMode || !hasCanvas() || m_brushSprite == nullptr)
        return;
    m_lastPoint = m_touchPoint;
    const float d = m_previousPoint.distance(m_lastPoint);
    const engine::Size brush = m_brushSprite->getBoundingBox().size;
    if (d > 1.0f)
    {
        // Spaces stamps along the segment so that a fast stroke has no gaps. A distance of 10
        // gives i = 0, 4 and 8, so t is 0, 0.4 and 0.8; the end point itself is not stamped here.
        // Moves of 1 or less stamp nothing.
        for (int i = 0; i < static_cast<int>(d); i += static_cast<int>(kBrushStep))
        {
            const engine::Rect touchBox(m_touchPoint.x, m_touchPoint.y, 5 * ScreenRatioX, 5 * ScreenRatioY);
            // The flag limits how often the sound starts: it is set here, and ChotliSFXManage
            // clears it after kPaintSoundPause. The sound also needs the touch to be near
            // m_pictureBox, while stamping does not.
            if (!m_paintSoundBusy && touchBox.intersectsRect(m_pictureBox))
            {
                m_paintSoundId = engine::AudioEngine::getInstance().playEffect(kPaintSound, false, 1.0f, 0.0f, 1.0f);
                m_paintSoundBusy = true;
                scheduleOnce(schedule_selector(SpriteFloodFill::ChotliSFXManage), kPaintSoundPause);
            }
            const float t = static_cast<float>(i) / d;
            m_stampPosition =
                m_previousPoint + (m_lastPoint - m_previousPoint) * t - Vec2(brush.width / 2, brush.height / 2);
            stamp(m_stampPosition, StampKind::Stroke);
        }
        m_previousPoint = m_lastPoint;
    }
    m_canvas->apply();
}

void SpriteFloodFill::onTouchesEnded(engine::Touch* touch, engine::Event* event)
{
    (void)event;
    m_touchPoint = toLayerPoint(touch->getLocationInView());
    // Comes before the brush checks, so the sound stops even if brush mode was switched off during
    // the stroke.
    engine::AudioEngine::getInstance().stopEffect(m_paintSoundId);
    if (!brushMode || !hasCanvas() || m_brushSprite == nullptr)
        return;
    const engine::Size brush = m_brushSprite->getBoundingBox().size;
    m_stampPosition = m_touchPoint - Vec2(brush.width / 2, brush.height / 2);
    stamp(m_stampPosition, StampKind::End);
    m_canvas->apply();
}

void SpriteFloodFill::ChotliSFXManage(float dt)
{
    (void)dt;
    m_paintSoundBusy = false;
}

// Disables the listener but leaves it registered, so TouchOn can turn the same one back on.
void SpriteFloodFill::TouchOff()
{
    if (m_touchListener != nullptr)
        m_touchListener->setEnabled(false);
}

void SpriteFloodFill::TouchOn()
{
    if (m_touchListener != nullptr)
        m_touchListener->setEnabled(true);
}

// ---- Picture changes -----------------------------------------------------------------------------------

engine::RefPtr<MutableTexture> SpriteFloodFill::captureOnStage(engine::Node* drawn, bool clear)
{
    if (m_textureStageMade == 0)
    {
        engine::RenderTexture* stage = engine::RenderTexture::create(m_width, m_height);
        if (stage == nullptr)
            return {};
        m_textureStageMade = 1;
        m_stage = engine::RefPtr<engine::RenderTexture>(stage);
        addChild(stage);
    }
    const engine::Size size = drawn->getContentSize();
    m_stage->setPosition(drawn->getPosition() + Vec2(size.width / 2, size.height / 2));
    m_stage->setVisible(true);
    if (clear)
        m_stage->beginWithClear(0, 0, 0, 0);
    else
        m_stage->begin();
    m_stage->draw(drawn);
    m_stage->end();
    return textureFromImage(m_stage->newImage(), m_width, m_height);
}

void SpriteFloodFill::Change_Texture(const std::string& fileName)
{
    if (!hasCanvas())
        return;
    engine::Sprite* sprite = engine::Sprite::create(fileName);
    if (sprite == nullptr)
        return;
    removeNode(m_textureSprite);
    m_textureSprite = engine::RefPtr<engine::Node>(sprite);
    sprite->setScaleX(ScreenRatioX);
    sprite->setScaleY(ScreenRatioY);
    sprite->setPosition(Vec2(0, 0));
    sprite->setAnchorPoint(Vec2(0, 0));
    addChild(sprite);
    sprite->setFlippedY(true);

    engine::RefPtr<MutableTexture> scratch = captureOnStage(sprite, true);
    if (scratch != nullptr)
    {
        auto* data = static_cast<Color4B*>(m_canvas->getTexData());
        const auto* image = static_cast<const Color4B*>(scratch->getTexData());
        const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
        // Painted areas take the image; the outline and unpainted (transparent) pixels stay.
        for (std::size_t i = 0; i < pixels; ++i)
            if (data[i].a != 0 && anyAbove(m_picture[i], 15))
                data[i] = image[i];
        m_canvas->apply();
    }
    if (m_stage != nullptr)
        m_stage->setVisible(false);
    sprite->setVisible(false);
    // Moves the brush sprite far out of view. The touch handlers read just the size of its
    // bounding box, so strokes keep working from the new position.
    if (m_brushSprite != nullptr)
        m_brushSprite->setPosition(Vec2(kParked, kParked));
}

// Replaces the picture on the existing canvas, whose size stays the same, and discards what was
// painted. The colour argument is unused, and a missing overlay is tolerated.
void SpriteFloodFill::Change_Picture(const std::string& fileName, const std::string& overlayFileName, Color4B colour)
{
    (void)colour;
    if (!hasCanvas())
        return;
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (picture == nullptr)
        return;
    removeNode(m_pictureSprite);
    m_pictureSprite = engine::RefPtr<engine::Node>(picture);
    picture->setScaleX(ScreenRatioX);
    picture->setScaleY(ScreenRatioY);
    picture->setPosition(Vec2(0, 0));
    picture->setAnchorPoint(Vec2(0, 0));
    addChild(picture);
    picture->setFlippedY(true);

    engine::Sprite* overlay = engine::Sprite::create(overlayFileName);
    if (overlay != nullptr)
    {
        const engine::Size size = picture->getContentSize();
        overlay->setPosition(Vec2(size.width / 2, size.height / 2));
        // Attached before the capture so that the overlay's lines are thresholded together with
        // the picture.
        picture->addChild(overlay);
        overlay->setFlippedY(true);
    }

    engine::RefPtr<MutableTexture> scratch = captureOnStage(picture, false);
    if (scratch != nullptr)
    {
        auto* data = static_cast<Color4B*>(m_canvas->getTexData());
        const auto* image = static_cast<const Color4B*>(scratch->getTexData());
        const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
        for (std::size_t i = 0; i < pixels; ++i)
        {
            const Color4B c = image[i];
            m_picture[i] = c.r < 100 && c.g < 100 && c.b < 100 ? kOutline : kBackground;
            // Background is written opaque here, whereas createTexture makes it transparent, so
            // Change_Texture will cover the unpainted white as well.
            data[i] = m_picture[i];
            // Updating the pattern too makes clearTexture return to this picture and not to the
            // one before it.
            m_pattern[i] = m_picture[i];
        }
        m_canvas->apply();
    }
    if (m_stage != nullptr)
        m_stage->setVisible(false);
    picture->setVisible(false);
    if (overlay != nullptr)
        overlay->setVisible(false);
}

} // namespace game
