#pragma once

#include <box2d/b2_draw.h>

namespace engine {
class DrawNode;
}

namespace game {

/// Box2D's debug view drawn through our renderer: every shape, joint, box and centre the world reports is
/// put into a draw node (a child of the game layer, so it sits in the scene graph where the game put it),
/// scaled by the points per world unit. The game clears it and lets the world draw once per frame.
class PhysicsDebugDraw : public b2Draw
{
public:
    /// `target` is not owned (a child of the game layer that outlives this drawer).
    PhysicsDebugDraw(engine::DrawNode* target, float pointsPerUnit);

    /// Empties the draw node before the world draws the next frame.
    void clear();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    /// Primitives handed to the draw node since the last clear().
    int primitiveCount() const { return m_primitives; }

private:
    engine::DrawNode* m_target = nullptr;
    float m_ratio = 32.0f;
    int m_primitives = 0;
};

} // namespace game
