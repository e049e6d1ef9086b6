#pragma once

#include "base/RefPtr.h"
#include "scene/Node.h"

#include <vector>

namespace engine {

class Sprite;
struct Vertex;

/// Shows part of a sprite by a percentage: a bar that grows from its midpoint along the change rate, or a
/// radial sweep (clockwise from 12 o'clock, counter-clockwise when reversed) around the midpoint. The sprite
/// is retained and drawn by the timer, not added as a child. Colour and opacity are passed to the sprite.
/// Anchor (0.5, 0.5); content size the sprite's.
class ProgressTimer : public Node
{
public:
    enum class Type
    {
        RADIAL,
        BAR,
    };

    /// nullptr and one log line for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    /// Clamped to 0..100 on every set.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    /// Retains the sprite and takes its content size; a null sprite is ignored.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    /// 0..1 over the sprite: where a bar grows from, or the centre of the sweep.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Per axis, 0 keeps the bar's full extent and 1 scales it with the percentage: (0, 1) grows a bar
    /// vertically, (1, 0) horizontally.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    /// Radial timers only: sweep counter-clockwise.
    void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
    bool isReverseDirection() const { return m_reverseDirection; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "ProgressTimer"; }

protected:
    ProgressTimer();

private:
    /// The shown part as points over the sprite (0..1 on each axis), drawn as a fan around the first.
    std::vector<Vec2> barPolygon() const;
    std::vector<Vec2> radialFan() const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverseDirection = false;
};

} // namespace engine
