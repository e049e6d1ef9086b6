/*
 * Builds a 3×3 colour matrix from the hue angle, scales it by the displayed opacity and hands it,
 * transposed, to the sprite together with the alpha. Setters and initialisation rebuild it at
 * once, while draw compares the displayed opacity with m_alpha and rebuilds on a difference before
 * the base class draws. m_matrix and m_alpha are therefore a cached pair: updateColor refreshes
 * the matrix first and the alpha second.
 */
#include "toolkit/SpriteWithHue.h"

#include <cmath>

namespace game {

namespace {

using Matrix = std::array<float, 9>; // row by row

// The ordinary product a × b, through a temporary so the result may overwrite an operand.
void matrixMult(const Matrix& a, const Matrix& b, Matrix& result)
{
    // Must start at zero, since the loops add into it.
    Matrix product{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                product[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
    result = product;
}

// These three are laid out for a row vector on the left, so in a product the leftmost turn applies
// first. Negating s gives the inverse turn.
Matrix xRotateMat(float s, float c)
{
    return {1, 0, 0, 0, c, s, 0, -s, c};
}

Matrix yRotateMat(float s, float c)
{
    return {c, 0, -s, 0, 1, 0, s, 0, c};
}

Matrix zRotateMat(float s, float c)
{
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}

// A rotation about the grey axis: turn the grey axis onto z, turn about z, turn back.
Matrix hueMatrix(float hue)
{
    // s1 and c1 are the sine and cosine of 45 degrees and take grey (1, 1, 1) to (1, 0, √2); s2
    // and c2 then take that to (0, 0, √3), on the z axis.
    const float s1 = 1.0f / 1.41421354f;
    const float c1 = s1;
    const float s2 = -1.0f / 1.7320508f;
    const float c2 = static_cast<float>(1.4142135623730951 / 1.7320508);
    Matrix m = xRotateMat(s1, c1);
    matrixMult(m, yRotateMat(s2, c2), m);
    const double angle = hue;
    matrixMult(m, zRotateMat(static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle))), m);
    // The turns are undone in reverse order, y before x. At hue 0 the product is the identity up
    // to rounding; at 2π/3 pure red becomes pure green.
    matrixMult(m, yRotateMat(-s2, c2), m);
    matrixMult(m, xRotateMat(-s1, c1), m);
    return m;
}

// Opacity 51 gives alpha 0.2, so at hue 0 the diagonal becomes 0.2.
void premultiplyAlpha(Matrix& m, float alpha)
{
    for (float& element : m)
        element *= alpha;
}

// The matrix goes to the shader untransposed, so the drawn colour is its transpose times rgb; the sprite's
// colour matrix is read the other way round.
Matrix transposed(const Matrix& m)
{
    return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
}

} // namespace

SpriteWithHue* SpriteWithHue::create(const std::string& fileName)
{
    return engine::autoreleasedIfInitialised(new SpriteWithHue(),
                                             [&](SpriteWithHue* s) { return s->initWithFile(fileName); });
}

SpriteWithHue* SpriteWithHue::create(const std::string& fileName, const engine::Rect& rect)
{
    return engine::autoreleasedIfInitialised(new SpriteWithHue(),
                                             [&](SpriteWithHue* s) { return s->initWithFile(fileName, rect); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* texture)
{
    return engine::autoreleasedIfInitialised(new SpriteWithHue(),
                                             [&](SpriteWithHue* s) { return s->initWithTexture(texture); });
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated)
{
    return engine::autoreleasedIfInitialised(
        new SpriteWithHue(), [&](SpriteWithHue* s) { return s->initWithTexture(texture, rect, rotated); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* frame)
{
    return engine::autoreleasedIfInitialised(new SpriteWithHue(),
                                             [&](SpriteWithHue* s) { return s->initWithSpriteFrame(frame); });
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& frameName)
{
    return engine::autoreleasedIfInitialised(new SpriteWithHue(),
                                             [&](SpriteWithHue* s) { return s->initWithSpriteFrameName(frameName); });
}

bool SpriteWithHue::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated)
{
    if (!engine::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    // The hue has to be set before initShader, which builds the matrix from it.
    setupDefaultSettings();
    initShader();
    return true;
}

void SpriteWithHue::setupDefaultSettings()
{
    m_hue = 0.0f;
}

void SpriteWithHue::initShader()
{
    updateColor();
}

void SpriteWithHue::setHue(float hue)
{
    m_hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::getAlpha() const
{
    return getDisplayedOpacity() / 255.0f;
}

void SpriteWithHue::updateColor()
{
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::setOpacity(std::uint8_t opacity)
{
    // The base class goes first because updateColor reads the displayed opacity back through
    // getAlpha.
    engine::Sprite::setOpacity(opacity);
    updateColor();
}

void SpriteWithHue::setColor(const engine::Color3B& color)
{
    engine::Sprite::setColor(color);
    updateColor();
}

void SpriteWithHue::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    // An exact comparison works here: an unchanged opacity yields the same quotient again.
    if (getAlpha() != m_alpha)
        updateColor();
    engine::Sprite::draw(renderer, transform);
}

void SpriteWithHue::updateColorMatrix()
{
    m_matrix = hueMatrix(m_hue);
    premultiplyAlpha(m_matrix, getAlpha());
    // m_alpha may still be the previous value here. Within updateColor, updateAlpha replaces it
    // straight after; following setHue alone, draw notices the difference and rebuilds both.
    setColorMatrix(transposed(m_matrix), m_alpha);
}

void SpriteWithHue::updateAlpha()
{
    m_alpha = getAlpha();
    setColorMatrix(transposed(m_matrix), m_alpha);
}

} // namespace game
