#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the manifest says about each asset, after patterns are expanded.
namespace assetgen {

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
};

enum class ImageKind
{
    Background, // opaque, fills the whole picture
    Rounded,    // rounded rectangle on a transparent picture
    Circle      // ellipse touching the edges, transparent corners
};

struct ImageEntry
{
    std::string name;
    int width = 0;
    int height = 0;
    Rgb colour;
    ImageKind kind = ImageKind::Rounded;
    std::uint8_t alpha = 255; // below 255 (shapes only): a see-through veil
};

struct SoundEntry
{
    std::string name;
    double seconds = 0.0;
};

struct ParticleEntry
{
    std::string name;
    std::string texture;                                // an image of the manifest
    std::vector<std::pair<std::string, double>> values; // emitter keys that differ from the defaults
};

struct FontEntry
{
    std::string name;
    std::string source; // file name in the system font folder
};

struct VideoEntry
{
    std::string name;
    double seconds = 0.0;
    std::string title;
    Rgb colour;
};

struct BoneEntry
{
    std::string name;
    std::string parent; // empty only for the root
    double x = 0.0;     // local setup position, in the parent's space
    double y = 0.0;
    double rotation = 0.0;         // local setup rotation, degrees counter-clockwise
    bool placedInSkeleton = false; // x and y were given in skeleton space ("at") and still need converting
};

struct RegionEntry
{
    double x = 0.0; // centre in skeleton space at the setup pose
    double y = 0.0;
    int width = 0;
    int height = 0;
    double rotation = 0.0; // degrees counter-clockwise, as seen at the setup pose
    Rgb colour;
};

struct SlotEntry
{
    std::string name;
    std::string bone;
    bool hasRegion = false;
    bool showsRegion = true; // false: the region is in the skin but the slot starts empty
    RegionEntry region;
};

struct BoneMotion
{
    std::string bone;
    double rotate = 0.0; // sway amplitude, degrees
    double translateX = 0.0;
    double translateY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

struct MotionEntry
{
    std::string name;
    int cycles = 1;
    std::vector<BoneMotion> bones;
};

struct AnimationEntry
{
    std::string name;
    double duration = 0.0; // seconds; the last key of every timeline lies here
    std::string motion;
    std::vector<std::string> shownSlots; // slots keyed fully visible for the whole animation
};

struct SkeletonEntry
{
    std::string name;         // base name of the .json, .atlas and page .png
    double regionScale = 1.0; // atlas pixels per skeleton unit
    std::vector<BoneEntry> bones;
    std::vector<SlotEntry> slots;
    std::vector<MotionEntry> motions;
    std::vector<AnimationEntry> animations;
};

} // namespace assetgen
