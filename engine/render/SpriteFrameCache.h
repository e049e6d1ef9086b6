#pragma once

#include "base/RefPtr.h"
#include "base/Value.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrame;

/// Sprite frames by name, from sprite-sheet property lists (the "frames" / "metadata" layout, formats 0 to
/// 3) or added one by one. Holds one reference to each frame.
class SpriteFrameCache
{
public:
    static SpriteFrameCache& getInstance();
    /// Drops every frame (tests, relaunch).
    static void reset();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// The sheet's texture is the metadata's "textureFileName" beside the list, else the list's name with
    /// ".png". A missing or malformed list logs one line and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// The frames of an already read sheet; `textureFile` is a full path or a name the resolver finds.
    void addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& textureFile);
    /// Retains the frame; replaces one of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// nullptr when absent.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_set<std::string> m_loadedFiles;
};

} // namespace engine
