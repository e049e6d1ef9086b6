#pragma once

// Setup-pose geometry of a generated JSON skeleton, computed independently of the generator: bone world
// positions and turns, and the world boxes of the region attachments the slots show.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace assettest {

struct Box
{
    // The sides start inverted, so the first point included sets all four. lowest() is needed for
    // the upper sides because min() of a double is a tiny positive number.
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();

    // Checking one axis is enough, since including a point always sets both.
    bool isEmpty() const { return left > right; }
    void include(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    void include(const Box& other)
    {
        // The corners of an empty box are the extreme values of double and would stretch this one
        // over everything.
        if (other.isEmpty())
            return;
        include(other.left, other.bottom);
        include(other.right, other.top);
    }
    bool contains(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    /// Strict: boxes that only touch do not overlap.
    bool overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    // Shared edges are allowed here, unlike in overlaps(). An empty box counts as inside.
    bool inside(const Box& outer) const
    {
        return left >= outer.left && right <= outer.right && bottom >= outer.bottom && top <= outer.top;
    }
};

class SkeletonGeometry
{
public:
    struct Bone
    {
        std::string parent;
        double localX = 0, localY = 0, localRotation = 0;
        double x = 0, y = 0, rotation = 0; // world, degrees counter-clockwise
    };

    // Parents must be listed before their children, since each bone is placed at once from its
    // parent's finished world values. A missing required key throws.
    explicit SkeletonGeometry(const nlohmann::json& skeleton)
    {
        for (const nlohmann::json& entry : skeleton.at("bones"))
        {
            Bone bone;
            bone.parent = entry.value("parent", "");
            bone.localX = entry.value("x", 0.0);
            bone.localY = entry.value("y", 0.0);
            bone.localRotation = entry.value("rotation", 0.0);
            const auto parent = m_bones.find(bone.parent);
            if (parent != m_bones.end())
            {
                const double turn = parent->second.rotation * std::numbers::pi / 180.0;
                // Turns the local offset by the parent's world turn, then adds the parent's
                // position. With a parent at (10, 20) turned 90 degrees, local (250, 0) lands at
                // (10, 270).
                bone.x = parent->second.x + std::cos(turn) * bone.localX - std::sin(turn) * bone.localY;
                bone.y = parent->second.y + std::sin(turn) * bone.localX + std::cos(turn) * bone.localY;
                // Turns add up and are not wrapped, so a caller comparing directions has to reduce
                // them to one full circle.
                bone.rotation = parent->second.rotation + bone.localRotation;
            }
            else
            {
                bone.x = bone.localX;
                bone.y = bone.localY;
                bone.rotation = bone.localRotation;
            }
            m_bones[entry.at("name").get<std::string>()] = bone;
        }
        // Attachments come from the first skin alone.
        const nlohmann::json& attachments = skeleton.at("skins").at(0).at("attachments");
        for (const nlohmann::json& slot : skeleton.at("slots"))
        {
            const std::string name = slot.at("name").get<std::string>();
            m_slotBones[name] = slot.at("bone").get<std::string>();
            // A slot without an attachment shows nothing in the setup pose and gets no box.
            if (slot.contains("attachment"))
                m_regions[name] = regionBox(attachments.at(name).at(slot.at("attachment").get<std::string>()),
                                            m_bones.at(m_slotBones[name]));
        }
    }

    bool hasBone(const std::string& name) const { return m_bones.count(name) != 0; }
    const Bone& bone(const std::string& name) const { return m_bones.at(name); }
    /// Slots showing a region in the setup pose, with the region's world box.
    const std::map<std::string, Box>& regions() const { return m_regions; }

    /// The box of every shown region whose slot name contains none of `left out`.
    Box boundsWithout(const std::vector<std::string>& leftOut) const
    {
        Box all;
        for (const auto& [slot, box] : m_regions)
        {
            const bool skip = std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& fragment) {
                return slot.find(fragment) != std::string::npos;
            });
            if (!skip)
                all.include(box);
        }
        return all;
    }

    /// True when `bone` is `ancestor` or lies below it.
    bool descendsFrom(const std::string& bone, const std::string& ancestor) const
    {
        // Climbs by parent name until a root, whose parent is the empty string. An unknown bone
        // name throws.
        for (std::string at = bone; !at.empty(); at = m_bones.at(at).parent)
        {
            if (at == ancestor)
                return true;
        }
        return false;
    }

private:
    // The region's offset is turned by the bone alone, its corners by the bone and the region
    // together. The box stays upright around the turned picture: 40 by 20 turned 90 degrees gives
    // a box 20 wide and 40 high.
    static Box regionBox(const nlohmann::json& region, const Bone& bone)
    {
        const double boneTurn = bone.rotation * std::numbers::pi / 180.0;
        const double turn = boneTurn + region.value("rotation", 0.0) * std::numbers::pi / 180.0;
        const double cx =
            bone.x + std::cos(boneTurn) * region.value("x", 0.0) - std::sin(boneTurn) * region.value("y", 0.0);
        const double cy =
            bone.y + std::sin(boneTurn) * region.value("x", 0.0) + std::cos(boneTurn) * region.value("y", 0.0);
        const double halfW = region.at("width").get<double>() / 2, halfH = region.at("height").get<double>() / 2;
        Box box;
        for (const double px : {-halfW, halfW})
        {
            for (const double py : {-halfH, halfH})
                box.include(cx + std::cos(turn) * px - std::sin(turn) * py,
                            cy + std::sin(turn) * px + std::cos(turn) * py);
        }
        return box;
    }

    std::map<std::string, Bone> m_bones;
    std::map<std::string, std::string> m_slotBones;
    std::map<std::string, Box> m_regions;
};

} // namespace assettest
