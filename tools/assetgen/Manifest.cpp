/*
 * Gathers the entries of several JSON files into one set of lists, then checks them as a whole.
 * load collects and sorts the files, and loadFile sends each one either to parseSubsystem, which
 * fills the lists through the read functions, or to SkeletonParser. Only when all files are in
 * does validate look at names and references, since an entry may refer to something from another
 * file. Each step returns false on failure and the first message stays in m_error, so loading
 * stops at the first problem.
 */
#include "Manifest.h"

#include "FieldReader.h"
#include "Palette.h"
#include "ParticleWriter.h"
#include "SkeletonParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives texts such as "ui.json: images[3]", with the index counted from 0.
std::string entryWhere(const std::string& where, const char* section, std::size_t index)
{
    return where + ": " + section + "[" + std::to_string(index) + "]";
}

// One JSON entry can stand for many images: its fields are read once into `spec`, which is then
// copied for every expanded name.
bool readImages(const json& list, const std::string& where, std::string& error, std::vector<ImageEntry>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], entryWhere(where, "images", i), error);
        std::vector<std::string> names;
        std::string kind = "shape";
        std::string shape = "rounded";
        ImageEntry spec;
        // Remembered because the default colour depends on the name, which is known only in the
        // loop over the names below.
        const bool hasColour = entry.has("color");
        int alpha = 255;
        // The chain stops at the first failing reader, which has already recorded the reason.
        // "note" is accepted so that authors can leave remarks, but its value is not read.
        if (!entry.allowOnly({"name", "pattern", "ranges", "size", "kind", "shape", "color", "alpha", "note"}) ||
            !entry.names(names) || !entry.size("size", spec.width, spec.height) ||
            !entry.optionalColour("color", spec.colour) || !entry.optionalInteger("alpha", alpha))
            return false;
        if (entry.has("kind") && !entry.text("kind", kind))
            return false;
        if (entry.has("shape") && !entry.text("shape", shape))
            return false;
        // A background must not carry a "shape" key, even a valid one. A shape without that key is
        // rounded, from the initial value above.
        if (kind == "background" && !entry.has("shape"))
            spec.kind = ImageKind::Background;
        else if (kind == "shape" && shape == "rounded")
            spec.kind = ImageKind::Rounded;
        else if (kind == "shape" && shape == "circle")
            spec.kind = ImageKind::Circle;
        else
            return entry.fail("\"kind\" is \"background\" or \"shape\" (with \"shape\" \"rounded\" or \"circle\")");
        // The range is tested before the cast to eight bits, where 300 would turn into 44.
        // Backgrounds must stay at 255 because ImageWriter paints them on a canvas without an
        // alpha channel.
        if (alpha < 1 || alpha > 255 || (alpha < 255 && spec.kind == ImageKind::Background))
            return entry.fail("\"alpha\" must lie in 1..255, and only shapes can be see-through");
        spec.alpha = static_cast<std::uint8_t>(alpha);
        for (const std::string& name : names)
        {
            spec.name = name;
            // Chosen anew for each name, so the images of one pattern can differ in colour unless
            // the entry fixes it.
            if (!hasColour)
                spec.colour = Palette::forName(name);
            out.push_back(spec);
        }
    }
    return true;
}

bool readSounds(const json& list, const std::string& where, std::string& error, std::vector<SoundEntry>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], entryWhere(where, "sounds", i), error);
        std::vector<std::string> names;
        SoundEntry spec;
        if (!entry.allowOnly({"name", "pattern", "ranges", "seconds", "note"}) || !entry.names(names) ||
            !entry.number("seconds", spec.seconds))
            return false;
        // Zero is refused and exactly 60 is accepted.
        if (spec.seconds <= 0.0 || spec.seconds > 60.0)
            return entry.fail("\"seconds\" must lie in (0, 60]");
        for (const std::string& name : names)
        {
            spec.name = name;
            out.push_back(spec);
        }
    }
    return true;
}

// A particle entry takes a single name, not a pattern, and "emitter" may be left out, which leaves
// `values` empty.
bool readParticles(const json& list, const std::string& where, std::string& error, std::vector<ParticleEntry>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], entryWhere(where, "particles", i), error);
        ParticleEntry spec;
        if (!entry.allowOnly({"name", "texture", "emitter", "note"}) || !entry.text("name", spec.name) ||
            !entry.text("texture", spec.texture))
            return false;
        if (entry.has("emitter"))
        {
            const json& emitter = entry.at("emitter");
            if (!emitter.is_object())
                return entry.fail("\"emitter\" must be an object of numbers");
            // Only the value types are checked here. Whether a key is known is settled in
            // validate, through ParticleWriter::knowsKey.
            for (const auto& item : emitter.items())
            {
                if (!item.value().is_number())
                    return entry.fail("emitter value \"" + item.key() + "\" must be a number");
                spec.values.emplace_back(item.key(), item.value().get<double>());
            }
        }
        out.push_back(std::move(spec));
    }
    return true;
}

bool readFonts(const json& list, const std::string& where, std::string& error, std::vector<FontEntry>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], entryWhere(where, "fonts", i), error);
        FontEntry spec;
        // `source` is taken as plain text; nothing at this stage looks for the font file itself.
        if (!entry.allowOnly({"name", "source", "note"}) || !entry.text("name", spec.name) ||
            !entry.text("source", spec.source))
            return false;
        out.push_back(std::move(spec));
    }
    return true;
}

bool readVideos(const json& list, const std::string& where, std::string& error, std::vector<VideoEntry>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        FieldReader entry(list[i], entryWhere(where, "videos", i), error);
        VideoEntry spec;
        if (!entry.allowOnly({"name", "seconds", "title", "color", "note"}) || !entry.text("name", spec.name) ||
            !entry.number("seconds", spec.seconds) || !entry.text("title", spec.title))
            return false;
        // The name must have been read by now, since it gives the default colour. optionalColour
        // then replaces that only if the entry has a "color".
        spec.colour = Palette::forName(spec.name);
        if (!entry.optionalColour("color", spec.colour))
            return false;
        if (spec.seconds <= 0.0)
            return entry.fail("\"seconds\" must be above 0");
        out.push_back(std::move(spec));
    }
    return true;
}

// An absent list is fine and adds nothing. Present ones are appended, so the texts of all
// subsystem files end up in one vector.
bool readTextList(FieldReader& file, const char* key, std::vector<std::string>& out)
{
    return !file.has(key) || file.texts(key, out);
}

// Runs before the read functions, which index their list by position and need an array for that.
// The last term returns false through fail, so the message and the result come from one
// expression.
bool isArrayOrAbsent(FieldReader& file, const char* key)
{
    return !file.has(key) || file.at(key).is_array() || file.fail(std::string("\"") + key + "\" must be an array");
}

} // namespace

bool Manifest::fail(const std::string& what)
{
    // Keeps the earliest message, the same rule as in FieldReader, which writes into this very
    // string during parsing.
    if (m_error.empty())
        m_error = what;
    return false;
}

// Call it once per manifest: neither the lists nor the error text are cleared first, so a second
// load of the same folder would meet its own entries as duplicates.
bool Manifest::load(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return fail(folder.string() + ": not a folder");

    std::vector<std::pair<fs::path, bool>> files;
    // The folder itself holds subsystem files and its "skeletons" subfolder, which may be missing,
    // holds one skeleton per file. Neither is searched deeper. The flag travels with each path so
    // that loadFile knows which format to expect.
    for (const auto& [dir, isSkeleton] : {std::pair{folder, false}, std::pair{folder / "skeletons", true}})
    {
        if (!fs::is_directory(dir, ec))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.emplace_back(entry.path(), isSkeleton);
        }
    }
    // Directory order is unspecified, so sorting by path gives the same entry order, and the same
    // first error, on each run.
    std::sort(files.begin(), files.end());
    if (files.empty())
        return fail(folder.string() + ": no manifest files");
    for (const auto& [file, isSkeleton] : files)
    {
        if (!loadFile(file, isSkeleton))
            return false;
    }
    return validate();
}

bool Manifest::loadFile(const fs::path& file, bool isSkeleton)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Subsystem messages start with the bare file name, skeleton messages with "skeletons/" before
    // it, so equal file names in the two folders stay distinct.
    const std::string where = (isSkeleton ? "skeletons/" : "") + file.filename().string();
    if (!isSkeleton)
        return parseSubsystem(text.str(), where);

    SkeletonEntry skeleton;
    SkeletonParser parser;
    if (!parser.parse(text.str(), where, skeleton))
        return fail(parser.error());
    // For "hero.json" the name must be "hero". validateSkeleton rebuilds the file's path from the
    // name for its messages, which works only if the two agree.
    if (skeleton.name != file.stem().string())
        return fail(where + ": \"name\" must match the file name");
    m_skeletons.push_back(std::move(skeleton));
    return true;
}

bool Manifest::parseSubsystem(const std::string& text, const std::string& where)
{
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded())
        return fail(where + ": not valid JSON");
    // The reader keeps references to `root` and m_error, and both outlive it here.
    FieldReader file(root, where, m_error);
    // Order matters: unknown keys and wrong list types are ruled out before any entry is read. On
    // a failure the lists keep what was added up to that point, so a manifest that failed to load
    // holds only part of its data.
    const bool ok =
        file.allowOnly({"about", "images", "sounds", "particles", "strings", "fonts", "videos", "writtenByGame"}) &&
        isArrayOrAbsent(file, "images") && isArrayOrAbsent(file, "sounds") && isArrayOrAbsent(file, "particles") &&
        isArrayOrAbsent(file, "fonts") && isArrayOrAbsent(file, "videos") &&
        (!file.has("images") || readImages(file.at("images"), where, m_error, m_images)) &&
        (!file.has("sounds") || readSounds(file.at("sounds"), where, m_error, m_sounds)) &&
        (!file.has("particles") || readParticles(file.at("particles"), where, m_error, m_particles)) &&
        (!file.has("fonts") || readFonts(file.at("fonts"), where, m_error, m_fonts)) &&
        (!file.has("videos") || readVideos(file.at("videos"), where, m_error, m_videos)) &&
        readTextList(file, "strings", m_strings) && readTextList(file, "writtenByGame", m_writtenByGame);
    return ok;
}

// Lists the names that validate checks for clashes. A skeleton counts as three files: "hero" gives
// "hero.json", "hero.atlas" and "hero.png". The string table appears only if there is at least one
// string key.
std::vector<std::string> Manifest::outputFiles() const
{
    std::vector<std::string> files;
    for (const ImageEntry& image : m_images)
        files.push_back(image.name);
    for (const SkeletonEntry& skeleton : m_skeletons)
    {
        files.push_back(skeleton.name + ".json");
        files.push_back(skeleton.name + ".atlas");
        files.push_back(skeleton.name + ".png");
    }
    for (const SoundEntry& sound : m_sounds)
        files.push_back(sound.name);
    for (const ParticleEntry& particle : m_particles)
        files.push_back(particle.name);
    if (!m_strings.empty())
        files.push_back(kStringTable);
    for (const FontEntry& font : m_fonts)
        files.push_back(font.name);
    for (const VideoEntry& video : m_videos)
        files.push_back(video.name);
    return files;
}

// Works on the merged lists, so a particle may use an image from another file, and clashes between
// files are found as well.
bool Manifest::validate()
{
    std::set<std::string> seen;
    for (const std::string& file : outputFiles())
    {
        // All output goes into one flat folder, so a name with a separator, or one that means a
        // folder, cannot be used.
        if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos || file == "." || file == "..")
            return fail("\"" + file + "\": file names must not contain folders");
        // The set spans all kinds of output, so an image called "hero.png" also clashes with the
        // page of a skeleton called "hero".
        if (!seen.insert(file).second)
            return fail("\"" + file + "\" is listed twice");
    }
    std::set<std::string> keys;
    for (const std::string& key : m_strings)
    {
        if (!keys.insert(key).second)
            return fail("string key \"" + key + "\" is listed twice");
    }
    // Holds image entries only, so the page picture of a skeleton does not count as a particle
    // texture.
    std::set<std::string> images;
    for (const ImageEntry& image : m_images)
        images.insert(image.name);
    for (const ParticleEntry& particle : m_particles)
    {
        if (images.count(particle.texture) == 0)
            return fail(particle.name + ": texture \"" + particle.texture + "\" is not an image of the manifest");
        for (const auto& value : particle.values)
        {
            if (!ParticleWriter::knowsKey(value.first))
                return fail(particle.name + ": unknown emitter key \"" + value.first + "\"");
        }
    }
    // `seen` still holds the generated names, so this catches a file that both the game and the
    // generator would write.
    for (const std::string& name : m_writtenByGame)
    {
        if (seen.count(name) != 0)
            return fail("\"" + name + "\" is written by the game and must not be generated");
    }
    // Stops at the first bad skeleton, and passes when there are none.
    return std::all_of(m_skeletons.begin(), m_skeletons.end(),
                       [this](const SkeletonEntry& skeleton) { return validateSkeleton(skeleton); });
}

bool Manifest::validateSkeleton(const SkeletonEntry& skeleton)
{
    const std::string where = "skeletons/" + skeleton.name + ".json: ";
    std::set<std::string> bones;
    for (const BoneEntry& bone : skeleton.bones)
    {
        // `bones` is empty only for the first bone, so the two sides differ when the first bone
        // has a parent or a later one lacks it. This leaves exactly one root.
        if (bone.parent.empty() != bones.empty())
            return fail(where + "the first bone, and only it, has no parent");
        // A bone enters the set only after this test, so it cannot be its own parent, and loops
        // between bones are impossible.
        if (!bone.parent.empty() && bones.count(bone.parent) == 0)
            return fail(where + "bone \"" + bone.name + "\" comes before its parent \"" + bone.parent + "\"");
        if (!bones.insert(bone.name).second)
            return fail(where + "bone \"" + bone.name + "\" is listed twice");
    }
    std::set<std::string> slots;
    for (const SlotEntry& slot : skeleton.slots)
    {
        // The bone set is complete by now, so slots may name bones in any order.
        if (bones.count(slot.bone) == 0)
            return fail(where + "slot \"" + slot.name + "\" names a missing bone \"" + slot.bone + "\"");
        if (!slots.insert(slot.name).second)
            return fail(where + "slot \"" + slot.name + "\" is listed twice");
    }
    std::set<std::string> motions;
    for (const MotionEntry& motion : skeleton.motions)
    {
        motions.insert(motion.name);
        // Motions are checked even when no animation uses them.
        for (const BoneMotion& move : motion.bones)
        {
            if (bones.count(move.bone) == 0)
                return fail(where + "motion \"" + motion.name + "\" moves a missing bone \"" + move.bone + "\"");
        }
    }
    std::set<std::string> animations;
    for (const AnimationEntry& animation : skeleton.animations)
    {
        if (!animations.insert(animation.name).second)
            return fail(where + "animation \"" + animation.name + "\" is listed twice");
        // Several animations may share one motion; only their own names have to differ.
        if (motions.count(animation.motion) == 0)
            return fail(where + "animation \"" + animation.name + "\" uses a missing motion \"" + animation.motion +
                        "\"");
        // An animation that lists no shown slots passes.
        for (const std::string& slot : animation.shownSlots)
        {
            if (slots.count(slot) == 0)
                return fail(where + "animation \"" + animation.name + "\" shows a missing slot \"" + slot + "\"");
        }
    }
    return true;
}

} // namespace assetgen
