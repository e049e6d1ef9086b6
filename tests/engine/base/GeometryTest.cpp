/*
 * Checks the edge rules of rectangles, where touching counts as inside or as overlapping, and that
 * an inverted transform undoes a combined one.
 */
#include "base/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Rect, ContainsPointIsInclusiveOfEdges)
{
    // Spans x 10 to 40 and y 20 to 60, so (40, 60) is the far corner and still inside.
    const Rect r(10, 20, 30, 40);
    struct Case
    {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},     {{40, 60}, true},      {{25, 40}, true},
        {{9.99f, 40}, false}, {{40.01f, 40}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectsRectCountsTouchingEdges)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(5, 5, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
}

TEST(AffineTransform, InverseUndoesTransform)
{
    // The uneven scale mixed with a rotation needs a full matrix inverse. Neither scale is 0, so
    // an inverse exists.
    const AffineTransform t = AffineTransform::translation(5, 7)
                                  .concat(AffineTransform::rotation(0.3f))
                                  .concat(AffineTransform::scaling(2, 0.5f));
    const Vec2 p = t.inverted().apply(t.apply({3, -4}));
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, -4, 1e-4);
}
