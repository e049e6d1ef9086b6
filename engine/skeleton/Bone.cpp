/*
 * Turns a bone's local values into a world matrix and position, and can work back from those to
 * applied values. updateWorldTransform records its inputs as the applied values and combines them
 * with the parent's current world transform, so parents have to be computed first. The setters
 * that write the world matrix or position only mark the applied values stale. The applied getters
 * then recompute them on the next read.
 */
#include "skeleton/Bone.h"

#include "skeleton/BoneData.h"
#include "skeleton/Skeleton.h"
#include "skeleton/detail/SkeletonMath.h"

#include <cmath>

namespace engine {

using detail::atan2Deg;
using detail::cosDeg;
using detail::sinDeg;

Bone::Bone(const BoneData& data, const Bone* parent, const Skeleton& skeleton)
    : m_data(data), m_parent(parent), m_skeleton(skeleton)
{
    // The order matters: the applied values are copied from the local ones, which the setup pose
    // has just filled.
    setToSetupPose();
    resetAppliedToLocal();
}

void Bone::setPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void Bone::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Bone::setShear(float shearX, float shearY)
{
    m_shearX = shearX;
    m_shearY = shearY;
}

void Bone::setToSetupPose()
{
    m_x = m_data.x;
    m_y = m_data.y;
    m_rotation = m_data.rotation;
    m_scaleX = m_data.scaleX;
    m_scaleY = m_data.scaleY;
    m_shearX = m_data.shearX;
    m_shearY = m_data.shearY;
}

void Bone::updateWorldTransform()
{
    updateWorldTransform(m_x, m_y, m_rotation, m_scaleX, m_scaleY, m_shearX, m_shearY);
}

void Bone::resetAppliedToLocal()
{
    m_ax = m_x;
    m_ay = m_y;
    m_arotation = m_rotation;
    m_ascaleX = m_scaleX;
    m_ascaleY = m_scaleY;
    m_ashearX = m_shearX;
    m_ashearY = m_shearY;
    m_appliedValid = true;
}

void Bone::updateWorldTransform(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                                float shearY)
{
    // Recorded before the branches below, so the applied values are current whichever inherit mode
    // or return path follows.
    m_ax = x;
    m_ay = y;
    m_arotation = rotation;
    m_ascaleX = scaleX;
    m_ascaleY = scaleY;
    m_ashearX = shearX;
    m_ashearY = shearY;
    m_appliedValid = true;

    const float sx = m_skeleton.getScaleX();
    const float sy = m_skeleton.getScaleY();
    // A root has no parent matrix, so the skeleton's scale enters here: sx multiplies the x row
    // (a, b) and sy the y row (c, d). Children receive it through their parent's matrix.
    if (m_parent == nullptr)
    {
        m_a = cosDeg(rotation + shearX) * scaleX * sx;
        m_b = cosDeg(rotation + 90.0f + shearY) * scaleY * sx;
        m_c = sinDeg(rotation + shearX) * scaleX * sy;
        m_d = sinDeg(rotation + 90.0f + shearY) * scaleY * sy;
        m_worldX = x * sx + m_skeleton.getX();
        m_worldY = y * sy + m_skeleton.getY();
        return;
    }
    const Bone& p = *m_parent;
    const float pa = p.m_a, pb = p.m_b, pc = p.m_c, pd = p.m_d;
    m_worldX = pa * x + pb * y + p.m_worldX;
    m_worldY = pc * x + pd * y + p.m_worldY;

    switch (m_data.transformMode)
    {
    // Returns instead of breaking: the parent's matrix already contains the skeleton scale, and
    // the multiplication after the switch would apply it twice.
    case TransformMode::Normal:
    {
        const float la = cosDeg(rotation + shearX) * scaleX;
        const float lb = cosDeg(rotation + 90.0f + shearY) * scaleY;
        const float lc = sinDeg(rotation + shearX) * scaleX;
        const float ld = sinDeg(rotation + 90.0f + shearY) * scaleY;
        m_a = pa * la + pb * lc;
        m_b = pa * lb + pb * ld;
        m_c = pc * la + pd * lc;
        m_d = pc * lb + pd * ld;
        return;
    }
    // The parent has contributed the world position above and nothing else; the matrix comes from
    // the bone's own values.
    case TransformMode::OnlyTranslation:
        m_a = cosDeg(rotation + shearX) * scaleX;
        m_b = cosDeg(rotation + 90.0f + shearY) * scaleY;
        m_c = sinDeg(rotation + shearX) * scaleX;
        m_d = sinDeg(rotation + 90.0f + shearY) * scaleY;
        break;
    case TransformMode::NoRotationOrReflection:
    {
        // The parent's axis lengths without its rotation or mirroring; the skeleton scale is taken out here
        // and put back at the end so that a flipped skeleton mirrors these bones too.
        const float q = pa * pa + pc * pc;
        float ua = 0.0f, ub = pb, uc = 0.0f, ud = pd, rho = 0.0f;
        if (q > 0.0001f)
        {
            // q is the squared length of the parent's x axis, so k is the ratio of its
            // perpendicular height to that length; abs drops mirroring. A parent scaled 2 by 3 has
            // q = 4 and determinant 6, so k = 1.5 and the second axis gets length 2 * 1.5 = 3.
            const float k = std::abs(pa * pd - pb * pc) / q;
            ua = pa / sx;
            uc = pc / sy;
            ub = uc * k;
            ud = ua * k;
            rho = atan2Deg(uc, ua);
        }
        else
        {
            // The parent's x axis is too short to give an angle, so it is derived from the y axis:
            // one pointing straight up gives 90 - 90 = 0.
            rho = 90.0f - atan2Deg(pd, pb);
        }
        // The basis above still carries the parent's rotation, and subtracting rho cancels it.
        // With a parent turned 90 degrees and a bone rotation of 30, rx is -60 and the world x
        // axis ends up at 30.
        const float rx = rotation + shearX - rho;
        const float ry = rotation + shearY - rho + 90.0f;
        const float la = cosDeg(rx) * scaleX;
        const float lb = cosDeg(ry) * scaleY;
        const float lc = sinDeg(rx) * scaleX;
        const float ld = sinDeg(ry) * scaleY;
        m_a = ua * la - ub * lc;
        m_b = ua * lb - ub * ld;
        m_c = uc * la + ud * lc;
        m_d = uc * lb + ud * ld;
        break;
    }
    case TransformMode::NoScale:
    case TransformMode::NoScaleOrReflection:
    {
        const float cosR = cosDeg(rotation);
        const float sinR = sinDeg(rotation);
        // The bone's x direction seen through the parent, with the skeleton scale divided out.
        // Normalizing it drops the parent's scale but keeps its rotation; the length test avoids
        // dividing by nearly zero.
        float za = (pa * cosR + pb * sinR) / sx;
        float zc = (pc * cosR + pd * sinR) / sy;
        float length = std::sqrt(za * za + zc * zc);
        if (length > 0.00001f)
        {
            za /= length;
            zc /= length;
        }
        length = std::sqrt(za * za + zc * zc);
        // The parent's determinant also turns negative when the skeleton alone is mirrored, so the
        // two are compared. With sx = -1 and an otherwise unmirrored parent both flags are true
        // and nothing is flipped here; the scaling after the switch does the mirroring.
        const bool parentMirrored = pa * pd - pb * pc < 0.0f;
        const bool skeletonMirrored = (sx < 0.0f) != (sy < 0.0f);
        if (m_data.transformMode == TransformMode::NoScale && parentMirrored != skeletonMirrored)
            length = -length;
        // The y axis is placed 90 degrees on from the x axis; a negative length points it the
        // other way, which is the mirroring.
        const float beta = 90.0f + atan2Deg(zc, za);
        const float zb = cosDeg(beta) * length;
        const float zd = sinDeg(beta) * length;
        const float la = cosDeg(shearX) * scaleX;
        const float lb = cosDeg(90.0f + shearY) * scaleY;
        const float lc = sinDeg(shearX) * scaleX;
        const float ld = sinDeg(90.0f + shearY) * scaleY;
        m_a = za * la + zb * lc;
        m_b = za * lb + zb * ld;
        m_c = zc * la + zd * lc;
        m_d = zc * lb + zd * ld;
        break;
    }
    }
    // Puts the skeleton scale back for the modes that left it out or divided it out.
    m_a *= sx;
    m_b *= sx;
    m_c *= sy;
    m_d *= sy;
}

void Bone::updateAppliedTransform()
{
    m_appliedValid = true;
    if (m_parent == nullptr)
    {
        m_ax = m_worldX;
        m_ay = m_worldY;
        m_arotation = atan2Deg(m_c, m_a);
        m_ascaleX = std::sqrt(m_a * m_a + m_c * m_c);
        m_ascaleY = std::sqrt(m_b * m_b + m_d * m_d);
        m_ashearX = 0.0f;
        m_ashearY = atan2Deg(m_a * m_b + m_c * m_d, m_a * m_d - m_b * m_c);
        return;
    }
    const Bone& p = *m_parent;
    const float pa = p.m_a, pb = p.m_b, pc = p.m_c, pd = p.m_d;
    // A parent matrix with determinant 0 has no inverse, so the applied values stay as they were
    // and count as current until the next direct write.
    const float det = pa * pd - pb * pc;
    if (det == 0.0f)
        return;
    const float pid = 1.0f / det;
    const float dx = m_worldX - p.m_worldX;
    const float dy = m_worldY - p.m_worldY;
    // Multiplies the world offset by the parent's inverse. For an unrotated parent scaled by 2 at
    // x = 10 and a bone at world x = 14, dx is 4, det is 4 and the applied x is 4 * 2 / 4 = 2.
    m_ax = (dx * pd - dy * pb) * pid;
    m_ay = (dy * pa - dx * pc) * pid;
    const float ra = (pd * m_a - pb * m_c) * pid;
    const float rb = (pd * m_b - pb * m_d) * pid;
    const float rc = (pa * m_c - pc * m_a) * pid;
    const float rd = (pa * m_d - pc * m_b) * pid;
    // Four matrix numbers cannot fix rotation, two scales and two shears, so the x shear is set to
    // 0.
    m_ashearX = 0.0f;
    m_ascaleX = std::sqrt(ra * ra + rc * rc);
    if (m_ascaleX > 0.0001f)
    {
        const float determinant = ra * rd - rb * rc;
        // Dividing the signed determinant puts mirroring into the y scale: axes of 2 and -3 give
        // -6 / 2 = -3.
        m_ascaleY = determinant / m_ascaleX;
        m_ashearY = atan2Deg(ra * rb + rc * rd, determinant);
        m_arotation = atan2Deg(rc, ra);
    }
    else
    {
        // With the x axis collapsed, rotation has to come from the y axis, and no angle between
        // the axes is left to measure.
        m_ascaleX = 0.0f;
        m_ascaleY = std::sqrt(rb * rb + rd * rd);
        m_ashearY = 0.0f;
        m_arotation = 90.0f - atan2Deg(rd, rb);
    }
}

void Bone::ensureApplied()
{
    if (!m_appliedValid)
        updateAppliedTransform();
}

float Bone::getAppliedX()
{
    ensureApplied();
    return m_ax;
}

float Bone::getAppliedY()
{
    ensureApplied();
    return m_ay;
}

float Bone::getAppliedRotation()
{
    ensureApplied();
    return m_arotation;
}

float Bone::getAppliedScaleX()
{
    ensureApplied();
    return m_ascaleX;
}

float Bone::getAppliedScaleY()
{
    ensureApplied();
    return m_ascaleY;
}

float Bone::getAppliedShearX()
{
    ensureApplied();
    return m_ashearX;
}

float Bone::getAppliedShearY()
{
    ensureApplied();
    return m_ashearY;
}

void Bone::setWorldMatrix(float a, float b, float c, float d)
{
    m_a = a;
    m_b = b;
    m_c = c;
    m_d = d;
    // Marking instead of recomputing lets several direct writes in a row cost one decomposition,
    // at the next applied read.
    m_appliedValid = false;
}

void Bone::setWorldPosition(float x, float y)
{
    m_worldX = x;
    m_worldY = y;
    m_appliedValid = false;
}

void Bone::rotateWorld(float degrees)
{
    const float cosR = cosDeg(degrees);
    const float sinR = sinDeg(degrees);
    // All four products are computed from the old matrix before setWorldMatrix overwrites it. The
    // world position stays put, so the bone turns about its own origin.
    setWorldMatrix(cosR * m_a - sinR * m_c, cosR * m_b - sinR * m_d, sinR * m_a + cosR * m_c, sinR * m_b + cosR * m_d);
}

float Bone::getWorldRotationX() const
{
    return atan2Deg(m_c, m_a);
}

float Bone::getWorldScaleX() const
{
    return std::sqrt(m_a * m_a + m_c * m_c);
}

float Bone::getWorldScaleY() const
{
    return std::sqrt(m_b * m_b + m_d * m_d);
}

Vec2 Bone::localToWorld(Vec2 local) const
{
    return {m_a * local.x + m_b * local.y + m_worldX, m_c * local.x + m_d * local.y + m_worldY};
}

Vec2 Bone::worldToLocal(Vec2 world) const
{
    const float determinant = m_a * m_d - m_b * m_c;
    if (determinant == 0.0f)
        return {};
    // Undoes localToWorld in reverse: the position is subtracted first, then the inverse matrix
    // applied.
    const float dx = world.x - m_worldX;
    const float dy = world.y - m_worldY;
    return {(m_d * dx - m_b * dy) / determinant, (m_a * dy - m_c * dx) / determinant};
}

} // namespace engine
