/*
 * Makes a list of bones follow a target bone, with separate strengths for rotation, translation,
 * scale and shear. Two flags in the data pick one of four methods: world or local values, and
 * absolute (move towards the target) or relative (add the target's values). The world methods edit
 * the bone's matrix directly, while the local ones change applied values and have the bone rebuild
 * its matrix. The mixes start from the setup data and can be replaced by setMixes before apply
 * runs.
 */
#include "skeleton/TransformConstraint.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/detail/SkeletonMath.h"

#include <cmath>

namespace engine {

using detail::atan2Deg;
using detail::cosDeg;
using detail::sinDeg;
using detail::wrapDegrees;

// Resolves bone indices to plain pointers once. The skeleton's bones must exist before this runs
// and must outlive the constraint, which does not own them.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton) : m_data(data)
{
    for (int index : data.bones)
        m_bones.push_back(skeleton.getBones()[static_cast<std::size_t>(index)].get());
    m_target = skeleton.getBones()[static_cast<std::size_t>(data.target)].get();
    setToSetupPose();
}

void TransformConstraint::setToSetupPose()
{
    setMixes(m_data.rotateMix, m_data.translateMix, m_data.scaleMix, m_data.shearMix);
}

void TransformConstraint::setMixes(float rotate, float translate, float scale, float shear)
{
    m_rotateMix = rotate;
    m_translateMix = translate;
    m_scaleMix = scale;
    m_shearMix = shear;
}

void TransformConstraint::apply()
{
    if (m_data.local)
        m_data.relative ? applyLocalRelative() : applyLocalAbsolute();
    else
        m_data.relative ? applyWorldRelative() : applyWorldAbsolute();
}

// Moves each bone's world transform part of the way to the target's. In the matrix, (a, c) is the
// X axis and (b, d) the Y axis. The steps build on each other: scale and shear work on the axes
// that rotation has already turned.
void TransformConstraint::applyWorldAbsolute()
{
    const Bone& t = *m_target;
    const float ta = t.getA(), tb = t.getB(), tc = t.getC(), td = t.getD();
    // The sign of the determinant tells whether the target is mirrored. If it is, angles run the
    // other way, so a rotation offset of 30 becomes -30.
    const float reflect = ta * td - tb * tc > 0.0f ? 1.0f : -1.0f;
    const float offsetRotation = m_data.offsetRotation * reflect;
    const float offsetShearY = m_data.offsetShearY * reflect;
    for (Bone* bone : m_bones)
    {
        float a = bone->getA(), b = bone->getB(), c = bone->getC(), d = bone->getD();
        bool modified = false;
        if (m_rotateMix != 0.0f)
        {
            // Takes the angle between the two X axes, plus the offset, times the mix: target at
            // 90, bone at 30, no offset and mix 0.5 turn the bone by 30 degrees.
            const float r = wrapDegrees(atan2Deg(tc, ta) - atan2Deg(c, a) + offsetRotation) * m_rotateMix;
            const float cosR = cosDeg(r), sinR = sinDeg(r);
            // The new a and b wait in temporaries because c and d below still need the old ones.
            const float na = cosR * a - sinR * c, nb = cosR * b - sinR * d;
            c = sinR * a + cosR * c;
            d = sinR * b + cosR * d;
            a = na;
            b = nb;
            modified = true;
        }
        if (m_translateMix != 0.0f)
        {
            // The offset is in the target's own space, so it turns and scales with the target. A
            // mix of 1 puts the bone exactly on that point.
            const Vec2 p = t.localToWorld(Vec2(m_data.offsetX, m_data.offsetY));
            bone->setWorldPosition(bone->getWorldX() + (p.x - bone->getWorldX()) * m_translateMix,
                                   bone->getWorldY() + (p.y - bone->getWorldY()) * m_translateMix);
            modified = true;
        }
        // Scale and shear act on positive mixes here, whereas rotation and translation accept
        // negative ones too.
        if (m_scaleMix > 0.0f)
        {
            float s = std::sqrt(a * a + c * c);
            if (s != 0.0f)
            {
                // Computes the factor that brings the X axis to its mixed length. A bone length of
                // 2, target length of 3, no offset and mix 0.5 give 2.5 / 2 = 1.25. The zero test
                // above prevents a division by 0.
                s = (s + (std::sqrt(ta * ta + tc * tc) - s + m_data.offsetScaleX) * m_scaleMix) / s;
                a *= s;
                c *= s;
            }
            s = std::sqrt(b * b + d * d);
            if (s != 0.0f)
            {
                s = (s + (std::sqrt(tb * tb + td * td) - s + m_data.offsetScaleY) * m_scaleMix) / s;
                b *= s;
                d *= s;
            }
            modified = true;
        }
        if (m_shearMix > 0.0f)
        {
            const float by = atan2Deg(d, b);
            // Compares the angle between the axes in target and bone. With 90 degrees in the
            // target and 60 in the bone, r is 30, and a mix of 0.5 turns the Y axis by 15. The X
            // axis and the Y axis length stay unchanged.
            const float r = wrapDegrees(atan2Deg(td, tb) - atan2Deg(tc, ta) - (by - atan2Deg(c, a)));
            const float angle = by + (r + offsetShearY) * m_shearMix;
            const float s = std::sqrt(b * b + d * d);
            b = cosDeg(angle) * s;
            d = sinDeg(angle) * s;
            modified = true;
        }
        if (modified)
            bone->setWorldMatrix(a, b, c, d);
    }
}

// Adds the target's world transform on top of the bone's own, instead of closing the gap between
// them as applyWorldAbsolute does.
void TransformConstraint::applyWorldRelative()
{
    const Bone& t = *m_target;
    const float ta = t.getA(), tb = t.getB(), tc = t.getC(), td = t.getD();
    const float reflect = ta * td - tb * tc > 0.0f ? 1.0f : -1.0f;
    const float offsetRotation = m_data.offsetRotation * reflect;
    const float offsetShearY = m_data.offsetShearY * reflect;
    for (Bone* bone : m_bones)
    {
        float a = bone->getA(), b = bone->getB(), c = bone->getC(), d = bone->getD();
        bool modified = false;
        if (m_rotateMix != 0.0f)
        {
            const float r = wrapDegrees(atan2Deg(tc, ta) + offsetRotation) * m_rotateMix;
            const float cosR = cosDeg(r), sinR = sinDeg(r);
            const float na = cosR * a - sinR * c, nb = cosR * b - sinR * d;
            c = sinR * a + cosR * c;
            d = sinR * b + cosR * d;
            a = na;
            b = nb;
            modified = true;
        }
        if (m_translateMix != 0.0f)
        {
            const Vec2 p = t.localToWorld(Vec2(m_data.offsetX, m_data.offsetY));
            // Adds the target point itself, not the distance to it, so the bone shifts by the
            // target's world position times the mix.
            bone->setWorldPosition(bone->getWorldX() + p.x * m_translateMix, bone->getWorldY() + p.y * m_translateMix);
            modified = true;
        }
        if (m_scaleMix > 0.0f)
        {
            // A target axis of length 1 is neutral, hence the subtraction: length 1.5 with no
            // offset and mix 0.5 gives a factor of 1.25. Nothing is divided, so zero lengths need
            // no test.
            float s = (std::sqrt(ta * ta + tc * tc) - 1.0f + m_data.offsetScaleX) * m_scaleMix + 1.0f;
            a *= s;
            c *= s;
            s = (std::sqrt(tb * tb + td * td) - 1.0f + m_data.offsetScaleY) * m_scaleMix + 1.0f;
            b *= s;
            d *= s;
            modified = true;
        }
        if (m_shearMix > 0.0f)
        {
            const float r = wrapDegrees(atan2Deg(td, tb) - atan2Deg(tc, ta));
            // Perpendicular axes count as no shear, so 90 is taken off: a target with 100 degrees
            // between its axes adds 10 times the mix.
            const float angle = atan2Deg(d, b) + (r - 90.0f + offsetShearY) * m_shearMix;
            const float s = std::sqrt(b * b + d * d);
            b = cosDeg(angle) * s;
            d = sinDeg(angle) * s;
            modified = true;
        }
        if (modified)
            bone->setWorldMatrix(a, b, c, d);
    }
}

// Blends the applied local values towards the target's. The two bones may have different parents,
// so equal local values need not look equal in the world.
void TransformConstraint::applyLocalAbsolute()
{
    Bone& t = *m_target;
    for (Bone* bone : m_bones)
    {
        float rotation = bone->getAppliedRotation();
        // The difference is wrapped so that the bone does not turn through extra full circles.
        if (m_rotateMix != 0.0f)
            rotation += wrapDegrees(t.getAppliedRotation() - rotation + m_data.offsetRotation) * m_rotateMix;
        float x = bone->getAppliedX();
        float y = bone->getAppliedY();
        if (m_translateMix != 0.0f)
        {
            x += (t.getAppliedX() - x + m_data.offsetX) * m_translateMix;
            y += (t.getAppliedY() - y + m_data.offsetY) * m_translateMix;
        }
        float scaleX = bone->getAppliedScaleX();
        float scaleY = bone->getAppliedScaleY();
        if (m_scaleMix != 0.0f)
        {
            // Divided by the bone's own scale, as the format's players compute it.
            if (scaleX != 0.0f)
                scaleX = (scaleX + (t.getAppliedScaleX() - scaleX + m_data.offsetScaleX) * m_scaleMix) / scaleX;
            if (scaleY != 0.0f)
                scaleY = (scaleY + (t.getAppliedScaleY() - scaleY + m_data.offsetScaleY) * m_scaleMix) / scaleY;
        }
        float shearY = bone->getAppliedShearY();
        if (m_shearMix != 0.0f)
            shearY += wrapDegrees(t.getAppliedShearY() - shearY + m_data.offsetShearY) * m_shearMix;
        // Rebuilds the world matrix from the changed values, even when all mixes are 0. Shear X
        // has no mix and is passed through.
        bone->updateWorldTransform(x, y, rotation, scaleX, scaleY, bone->getAppliedShearX(), shearY);
    }
}

// Adds the target's applied local values, times the mix, to the bone's own. A target rotation of
// 40 with offset 10 and mix 0.5 adds 25 degrees.
void TransformConstraint::applyLocalRelative()
{
    Bone& t = *m_target;
    for (Bone* bone : m_bones)
    {
        float rotation = bone->getAppliedRotation();
        if (m_rotateMix != 0.0f)
            rotation += (t.getAppliedRotation() + m_data.offsetRotation) * m_rotateMix;
        float x = bone->getAppliedX();
        float y = bone->getAppliedY();
        if (m_translateMix != 0.0f)
        {
            x += (t.getAppliedX() + m_data.offsetX) * m_translateMix;
            y += (t.getAppliedY() + m_data.offsetY) * m_translateMix;
        }
        float scaleX = bone->getAppliedScaleX();
        float scaleY = bone->getAppliedScaleY();
        if (m_scaleMix != 0.0f)
        {
            // Scale multiplies instead of adding, with 1 as the neutral value: a target scale of
            // 2, no offset and mix 0.5 give a factor of 1.5.
            scaleX *= (t.getAppliedScaleX() - 1.0f + m_data.offsetScaleX) * m_scaleMix + 1.0f;
            scaleY *= (t.getAppliedScaleY() - 1.0f + m_data.offsetScaleY) * m_scaleMix + 1.0f;
        }
        float shearY = bone->getAppliedShearY();
        if (m_shearMix != 0.0f)
            shearY += (t.getAppliedShearY() + m_data.offsetShearY) * m_shearMix;
        bone->updateWorldTransform(x, y, rotation, scaleX, scaleY, bone->getAppliedShearX(), shearY);
    }
}

} // namespace engine
