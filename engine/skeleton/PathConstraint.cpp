/*
 * Places a chain of bones along the path attachment that a slot shows. apply() turns bone lengths
 * and the spacing setting into gaps, computePositions() walks the path by those gaps and writes an
 * x, y, direction triple per point, and apply() then blends the bones towards these points and
 * turns or stretches them. The bones' world transforms and the target slot's bones must be up to
 * date beforehand, because the solver reads them and overwrites the former. The working vectors
 * are members, so their contents matter only within one apply().
 */
#include "skeleton/PathConstraint.h"

#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/PathAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kPathPi = 3.14159265358979323846f;

struct PathPoint
{
    float x, y;
};

/// One cubic curve of a path in world space.
struct Cubic
{
    PathPoint p0, p1, p2, p3;

    PathPoint at(float t) const
    {
        const float u = 1.0f - t;
        const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
        return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
    }
    /// Direction (radians) at t: of the first handle near the start, else of the derivative.
    float angleAt(float t) const
    {
        if (t < 0.001f)
            return std::atan2(p1.y - p0.y, p1.x - p0.x);
        const float u = 1.0f - t;
        const float dx = 3.0f * u * u * (p1.x - p0.x) + 6.0f * u * t * (p2.x - p1.x) + 3.0f * t * t * (p3.x - p2.x);
        const float dy = 3.0f * u * u * (p1.y - p0.y) + 6.0f * u * t * (p2.y - p1.y) + 3.0f * t * t * (p3.y - p2.y);
        return std::atan2(dy, dx);
    }
    /// Length of `chords` straight pieces between evenly spaced t.
    float chordLength(int chords) const
    {
        float length = 0.0f;
        PathPoint last = p0;
        for (int i = 1; i <= chords; ++i)
        {
            const PathPoint next = at(static_cast<float>(i) / static_cast<float>(chords));
            length += std::hypot(next.x - last.x, next.y - last.y);
            last = next;
        }
        return length;
    }
    /// The t at which the chord-measured arc reaches `fraction` of the curve's length.
    float timeAtFraction(float fraction) const
    {
        // Equal steps of t do not cover equal distances on a cubic, so the curve is measured in
        // ten chords and t is interpolated within the chord where the wanted length falls.
        constexpr int kChords = 10;
        float lengths[kChords];
        float total = 0.0f;
        PathPoint last = p0;
        for (int i = 0; i < kChords; ++i)
        {
            const PathPoint next = at(static_cast<float>(i + 1) / kChords);
            lengths[i] = std::hypot(next.x - last.x, next.y - last.y);
            total += lengths[i];
            last = next;
        }
        const float wanted = fraction * total;
        float before = 0.0f;
        for (int i = 0; i < kChords; ++i)
        {
            if (before + lengths[i] >= wanted)
            {
                // With ten chords of length 1, a fraction of 0.25 wants 2.5: chord i = 2 reaches
                // it, `within` is 0.5 and t is (2 + 0.5) / 10 = 0.25. A chord of no length would
                // divide by zero.
                const float within = lengths[i] > 0.0f ? (wanted - before) / lengths[i] : 0.0f;
                return (static_cast<float>(i) + within) / kChords;
            }
            before += lengths[i];
        }
        // Rounding can leave the running sum just short of `wanted`; that means the end of the
        // curve.
        return 1.0f;
    }
};

// Corrects by one turn at most, which is enough for the difference of two atan2 results, as that
// stays within two pi either way.
float wrapRadians(float r)
{
    if (r > kPathPi)
        return r - 2.0f * kPathPi;
    if (r < -kPathPi)
        return r + 2.0f * kPathPi;
    return r;
}

} // namespace

// Takes raw pointers to the skeleton's bones and slots, so both must be built first, and keeps a
// reference to `data`, which must outlive the constraint. A target index out of range leaves
// m_target null, and apply() then does nothing.
PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton) : m_data(data)
{
    for (int index : data.bones)
        m_bones.push_back(skeleton.getBones()[static_cast<std::size_t>(index)].get());
    if (data.target >= 0 && static_cast<std::size_t>(data.target) < skeleton.getSlots().size())
        m_target = skeleton.getSlots()[static_cast<std::size_t>(data.target)].get();
    setToSetupPose();
}

void PathConstraint::setToSetupPose()
{
    m_position = m_data.position;
    m_spacing = m_data.spacing;
    m_rotateMix = m_data.rotateMix;
    m_translateMix = m_data.translateMix;
}

void PathConstraint::apply()
{
    if (m_target == nullptr || m_bones.empty())
        return;
    // Looked up on each call, since the slot may show another attachment by now. Six vertices are
    // two knots, the least that an open path needs for one curve.
    const auto* path = dynamic_cast<const PathAttachment*>(m_target->getAttachment());
    if (path == nullptr || path->getVertexCount() < 6)
        return;
    const float rotateMix = m_rotateMix;
    const float translateMix = m_translateMix;
    const bool translate = translateMix > 0.0f;
    const bool rotate = rotateMix > 0.0f;
    if (!translate && !rotate)
        return;

    const bool tangents = m_data.rotateMode == RotateMode::Tangent;
    const bool scale = m_data.rotateMode == RotateMode::ChainScale;
    const bool percentSpacing = m_data.spacingMode == SpacingMode::Percent;
    const std::size_t boneCount = m_bones.size();
    // Chain modes aim each bone at the following point, so the last bone needs one point more.
    // With tangents a bone uses the direction at its own point. m_spaces[0] stays 0, which puts
    // the first point at the constraint's position.
    const std::size_t spacesCount = tangents ? boneCount : boneCount + 1;
    m_spaces.assign(spacesCount, 0.0f);
    m_lengths.assign(scale ? boneCount : 0, 0.0f);
    for (std::size_t i = 0; i < boneCount; ++i)
    {
        const Bone& bone = *m_bones[i];
        const float length = bone.getData().length;
        // hypot(a, c) is the length of the bone's world X axis, so this is its length after
        // scaling.
        const float world = length * std::hypot(bone.getA(), bone.getC());
        if (scale)
            m_lengths[i] = world;
        if (i + 1 >= spacesCount)
            continue;
        // A percent gap stays a fraction here; computePositions multiplies it by the path length.
        // The other modes scale by world / length: length 100, spacing 10 and world length 200
        // give (100 + 10) * 200 / 100 = 220. Bones of almost no length keep a gap of 0 there,
        // which avoids dividing by zero.
        if (percentSpacing)
            m_spaces[i + 1] = scale && length < kEpsilon ? 0.0f : m_spacing;
        else if (length >= kEpsilon)
            m_spaces[i + 1] =
                (m_data.spacingMode == SpacingMode::Length ? length + m_spacing : m_spacing) * world / length;
    }
    computePositions(*path, spacesCount);
    // An empty result is how computePositions reports a path it cannot walk.
    if (m_positions.empty())
        return;

    float boneX = m_positions[0];
    float boneY = m_positions[1];
    float offsetRotation = m_data.offsetRotation;
    bool tip = false;
    // Plain chain mode without an offset joins each bone to the tip of the one before; with an
    // offset the bones start at the path points instead.
    if (offsetRotation == 0.0f)
        tip = m_data.rotateMode == RotateMode::Chain;
    else
    {
        const Bone& owner = m_target->getBone();
        // A negative determinant means the slot's bone is mirrored, which reverses the sense of
        // rotation, so the offset changes sign to match.
        if (owner.getA() * owner.getD() - owner.getB() * owner.getC() < 0.0f)
            offsetRotation = -offsetRotation;
        offsetRotation *= kPathPi / 180.0f;
    }
    // `p` indexes the point after bone i, so p - 1 is the direction at the bone's own point and p
    // + 2 the direction at the next one.
    for (std::size_t i = 0, p = 3; i < boneCount; ++i, p += 3)
    {
        Bone& bone = *m_bones[i];
        bone.setWorldPosition(bone.getWorldX() + (boneX - bone.getWorldX()) * translateMix,
                              bone.getWorldY() + (boneY - bone.getWorldY()) * translateMix);
        const float x = m_positions[p];
        const float y = m_positions[p + 1];
        const float dx = x - boneX;
        const float dy = y - boneY;
        float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        if (scale)
        {
            const float length = m_lengths[i];
            if (length >= kEpsilon)
            {
                // Stretches towards the distance to the next point: length 50, distance 75 and mix
                // 0.5 give (1.5 - 1) * 0.5 + 1 = 1.25. Just a and c change, so the bone gets
                // longer but not thicker.
                const float s = (std::hypot(dx, dy) / length - 1.0f) * rotateMix + 1.0f;
                a *= s;
                c *= s;
            }
        }
        boneX = x;
        boneY = y;
        if (rotate)
        {
            float r = 0.0f;
            // Where the gap is about 0 the two points coincide and dx, dy give no usable
            // direction, so the path's own direction is taken.
            if (tangents)
                r = m_positions[p - 1];
            else if (m_spaces[i + 1] < kEpsilon)
                r = m_positions[p + 2];
            else
                r = std::atan2(dy, dx);
            // From here `r` is the turn relative to where the bone's X axis points now.
            r -= std::atan2(c, a);
            if (tip)
            {
                // The next bone starts at this one's tip after the turn.
                const float cosR = std::cos(r), sinR = std::sin(r);
                const float length = bone.getData().length;
                // boneX already holds the next path point, that is the old start plus dx. At mix 1
                // the dx cancels and leaves the old start plus the turned bone, its tip; at mix 0
                // the path point stays.
                boneX += (length * (cosR * a - sinR * c) - dx) * rotateMix;
                boneY += (length * (sinR * a + cosR * c) - dy) * rotateMix;
            }
            else
                r += offsetRotation;
            // Wrapped before mixing so that a partial mix turns the short way: 1.5 pi at mix 0.5
            // becomes -0.25 pi, not 0.75 pi.
            r = wrapRadians(r) * rotateMix;
            const float cosR = std::cos(r), sinR = std::sin(r);
            const float na = cosR * a - sinR * c, nb = cosR * b - sinR * d;
            const float nc = sinR * a + cosR * c, nd = sinR * b + cosR * d;
            a = na;
            b = nb;
            c = nc;
            d = nd;
        }
        bone.setWorldMatrix(a, b, c, d);
        bone.markAppliedStale();
    }
}

void PathConstraint::computePositions(const PathAttachment& path, std::size_t count)
{
    // The two spare floats are for the last bone in tangent mode: apply() reads x and y of a
    // following point that does not exist there.
    m_positions.assign(count * 3 + 2, 0.0f);
    path.computeWorldVertices(*m_target, m_world);
    const std::size_t vertexCount = path.getVertexCount();
    if (m_world.size() < vertexCount * 2)
    {
        m_positions.clear();
        return;
    }
    const bool closed = path.isClosed();
    const std::size_t knots = vertexCount / 3;
    // A closed path has one more curve, from the last knot back to the first.
    const std::size_t curveCount = closed ? knots : knots - 1;
    if (curveCount == 0)
    {
        m_positions.clear();
        return;
    }
    const auto point = [&](std::size_t i) {
        // Lets the closing curve run over the end: with 9 vertices, curve 2 takes points 7, 8, 0
        // and 1.
        i %= vertexCount;
        return PathPoint{m_world[i * 2], m_world[i * 2 + 1]};
    };
    // Curve i starts at knot i's point, which comes after its in handle, hence the + 1.
    const auto curve = [&](std::size_t i) {
        return Cubic{point(3 * i + 1), point(3 * i + 2), point(3 * i + 3), point(3 * i + 4)};
    };

    const std::vector<float>& setupLengths = path.getLengths();
    // The lengths are cumulative, so the last curve's entry is the setup length of the whole path.
    const float setupLength = curveCount - 1 < setupLengths.size() ? setupLengths[curveCount - 1] : 0.0f;
    m_curves.assign(curveCount, 0.0f);
    float pathLength = 0.0f;
    // Constant speed measures the curves as they are posed now; otherwise the stored setup lengths
    // stand in. Either way m_curves holds the distance at which each curve ends.
    if (path.isConstantSpeed())
    {
        for (std::size_t i = 0; i < curveCount; ++i)
        {
            pathLength += curve(i).chordLength(4);
            m_curves[i] = pathLength;
        }
    }
    else
    {
        for (std::size_t i = 0; i < curveCount; ++i)
            m_curves[i] = i < setupLengths.size() ? setupLengths[i] : setupLength;
        pathLength = setupLength;
    }
    float position = m_position;
    if (m_data.positionMode == PositionMode::Percent)
        position *= pathLength;
    else if (path.isConstantSpeed() && setupLength > 0.0f)
        position *= pathLength / setupLength;
    const float spaceScale = m_data.spacingMode == SpacingMode::Percent ? pathLength : 1.0f;

    const Cubic first = curve(0);
    const PathPoint lastIn = point(closed ? vertexCount - 1 : vertexCount - 3);
    const PathPoint lastKnot = point(closed ? 1 : vertexCount - 2);
    float s = position;
    for (std::size_t i = 0; i < count; ++i)
    {
        s += m_spaces[i] * spaceScale;
        // `p` is a copy, so wrapping it on a closed path leaves the running distance `s` intact
        // for later points.
        float p = s;
        float* out = &m_positions[i * 3];
        if (closed)
        {
            if (pathLength > 0.0f)
            {
                // fmod keeps the sign of its input: -30 on a path of 100 stays -30 and is then
                // lifted to 70.
                p = std::fmod(p, pathLength);
                if (p < 0.0f)
                    p += pathLength;
            }
        }
        else if (p < 0.0f)
        {
            // On the straight line backwards from the first knot.
            const float angle = std::atan2(first.p1.y - first.p0.y, first.p1.x - first.p0.x);
            // `p` is negative here, so adding steps backwards.
            out[0] = first.p0.x + p * std::cos(angle);
            out[1] = first.p0.y + p * std::sin(angle);
            out[2] = angle;
            continue;
        }
        else if (p > pathLength)
        {
            const float angle = std::atan2(lastKnot.y - lastIn.y, lastKnot.x - lastIn.x);
            out[0] = lastKnot.x + (p - pathLength) * std::cos(angle);
            out[1] = lastKnot.y + (p - pathLength) * std::sin(angle);
            out[2] = angle;
            continue;
        }
        std::size_t index = 0;
        // Finds the first curve whose end reaches `p`. With ends at 100 and 250, p = 160 gives
        // index 1, start 100, span 150 and fraction 0.4. Stopping at the last curve keeps the
        // index in range.
        while (index + 1 < curveCount && m_curves[index] < p)
            ++index;
        const float start = index == 0 ? 0.0f : m_curves[index - 1];
        const float span = m_curves[index] - start;
        const float fraction = span > 0.0f ? std::clamp((p - start) / span, 0.0f, 1.0f) : 0.0f;
        const Cubic piece = curve(index);
        // Without constant speed the fraction serves as t directly, so distances within a curve
        // are not even.
        const float t = path.isConstantSpeed() ? piece.timeAtFraction(fraction) : fraction;
        if (t < kEpsilon)
        {
            out[0] = piece.p0.x;
            out[1] = piece.p0.y;
            out[2] = std::atan2(piece.p1.y - piece.p0.y, piece.p1.x - piece.p0.x);
            continue;
        }
        const PathPoint at = piece.at(t);
        out[0] = at.x;
        out[1] = at.y;
        out[2] = piece.angleAt(t);
    }
}

} // namespace engine
