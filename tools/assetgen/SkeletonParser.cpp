/*
 * Reads the JSON text of one skeleton into a SkeletonEntry. parse() checks the top-level shape
 * first and then runs the readers for bones, slots, motions and animations, stopping at the first
 * that fails. They share m_where, the prefix for error locations, and m_error, which is handed to
 * each FieldReader. Only the form of the entries is checked here: names of bones and motions are
 * stored as text without being looked up.
 */
#include "SkeletonParser.h"

#include "FieldReader.h"
#include "Palette.h"

namespace assetgen {

using nlohmann::json;

namespace {

// Builds the location used in messages, such as "hero.json: bones[2]", counting from zero.
std::string indexed(const std::string& where, const char* section, std::size_t index)
{
    return where + ": " + section + "[" + std::to_string(index) + "]";
}

} // namespace

// Entries are appended to out, and those read before a failure stay in it, so callers should pass
// a fresh SkeletonEntry and drop it when the result is false.
bool SkeletonParser::parse(const std::string& text, const std::string& where, SkeletonEntry& out)
{
    m_where = where;
    m_error.clear();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of throwing.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded())
    {
        m_error = where + ": not valid JSON";
        return false;
    }
    FieldReader file(root, where, m_error);
    if (!file.allowOnly({"about", "name", "regionScale", "bones", "slots", "motions", "animations"}) ||
        !file.text("name", out.name) || !file.optionalNumber("regionScale", out.regionScale))
        return false;
    if (out.regionScale <= 0.0 || out.regionScale > 4.0)
        return file.fail("\"regionScale\" must lie in (0, 4]");
    // Checked up front so that the readers below can loop over their section without testing its
    // type again.
    for (const char* key : {"bones", "slots", "animations"})
    {
        if (!file.has(key) || !file.at(key).is_array())
            return file.fail(std::string("\"") + key + "\" must be an array");
    }
    if (!file.has("motions") || !file.at("motions").is_object())
        return file.fail("\"motions\" must be an object");
    // The slots reader derives colours from out.name, so the name has to be read before this
    // point.
    return readBones(file.at("bones"), out) && readSlots(file.at("slots"), out) &&
           readMotions(file.at("motions"), out) && readAnimations(file.at("animations"), out);
}

// Keeps the file's order, which matters later: SetupPose needs each parent ahead of its children.
bool SkeletonParser::readBones(const json& list, SkeletonEntry& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], indexed(m_where, "bones", i), m_error);
        BoneEntry bone;
        if (!entry.allowOnly({"name", "parent", "at", "x", "y", "rotation", "note"}) ||
            !entry.text("name", bone.name) || !entry.optionalNumber("rotation", bone.rotation) ||
            !entry.optionalNumber("x", bone.x) || !entry.optionalNumber("y", bone.y))
            return false;
        if (entry.has("parent") && !entry.text("parent", bone.parent))
            return false;
        // Both forms fill the same x and y, so accepting them together would let one silently
        // overwrite the other. The flag set below records which space the numbers are in, and
        // SetupPose uses it to convert them.
        if (entry.has("at"))
        {
            if (entry.has("x") || entry.has("y"))
                return entry.fail("give \"at\" (skeleton space) or \"x\"/\"y\" (parent space), not both");
            if (!entry.pair("at", bone.x, bone.y))
                return false;
            bone.placedInSkeleton = true;
        }
        out.bones.push_back(std::move(bone));
    }
    return true;
}

// Position and size are required, while rotation and colour may be left out. The && chain stops at
// the first field that fails.
bool SkeletonParser::readRegion(const json& object, const std::string& where, RegionEntry& out)
{
    FieldReader region(object, where + ".region", m_error);
    return region.allowOnly({"at", "size", "rotation", "color"}) && region.pair("at", out.x, out.y) &&
           region.size("size", out.width, out.height) && region.optionalNumber("rotation", out.rotation) &&
           region.optionalColour("color", out.colour);
}

// One entry can describe many slots through a name pattern; they share the bone, region and
// visibility and differ only in name and, unless a colour is given, in colour.
bool SkeletonParser::readSlots(const json& list, SkeletonEntry& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], indexed(m_where, "slots", i), m_error);
        std::vector<std::string> names;
        SlotEntry slot;
        bool empty = false;
        if (!entry.allowOnly({"name", "pattern", "ranges", "bone", "region", "empty", "note"}) || !entry.names(names) ||
            !entry.text("bone", slot.bone) || !entry.optionalFlag("empty", empty))
            return false;
        // contains() answers false for a value that is not an object, so this can be asked before
        // readRegion() has checked the region.
        const bool fixedColour = entry.has("region") && entry.at("region").contains("color");
        if (entry.has("region") && !readRegion(entry.at("region"), entry.where(), slot.region))
            return false;
        if (empty && !entry.has("region"))
            return entry.fail("\"empty\" needs a \"region\" to keep in the skin");
        slot.hasRegion = entry.has("region");
        // An "empty" slot still has its region, so hasRegion stays true while showsRegion turns
        // false.
        slot.showsRegion = !empty;
        for (const std::string& name : names)
        {
            slot.name = name;
            // The skeleton's name is part of the hashed text, so slots with the same name in two
            // skeletons are hashed differently. The colour is set anew on each pass because the
            // same slot object is reused.
            if (!fixedColour)
                slot.region.colour = Palette::forName(out.name + "/" + name);
            out.slots.push_back(slot);
        }
    }
    return true;
}

bool SkeletonParser::readMotions(const json& map, SkeletonEntry& out)
{
    // A json object iterates in key order, so the motions end up sorted by name and not in the
    // order of the file. The same goes for the bones inside each motion.
    for (const auto& item : map.items())
    {
        FieldReader entry(item.value(), m_where + ": motions." + item.key(), m_error);
        MotionEntry motion;
        motion.name = item.key();
        if (!entry.allowOnly({"cycles", "bones", "note"}) || !entry.optionalInteger("cycles", motion.cycles))
            return false;
        if (motion.cycles < 1 || motion.cycles > 32)
            return entry.fail("\"cycles\" must lie in 1..32");
        if (!entry.has("bones") || !entry.at("bones").is_object())
            return entry.fail("\"bones\" must be an object");
        for (const auto& boneItem : entry.at("bones").items())
        {
            FieldReader channels(boneItem.value(), entry.where() + "." + boneItem.key(), m_error);
            BoneMotion move;
            move.bone = boneItem.key();
            if (!channels.allowOnly({"rotate", "translate", "scale"}) ||
                !channels.optionalNumber("rotate", move.rotate) ||
                !channels.optionalPair("translate", move.translateX, move.translateY) ||
                !channels.optionalPair("scale", move.scaleX, move.scaleY))
                return false;
            // Exact comparison works here because channels left out keep the defaults of
            // BoneMotion, 0 for rotate and translate and 1 for scale. An entry such as a scale of
            // [1, 1] is rejected as well.
            if (move.rotate == 0.0 && move.translateX == 0.0 && move.translateY == 0.0 && move.scaleX == 1.0 &&
                move.scaleY == 1.0)
                return channels.fail("moves nothing");
            motion.bones.push_back(std::move(move));
        }
        if (motion.bones.empty())
            return entry.fail("\"bones\" is empty, so its animations would last no time");
        out.motions.push_back(std::move(motion));
    }
    return true;
}

// Like a slot entry, one animation entry can yield several results: each name gets its own copy
// with the same duration, motion and shown slots.
bool SkeletonParser::readAnimations(const json& list, SkeletonEntry& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], indexed(m_where, "animations", i), m_error);
        std::vector<std::string> names;
        AnimationEntry animation;
        if (!entry.allowOnly({"name", "names", "duration", "motion", "show", "note"}) ||
            !entry.number("duration", animation.duration) || !entry.text("motion", animation.motion))
            return false;
        // The two answers are equal when both keys are present and also when neither is, so one
        // test covers both mistakes.
        if (entry.has("name") == entry.has("names"))
            return entry.fail("give either \"name\" or \"names\"");
        if (entry.has("name"))
        {
            // A single name is stored as a list of one, so the loop at the end handles both forms.
            names.emplace_back();
            if (!entry.text("name", names.back()))
                return false;
        }
        else if (!entry.texts("names", names))
            return false;
        if (entry.has("show") && !entry.texts("show", animation.shownSlots))
            return false;
        if (animation.duration <= 0.0)
            return entry.fail("\"duration\" must be above 0");
        for (const std::string& name : names)
        {
            animation.name = name;
            out.animations.push_back(animation);
        }
    }
    return true;
}

} // namespace assetgen
