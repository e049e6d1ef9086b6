/*
 * Turns sprite-sheet property lists into named sprite frames and keeps them for lookup. Both
 * addSpriteFramesWithFile overloads find and read the list and differ in where the texture's name
 * comes from; they hand over to addSpriteFramesWithDictionary, which loads the texture through
 * TextureCache, builds frames with frameFrom and stores them through addSpriteFrame. The helpers
 * in the unnamed namespace parse the brace-and-comma strings of the lists. One instance, created
 * on first use, holds the frames and the names of the lists.
 */
#include "render/SpriteFrameCache.h"

#include "base/Log.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "render/detail/ResourceFiles.h"

#include <cstdlib>

namespace engine {

namespace {

// Returns the pointer by reference, so getInstance() and reset() change the same variable.
SpriteFrameCache*& instanceSlot()
{
    static SpriteFrameCache* instance = nullptr;
    return instance;
}

// Numbers out of "{1,2}" or "{{1,2},{3,4}}".
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> numbers;
    std::string token;
    for (char c : text)
    {
        // Braces, commas and spaces all just end a token, so nesting is ignored: "{{1,2},{3,4}}"
        // gives 1, 2, 3, 4. The empty tokens between neighbouring separators such as "},{" are
        // skipped.
        if (c == '{' || c == '}' || c == ',' || c == ' ')
        {
            if (!token.empty())
                numbers.push_back(std::strtof(token.c_str(), nullptr));
            token.clear();
        }
        else
        {
            token += c;
        }
    }
    // Text that does not end in a separator, such as "5,6", still has its last number pending
    // here.
    if (!token.empty())
        numbers.push_back(std::strtof(token.c_str(), nullptr));
    return numbers;
}

Vec2 vec2From(const Value& value)
{
    const std::vector<float> n = numbersIn(value.asString());
    // Fewer than two numbers give zero as a whole, not a half-filled vector; further numbers are
    // ignored.
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFrom(const Value& value)
{
    const Vec2 v = vec2From(value);
    return Size(v.x, v.y);
}

Rect rectFrom(const Value& value)
{
    const std::vector<float> n = numbersIn(value.asString());
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

// Returns a reference into `map`, or to the shared Value::Null when the key is absent, so the map
// must outlive the result.
const Value& field(const ValueMap& map, const std::string& key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : Value::Null;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "ui/sheet.plist" gives "ui/", and
    // "sheet.plist" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One frame entry of the given format; nullptr for a format this reader does not know.
SpriteFrame* frameFrom(const ValueMap& entry, int format, Texture2D* texture)
{
    switch (format)
    {
    case 0:
    {
        const Rect rect(field(entry, "x").asFloat(), field(entry, "y").asFloat(), field(entry, "width").asFloat(),
                        field(entry, "height").asFloat());
        const Vec2 offset(field(entry, "offsetX").asFloat(), field(entry, "offsetY").asFloat());
        const Size original(static_cast<float>(field(entry, "originalWidth").asInt()),
                            static_cast<float>(field(entry, "originalHeight").asInt()));
        return SpriteFrame::createWithTexture(texture, rect, false, offset, original);
    }
    case 1:
    case 2:
    {
        const Rect rect = rectFrom(field(entry, "frame"));
        // Only format 2 reads "rotated" here; a format 1 entry is built unrotated even if it has
        // that key.
        const bool rotated = format == 2 && field(entry, "rotated").asBool();
        return SpriteFrame::createWithTexture(texture, rect, rotated, vec2From(field(entry, "offset")),
                                              sizeFrom(field(entry, "sourceSize")));
    }
    case 3:
    {
        const Size size = sizeFrom(field(entry, "spriteSize"));
        const Rect textureRect = rectFrom(field(entry, "textureRect"));
        // Only the origin of "textureRect" is used; the size comes from "spriteSize". With
        // "{{2,4},{30,50}}" and "{30,50}" the rectangle starts at (2, 4) and measures 30 × 50.
        const Rect rect(textureRect.origin, size);
        return SpriteFrame::createWithTexture(texture, rect, field(entry, "textureRotated").asBool(),
                                              vec2From(field(entry, "spriteOffset")),
                                              sizeFrom(field(entry, "spriteSourceSize")));
    }
    default:
        return nullptr;
    }
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    SpriteFrameCache*& slot = instanceSlot();
    if (slot == nullptr)
        slot = new SpriteFrameCache();
    return *slot;
}

void SpriteFrameCache::reset()
{
    SpriteFrameCache*& slot = instanceSlot();
    // The slot is cleared after the delete, so a getInstance() call made while the frames are
    // released still reaches this object, whose maps are empty by then. References obtained
    // earlier dangle afterwards; the next getInstance() builds a new cache.
    delete slot;
    slot = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    const std::string fullPath = detail::findFile(plist);
    if (fullPath.empty())
    {
        log::warn("render", "SpriteFrameCache: cannot find \"" + plist + "\"");
        return;
    }
    const ValueMap dictionary = detail::readValueMap(fullPath);
    const ValueMap& metadata = field(dictionary, "metadata").asValueMap();
    std::string textureFile = field(metadata, "textureFileName").asString();
    if (textureFile.empty())
    {
        // Without a name in the metadata the list's own path is reused: "ui/sheet.plist" leads to
        // "ui/sheet.png".
        const std::size_t dot = fullPath.find_last_of('.');
        textureFile = (dot == std::string::npos ? fullPath : fullPath.substr(0, dot)) + ".png";
    }
    else if (!detail::findFile(folderOf(fullPath) + textureFile).empty())
    {
        // The file beside the list wins. If there is none, the name stays as written and
        // TextureCache resolves it.
        textureFile = folderOf(fullPath) + textureFile;
    }
    addSpriteFramesWithDictionary(dictionary, textureFile);
    m_loadedFiles.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    const std::string fullPath = detail::findFile(plist);
    if (fullPath.empty())
    {
        log::warn("render", "SpriteFrameCache: cannot find \"" + plist + "\"");
        return;
    }
    addSpriteFramesWithDictionary(detail::readValueMap(fullPath), textureFile);
    m_loadedFiles.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& textureFile)
{
    const ValueMap& frames = field(dictionary, "frames").asValueMap();
    if (frames.empty())
    {
        log::warn("render", "SpriteFrameCache: no frames in the sheet of \"" + textureFile + "\"");
        return;
    }
    // The format is checked before the texture is loaded, so an unsupported sheet costs no image
    // read. The range must match the cases of frameFrom.
    const int format = field(field(dictionary, "metadata").asValueMap(), "format").asInt();
    if (format < 0 || format > 3)
    {
        log::warn("render", "SpriteFrameCache: unsupported sheet format " + std::to_string(format));
        return;
    }
    // The quiet variant is used because the failure is reported below, with the sheet as context.
    Texture2D* texture = TextureCache::getInstance().addImageQuietly(textureFile);
    if (texture == nullptr)
    {
        log::warn("render", "SpriteFrameCache: cannot load the sheet's texture \"" + textureFile + "\"");
        return;
    }
    for (const auto& [name, entry] : frames)
    {
        if (SpriteFrame* frame = frameFrom(entry.asValueMap(), format, texture))
            addSpriteFrame(frame, name);
        // Aliases are extra keys for the same SpriteFrame object, not copies: "a" with the alias
        // "b" gives two map entries that share one frame. An alias that matches an existing name
        // replaces that entry.
        for (const Value& alias : field(entry.asValueMap(), "aliases").asValueVector())
            if (SpriteFrame* frame = getSpriteFrameByName(name))
                addSpriteFrame(frame, alias.asString());
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr)
        return;
    m_frames[name].reset(frame);
}

// The pointer is borrowed. A caller that needs the frame after it is removed or replaced here must
// retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it != m_frames.end() ? it->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = m_frames.find(name);
    if (it != m_frames.end())
        m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Released after the cache is empty, so a frame's end finds no half-cleared map.
    const std::unordered_map<std::string, RefPtr<SpriteFrame>> frames = std::move(m_frames);
    // A moved-from map is valid but its content is unspecified; clear() makes it certainly empty.
    // The local `frames` releases its references only when the function returns, after both
    // members are cleared.
    m_frames.clear();
    m_loadedFiles.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // Compares the name exactly as it was passed to addSpriteFramesWithFile, not the resolved
    // path, so another spelling of the same file does not match.
    return m_loadedFiles.count(plist) != 0;
}

} // namespace engine
