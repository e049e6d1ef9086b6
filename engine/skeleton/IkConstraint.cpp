/*
 * Turns one bone, or a parent and its child, so that the chain reaches toward a target bone. The
 * member apply picks a static solver by the number of bones and passes it the current values,
 * which setToSetupPose resets. Both solvers read applied local values and world transforms, so
 * those of the target and the chain must be up to date beforehand. They work in the frame the
 * first bone lives in and write their result through updateWorldTransform.
 */
#include "skeleton/IkConstraint.h"

#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/detail/SkeletonMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::atan2Deg;

namespace {

constexpr float kPiF = 3.14159265358979323846f;

/// The world frame a bone's local values live in: its parent's, or the skeleton's for a root.
struct Frame
{
    float a, b, c, d, x, y;
};

Frame parentFrame(const Bone& bone, const Skeleton& skeleton)
{
    if (const Bone* p = bone.getParent())
        return {p->getA(), p->getB(), p->getC(), p->getD(), p->getWorldX(), p->getWorldY()};
    // A root has no parent, so the skeleton's scale and position serve as an unrotated frame.
    return {skeleton.getScaleX(), 0.0f, 0.0f, skeleton.getScaleY(), skeleton.getX(), skeleton.getY()};
}

/// One step into [-180, 180], as the solver's results need no more.
float wrapOnce(float degrees)
{
    if (degrees > 180.0f)
        return degrees - 360.0f;
    if (degrees < -180.0f)
        return degrees + 360.0f;
    return degrees;
}

} // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton) : m_data(data)
{
    // Indices are resolved to raw pointers once, so the skeleton's bones must exist before the
    // constraint and outlive it.
    for (int index : data.bones)
        m_bones.push_back(skeleton.getBones()[static_cast<std::size_t>(index)].get());
    m_target = skeleton.getBones()[static_cast<std::size_t>(data.target)].get();
    setToSetupPose();
}

void IkConstraint::setToSetupPose()
{
    m_mix = m_data.mix;
    m_softness = m_data.softness;
    m_bendDirection = m_data.bendDirection;
    m_compress = m_data.compress;
    m_stretch = m_data.stretch;
}

void IkConstraint::apply()
{
    // Any other bone count does nothing. Compress and uniform reach only the one-bone solver.
    if (m_bones.size() == 1)
        apply(*m_bones[0], m_target->getWorldX(), m_target->getWorldY(), m_compress, m_stretch, m_data.uniform, m_mix);
    else if (m_bones.size() == 2)
        apply(*m_bones[0], *m_bones[1], m_target->getWorldX(), m_target->getWorldY(), m_bendDirection, m_stretch,
              m_softness, m_mix);
}

void IkConstraint::apply(Bone& bone, float targetX, float targetY, bool compress, bool stretch, bool uniform,
                         float alpha)
{
    Frame p = parentFrame(bone, bone.getSkeleton());
    const float ax = bone.getAppliedX();
    const float ay = bone.getAppliedY();
    const float arotation = bone.getAppliedRotation();
    const float ashearX = bone.getAppliedShearX();
    const float ashearY = bone.getAppliedShearY();
    // Starting from the negated local rotation and shear makes the sum a turn still to be made,
    // not an absolute angle: a bone at 30 with its target at 50 gets 20.
    float rotationIK = -ashearX - arotation;
    float tx = 0.0f;
    float ty = 0.0f;
    const TransformMode mode = bone.getData().transformMode;
    if (mode == TransformMode::OnlyTranslation)
    {
        // The world offset is used directly here, without mapping it through the parent's axes.
        tx = targetX - bone.getWorldX();
        ty = targetY - bone.getWorldY();
    }
    else
    {
        if (mode == TransformMode::NoRotationOrReflection)
        {
            const Skeleton& skeleton = bone.getSkeleton();
            // Rebuilds the parent's second axis from its first, using the determinant without its
            // sign, which drops a reflection. With skeleton scale 1, a = 0, c = 2, b = 1, d = 0
            // gives k = 0.5 and turns b into -1.
            const float q = p.a * p.a + p.c * p.c;
            const float k = q > 0.0f ? std::abs(p.a * p.d - p.b * p.c) / q : 0.0f;
            const float sa = p.a / skeleton.getScaleX();
            const float sc = p.c / skeleton.getScaleY();
            p.b = -sc * k * skeleton.getScaleX();
            p.d = sa * k * skeleton.getScaleY();
            rotationIK += atan2Deg(sc, sa);
        }
        const float x = targetX - p.x;
        const float y = targetY - p.y;
        const float det = p.a * p.d - p.b * p.c;
        // Maps the target into the parent frame, relative to the bone's origin. A zero determinant
        // has no inverse, so the offset then stays zero.
        if (det != 0.0f)
        {
            tx = (x * p.d - y * p.b) / det - ax;
            ty = (y * p.a - x * p.c) / det - ay;
        }
    }
    rotationIK += atan2Deg(ty, tx);
    float scaleX = bone.getAppliedScaleX();
    float scaleY = bone.getAppliedScaleY();
    // A negative x scale makes the bone point backwards, so half a turn is added to aim its tip.
    if (scaleX < 0.0f)
        rotationIK += 180.0f;
    rotationIK = wrapOnce(rotationIK);
    if (compress || stretch)
    {
        if (mode == TransformMode::NoScale || mode == TransformMode::NoScaleOrReflection)
        {
            // For these modes the distance is measured between world positions instead of in the
            // parent frame.
            tx = targetX - bone.getWorldX();
            ty = targetY - bone.getWorldY();
        }
        const float length = bone.getData().length * scaleX;
        const float distance = std::sqrt(tx * tx + ty * ty);
        // The length must be positive before it divides, so a bone of zero length or negative x
        // scale keeps its scale.
        if (((compress && distance < length) || (stretch && distance > length)) && length > 0.0001f)
        {
            // Alpha weights the change, not the whole factor: length 100, distance 150 and alpha
            // 0.5 give 1.25.
            const float factor = (distance / length - 1.0f) * alpha + 1.0f;
            scaleX *= factor;
            if (uniform)
                scaleY *= factor;
        }
    }
    bone.updateWorldTransform(ax, ay, arotation + rotationIK * alpha, scaleX, scaleY, ashearX, ashearY);
}

void IkConstraint::apply(Bone& parent, Bone& child, float targetX, float targetY, int bend, bool stretch,
                         float softness, float alpha)
{
    // With no mix the parent is left untouched, but the child's world transform is still
    // recomputed.
    if (alpha == 0.0f)
    {
        child.updateWorldTransform();
        return;
    }
    const float px = parent.getAppliedX();
    const float py = parent.getAppliedY();
    float psx = parent.getAppliedScaleX();
    float psy = parent.getAppliedScaleY();
    float sx = psx;
    float csx = child.getAppliedScaleX();
    float os1 = 0.0f;
    float os2 = 0.0f;
    float s2 = 1.0f;
    // The triangle is solved with positive scales and the mirroring is remembered: os1 and os2
    // hold the half turn of a negative x scale, and s2 is -1 when exactly one of the parent's axes
    // is flipped.
    if (psx < 0.0f)
    {
        psx = -psx;
        os1 = 180.0f;
        s2 = -1.0f;
    }
    if (psy < 0.0f)
    {
        psy = -psy;
        s2 = -s2;
    }
    if (csx < 0.0f)
    {
        csx = -csx;
        os2 = 180.0f;
    }
    const float cx = child.getAppliedX();
    const bool uniform = std::abs(psx - psy) <= 0.0001f;
    // With a non-uniform parent scale the child's y offset is ignored.
    const float cy = uniform ? child.getAppliedY() : 0.0f;
    // The child's joint is computed from the parent's matrix instead of read from the child,
    // because cy may have been dropped to zero above.
    const float cwx = parent.getA() * cx + parent.getB() * cy + parent.getWorldX();
    const float cwy = parent.getC() * cx + parent.getD() * cy + parent.getWorldY();

    const Frame g = parentFrame(parent, parent.getSkeleton());
    const float det = g.a * g.d - g.b * g.c;
    const float id = det != 0.0f ? 1.0f / det : 0.0f;
    float x = cwx - g.x;
    float y = cwy - g.y;
    // The joint relative to the parent bone's origin, in the frame that bone lives in. Its
    // distance l1 is the first side of the triangle, whatever the parent's nominal length.
    const float dx = (x * g.d - y * g.b) * id - px;
    const float dy = (y * g.a - x * g.c) * id - py;
    const float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child.getData().length * csx;
    // With the joint on the parent's origin there is no triangle to solve, so the parent alone
    // aims at the target and the child gets rotation 0.
    if (l1 < 0.0001f)
    {
        apply(parent, targetX, targetY, false, stretch, false, alpha);
        child.updateWorldTransform(cx, cy, 0.0f, child.getAppliedScaleX(), child.getAppliedScaleY(),
                                   child.getAppliedShearX(), child.getAppliedShearY());
        return;
    }
    x = targetX - g.x;
    y = targetY - g.y;
    float tx = (x * g.d - y * g.b) * id - px;
    float ty = (y * g.a - x * g.c) * id - py;
    float dd = tx * tx + ty * ty;
    if (softness != 0.0f)
    {
        // Pulls the target in near full reach so that the chain straightens gradually. With l1 =
        // l2 = 50, unit scales and softness 10, a target at 100 has excess 10 and q 0.5 and is
        // treated as 97.5; from 110 on it counts as 100.
        const float sigma = softness * psx * (csx + 1.0f) / 2.0f;
        const float distance = std::sqrt(dd);
        const float excess = distance - l1 - l2 * psx + sigma;
        if (excess > 0.0f && sigma > 0.0f)
        {
            const float q = std::min(1.0f, excess / (2.0f * sigma));
            const float reduced = distance - excess + sigma * (1.0f - (1.0f - q) * (1.0f - q));
            tx *= reduced / distance;
            ty *= reduced / distance;
            dd = tx * tx + ty * ty;
        }
    }

    float a1 = 0.0f;
    float a2 = 0.0f;
    if (uniform)
    {
        l2 *= psx;
        // Law of cosines for the bend at the joint, where 1 means straight. Sides of 50 and 50
        // with dd = 5000 give 0, a right angle.
        float cosine = (dd - l1 * l1 - l2 * l2) / (2.0f * l1 * l2);
        // Negated so that NaN, from 0/0 with a zero-length child, also becomes -1.
        if (!(cosine >= -1.0f))
            cosine = -1.0f;
        else if (cosine > 1.0f)
        {
            cosine = 1.0f;
            // Out of reach: a target at 150 for a chain of 100 scales the parent's x by 1.5 at
            // full alpha.
            if (stretch)
                sx *= (std::sqrt(dd) / (l1 + l2) - 1.0f) * alpha + 1.0f;
        }
        a2 = std::acos(cosine) * static_cast<float>(bend);
        // (m, n) is where the tip lies with the parent unrotated, so a1 is the angle from there to
        // the target.
        const float m = l1 + l2 * cosine;
        const float n = l2 * std::sin(a2);
        a1 = std::atan2(ty * m - tx * n, tx * m + ty * n);
    }
    else
    {
        // The child's tip moves on an ellipse: find where it meets the circle of the target's distance.
        const float ea = psx * l2;
        const float eb = psy * l2;
        const float aa = ea * ea;
        const float bb = eb * eb;
        const float ta = std::atan2(ty, tx);
        // Putting y² = dd - r² into the ellipse centred at (l1, 0) leaves c2 r² + c1 r + c0 = 0
        // for the tip's x coordinate r.
        const float c0 = bb * l1 * l1 + aa * dd - aa * bb;
        const float c1 = -2.0f * bb * l1;
        const float c2 = bb - aa;
        const float disc = c1 * c1 - 4.0f * c2 * c0;
        bool solved = false;
        if (disc >= 0.0f && c2 != 0.0f)
        {
            // Giving the root the sign of c1 avoids subtracting nearly equal numbers; the other
            // solution then comes from c0 / q.
            float q = std::sqrt(disc);
            if (c1 < 0.0f)
                q = -q;
            q = -(c1 + q) / 2.0f;
            const float r0 = q / c2;
            const float r1 = q != 0.0f ? c0 / q : r0;
            const float r = std::abs(r0) < std::abs(r1) ? r0 : r1;
            // A larger r would lie outside the target's circle and leave no real y.
            if (r * r <= dd)
            {
                const float yy = std::sqrt(dd - r * r) * static_cast<float>(bend);
                a1 = ta - std::atan2(yy, r);
                a2 = std::atan2(yy / psy, (r - l1) / psx);
                solved = true;
            }
        }
        if (!solved)
        {
            // Without an intersection the tip goes to the ellipse's nearest or farthest point. The
            // candidates are its two ends on the x axis and, where one exists, the extremum
            // between them.
            float minAngle = kPiF, minX = l1 - ea, minDist = minX * minX, minY = 0.0f;
            float maxAngle = 0.0f, maxX = l1 + ea, maxDist = maxX * maxX, maxY = 0.0f;
            // The cosine at which the distance stops changing along the ellipse. 2 lies outside
            // the range tested next, so equal axes skip the block.
            const float c = aa != bb ? -ea * l1 / (aa - bb) : 2.0f;
            if (c >= -1.0f && c <= 1.0f)
            {
                const float angle = std::acos(c);
                const float ex = ea * std::cos(angle) + l1;
                const float ey = eb * std::sin(angle);
                const float d = ex * ex + ey * ey;
                if (d < minDist)
                {
                    minAngle = angle;
                    minDist = d;
                    minX = ex;
                    minY = ey;
                }
                if (d > maxDist)
                {
                    maxAngle = angle;
                    maxDist = d;
                    maxX = ex;
                    maxY = ey;
                }
            }
            const float fb = static_cast<float>(bend);
            if (dd <= (minDist + maxDist) / 2.0f)
            {
                a1 = ta - std::atan2(minY * fb, minX);
                a2 = minAngle * fb;
            }
            else
            {
                a1 = ta - std::atan2(maxY * fb, maxX);
                a2 = maxAngle * fb;
            }
        }
    }
    // The joint's angle off the parent's x axis is taken out of the parent's turn and added to the
    // child's, which accounts for a child with a y offset.
    const float os = std::atan2(cy, cx) * s2;
    float rotation = parent.getAppliedRotation();
    float turn = wrapOnce(radiansToDegrees(a1 - os) + os1 - rotation);
    // The parent goes first because the child's world transform builds on it. The solved angles
    // take no parent shear into account, so zero is passed for both.
    parent.updateWorldTransform(px, py, rotation + turn * alpha, sx, parent.getAppliedScaleY(), 0.0f, 0.0f);
    rotation = child.getAppliedRotation();
    turn = wrapOnce((radiansToDegrees(a2 + os) - child.getAppliedShearX()) * s2 + os2 - rotation);
    child.updateWorldTransform(cx, cy, rotation + turn * alpha, child.getAppliedScaleX(), child.getAppliedScaleY(),
                               child.getAppliedShearX(), child.getAppliedShearY());
}

} // namespace engine
