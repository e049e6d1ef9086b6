/*
 * Turns one skeleton entry into a JSON document, a text atlas and a PNG page. The JSON tree is
 * built from the entry and from a SetupPose made of its bones, and the atlas is begun only once
 * the JSON text is written. The slot name ties the results together: skin attachment, atlas region
 * and painted picture all carry it. Region positions stay in skeleton space for the header's
 * bounding box and are converted to bone space for the skin.
 */
#include "SkeletonWriter.h"

#include "AtlasPacker.h"
#include "Canvas.h"
#include "ImageWriter.h"
#include "SetupPose.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>

namespace assetgen {

using nlohmann::ordered_json;

namespace {

constexpr int kPreferredPageWidth = 1024;

// Four decimals keep the files short and the bytes stable; whole values are written as integers.
ordered_json number(double value)
{
    // 12.34567 becomes 123456.7, then 123457, then 12.3457.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    // Negative zero also compares equal to 0.0, so a key such as -10 * 0.0 is written as a plain
    // 0. Callers compare the result with 0 to drop values that vanish in rounding.
    if (rounded == 0.0)
        return 0;
    // The bound keeps the cast well inside the range of long long; larger whole values stay
    // doubles.
    if (std::floor(rounded) == rounded && std::fabs(rounded) < 1e9)
        return static_cast<long long>(rounded);
    return rounded;
}

bool writeText(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    // Binary mode stops Windows from turning "\n" into "\r\n", which would make the bytes depend
    // on the platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
    {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

// Turns skeleton units into page pixels, never fewer than one: 25 units at scale 0.5 give 13,
// while 3 units at 0.1 round to 0 and are raised to 1.
int regionPixels(int units, double scale)
{
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// The first motion of that name wins. The pointer leads into the skeleton's own list, so it holds
// only while that list is unchanged.
const MotionEntry* findMotion(const SkeletonEntry& skeleton, const std::string& name)
{
    for (const MotionEntry& motion : skeleton.motions)
    {
        if (motion.name == name)
            return &motion;
    }
    return nullptr;
}

// Key times for `steps` equal steps over the duration; the last is the duration itself, so it sets the length.
std::vector<double> keyTimes(double duration, int steps)
{
    std::vector<double> times;
    // A duration of 2 in 4 steps gives 0, 0.5, 1, 1.5 and, from the line after the loop, 2. Each
    // time is worked out from k, so rounding errors do not add up.
    for (int k = 0; k < steps; ++k)
        times.push_back(duration * k / steps);
    times.push_back(duration);
    return times;
}

ordered_json rotateKeys(const BoneMotion& move, int cycles, double duration)
{
    // Each cycle sways out, back, the other way and back.
    const double pattern[] = {0.0, 1.0, 0.0, -1.0};
    ordered_json keys = ordered_json::array();
    const std::vector<double> times = keyTimes(duration, 4 * cycles);
    // There is one key more than there are steps, so the last index is a multiple of 4 and the
    // motion ends at angle 0, where it began; a loop shows no jump. A rotate of 10 over one cycle
    // gives 0, 10, 0, -10, 0.
    for (std::size_t k = 0; k < times.size(); ++k)
        keys.push_back({{"time", number(times[k])}, {"angle", number(move.rotate * pattern[k % 4])}});
    return keys;
}

// `rest` is the value that changes nothing: 0 for translation, which the runtime adds to the setup
// pose, and 1 for scale, which it multiplies.
ordered_json pairKeys(double x, double y, double rest, int cycles, double duration)
{
    // Each cycle goes out and comes back.
    ordered_json keys = ordered_json::array();
    const std::vector<double> times = keyTimes(duration, 2 * cycles);
    for (std::size_t k = 0; k < times.size(); ++k)
    {
        // Odd keys hold the far value. The number of steps is even, so the last key is at rest
        // again: scale 1.2 over one cycle gives 1, 1.2, 1.
        const bool out = k % 2 == 1;
        keys.push_back({{"time", number(times[k])}, {"x", number(out ? x : rest)}, {"y", number(out ? y : rest)}});
    }
    return keys;
}

// Starts inside out, so the first point included sets all four edges, and left > right means that
// nothing has been included.
struct Box
{
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();
};

// Grows the box by the region's four corners, turned about its centre. A 10 by 4 region turned 90
// degrees moves its corner (5, 2) to (-2, 5), so it takes up 4 by 10.
void include(Box& box, const RegionEntry& region)
{
    const double turn = region.rotation * std::numbers::pi / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    for (const double cornerX : {-0.5, 0.5})
    {
        for (const double cornerY : {-0.5, 0.5})
        {
            const double px = cornerX * region.width, py = cornerY * region.height;
            const double x = region.x + c * px - s * py;
            const double y = region.y + s * px + c * py;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    }
}

} // namespace

SkeletonWriter::SkeletonWriter(ImageWriter& images) : m_images(images) {}

ordered_json SkeletonWriter::header(const SkeletonEntry& skeleton)
{
    Box box;
    for (const SlotEntry& slot : skeleton.slots)
    {
        // Only regions visible in the setup pose count; slots() uses the same test to name an
        // attachment, so the two must change together.
        if (slot.hasRegion && slot.showsRegion)
            include(box, slot.region);
    }
    // Without any visible region the edges are still at their starting limits, and the
    // subtractions below would overflow to minus infinity.
    if (box.left > box.right)
        box = Box{0, 0, 0, 0};
    return {{"hash", skeleton.name},
            {"spine", kVersion},
            {"x", number(box.left)},
            {"y", number(box.bottom)},
            {"width", number(box.right - box.left)},
            {"height", number(box.top - box.bottom)},
            {"images", "./"}};
}

ordered_json SkeletonWriter::bones(const SetupPose& pose)
{
    ordered_json list = ordered_json::array();
    // The runtime looks up a parent among the bones it has already read, so the pose's list has to
    // put parents before their children. Zero values are left out because the format takes 0 as
    // their default.
    for (const BoneEntry& bone : pose.bones())
    {
        ordered_json entry = {{"name", bone.name}};
        if (!bone.parent.empty())
            entry["parent"] = bone.parent;
        if (number(bone.x) != 0)
            entry["x"] = number(bone.x);
        if (number(bone.y) != 0)
            entry["y"] = number(bone.y);
        if (number(bone.rotation) != 0)
            entry["rotation"] = number(bone.rotation);
        list.push_back(std::move(entry));
    }
    return list;
}

ordered_json SkeletonWriter::slots(const SkeletonEntry& skeleton)
{
    ordered_json list = ordered_json::array();
    // The order of this list is the runtime's drawing order, back to front.
    for (const SlotEntry& slot : skeleton.slots)
    {
        ordered_json entry = {{"name", slot.name}, {"bone", slot.bone}};
        if (slot.hasRegion && slot.showsRegion)
            entry["attachment"] = slot.name;
        list.push_back(std::move(entry));
    }
    return list;
}

ordered_json SkeletonWriter::skins(const SkeletonEntry& skeleton, const SetupPose& pose)
{
    ordered_json attachments = ordered_json::object();
    for (const SlotEntry& slot : skeleton.slots)
    {
        // Hidden regions are kept too: their slot starts without an attachment, but the skin still
        // holds it.
        if (!slot.hasRegion)
            continue;
        double x = 0, y = 0;
        pose.toBoneSpace(slot.bone, slot.region.x, slot.region.y, x, y);
        ordered_json region = {{"x", number(x)}, {"y", number(y)}};
        const double rotation = pose.toBoneRotation(slot.bone, slot.region.rotation);
        if (number(rotation) != 0)
            region["rotation"] = number(rotation);
        // The size stays in skeleton units, not page pixels, so regionScale changes the sharpness
        // of the picture and not its size on screen.
        region["width"] = slot.region.width;
        region["height"] = slot.region.height;
        // The outer key is the slot, the inner one the attachment; the inner one must match both
        // the slot's "attachment" value and the atlas region.
        attachments[slot.name] = {{slot.name, std::move(region)}};
    }
    return ordered_json::array({{{"name", "default"}, {"attachments", std::move(attachments)}}});
}

ordered_json SkeletonWriter::animations(const SkeletonEntry& skeleton)
{
    ordered_json all = ordered_json::object();
    for (const AnimationEntry& animation : skeleton.animations)
    {
        // Several animations may share one motion; its cycles are spread over each animation's own
        // duration. An animation whose motion is not found is left out.
        const MotionEntry* motion = findMotion(skeleton, animation.motion);
        if (motion == nullptr)
            continue;
        ordered_json boneTimelines = ordered_json::object();
        for (const BoneMotion& move : motion->bones)
        {
            ordered_json timelines = ordered_json::object();
            if (move.rotate != 0.0)
                timelines["rotate"] = rotateKeys(move, motion->cycles, animation.duration);
            if (move.translateX != 0.0 || move.translateY != 0.0)
                timelines["translate"] =
                    pairKeys(move.translateX, move.translateY, 0.0, motion->cycles, animation.duration);
            if (move.scaleX != 1.0 || move.scaleY != 1.0)
                timelines["scale"] = pairKeys(move.scaleX, move.scaleY, 1.0, motion->cycles, animation.duration);
            // A bone listed twice in a motion keeps only its last entry, as the assignment
            // replaces the earlier timelines.
            boneTimelines[move.bone] = std::move(timelines);
        }
        ordered_json entry = {{"bones", std::move(boneTimelines)}};
        if (!animation.shownSlots.empty())
        {
            ordered_json slotTimelines = ordered_json::object();
            for (const std::string& slot : animation.shownSlots)
            {
                // Two equal keys, at the start and at the end, hold the slot at opaque white for
                // the whole animation.
                slotTimelines[slot] = {
                    {"color", ordered_json::array({{{"time", 0}, {"color", "ffffffff"}},
                                                   {{"time", number(animation.duration)}, {"color", "ffffffff"}}})}};
            }
            entry["slots"] = std::move(slotTimelines);
        }
        all[animation.name] = std::move(entry);
    }
    return all;
}

bool SkeletonWriter::writeAtlas(const SkeletonEntry& skeleton, const std::filesystem::path& folder, std::string& error)
{
    std::vector<PackedRegion> regions;
    for (const SlotEntry& slot : skeleton.slots)
    {
        if (slot.hasRegion)
            regions.push_back({slot.name, regionPixels(slot.region.width, skeleton.regionScale),
                               regionPixels(slot.region.height, skeleton.regionScale), slot.region.colour});
    }
    int pageWidth = 0, pageHeight = 0;
    // Each region's x and y are read only after this call, and the page size comes back through
    // the last two arguments, so the canvas cannot be made earlier.
    AtlasPacker::pack(regions, kPreferredPageWidth, pageWidth, pageHeight);

    const std::string pageName = skeleton.name + ".png";
    Canvas page(pageWidth, pageHeight, false);
    std::ostringstream atlas;
    atlas << "\n"
          << pageName << "\nsize: " << pageWidth << "," << pageHeight
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const PackedRegion& region : regions)
    {
        m_images.paint(page, SDL_Rect{region.x, region.y, region.width, region.height}, ImageKind::Rounded,
                       region.colour, region.name);
        // "orig" equal to "size" with a zero offset says that no empty border was trimmed, and
        // index -1 that the region is not part of a numbered sequence.
        atlas << region.name << "\n  rotate: false\n  xy: " << region.x << ", " << region.y
              << "\n  size: " << region.width << ", " << region.height << "\n  orig: " << region.width << ", "
              << region.height << "\n  offset: 0, 0\n  index: -1\n";
    }
    // The page is saved before the atlas text, so a failure here leaves no newly written atlas
    // naming it.
    if (!page.savePng((folder / pageName).string()))
    {
        error = (folder / pageName).string() + ": cannot be written";
        return false;
    }
    return writeText(folder / (skeleton.name + ".atlas"), atlas.str(), error);
}

bool SkeletonWriter::write(const SkeletonEntry& skeleton, const std::filesystem::path& folder, std::string& error)
{
    const SetupPose pose(skeleton.bones);
    const ordered_json document = {{"skeleton", header(skeleton)},
                                   {"bones", bones(pose)},
                                   {"slots", slots(skeleton)},
                                   {"skins", skins(skeleton, pose)},
                                   {"animations", animations(skeleton)}};
    return writeText(folder / (skeleton.name + ".json"), document.dump(1) + "\n", error) &&
           writeAtlas(skeleton, folder, error);
}

} // namespace assetgen
