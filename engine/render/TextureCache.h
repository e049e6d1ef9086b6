#pragma once

#include "base/RefPtr.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

/// Textures by full path (or by the key they were added under). The cache holds one reference to each;
/// removing textures only drops that reference, so a texture still in use by a sprite stays valid.
class TextureCache
{
public:
    static TextureCache& getInstance();
    /// Drops every cached reference and starts empty (tests, relaunch).
    static void reset();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The cached texture of the file, loading it on first use. nullptr and one log line when the file is
    /// missing or not an image.
    Texture2D* addImage(const std::string& path);
    /// Like addImage, without the log line, for callers that report the failure themselves.
    Texture2D* addImageQuietly(const std::string& path);
    /// A texture of the image under `key`; an existing texture of that key is returned as it is.
    Texture2D* addImage(const Image* image, const std::string& key);
    /// By full path, or by the name a file was added under; nullptr when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeAllTextures();
    /// Drops the textures nothing else retains.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    Texture2D* load(const std::string& path, bool report);
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace engine
