/*
 * Loads image files into textures once and hands out the same texture on later requests. Both path
 * variants run through load, which resolves the name with keyFor, looks in m_textures and only
 * then reads and decodes the file. Textures made from an Image are stored under the caller's key
 * as given, so lookups by key try the literal text first and the resolved path second. The
 * returned pointers are borrowed from the cache.
 */
#include "render/TextureCache.h"

#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture2D.h"
#include "render/detail/ResourceFiles.h"

namespace engine {

namespace {
TextureCache*& instanceSlot()
{
    static TextureCache* instance = nullptr;
    return instance;
}
} // namespace

TextureCache& TextureCache::getInstance()
{
    TextureCache*& slot = instanceSlot();
    if (slot == nullptr)
        slot = new TextureCache();
    return *slot;
}

void TextureCache::reset()
{
    TextureCache*& slot = instanceSlot();
    // Deleting null does nothing, so this may run before the first getInstance(). References to
    // the old cache dangle afterwards.
    delete slot;
    slot = nullptr;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    return load(path, true);
}

Texture2D* TextureCache::addImageQuietly(const std::string& path)
{
    return load(path, false);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    // A hit returns before `image` is looked at, so new pixels under a used key have no effect
    // until that key is removed.
    if (Texture2D* cached = getTextureForKey(key))
        return cached;
    auto* texture = Texture2D::create();
    if (!texture->initWithImage(image))
        return nullptr;
    m_textures[key].reset(texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = m_textures.find(key);
    // The second try turns a short file name into the full path that load() used as the key.
    if (it == m_textures.end())
        it = m_textures.find(keyFor(key));
    return it != m_textures.end() ? it->second.get() : nullptr;
}

void TextureCache::removeAllTextures()
{
    // Released after the cache is empty, so a texture's end finds no half-cleared map.
    const std::unordered_map<std::string, RefPtr<Texture2D>> textures = std::move(m_textures);
    m_textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        // A count of 1 is the cache's own reference. erase() returns the next element, so the
        // iterator advances only in the other branch.
        if (it->second->getReferenceCount() == 1)
            it = m_textures.erase(it);
        else
        {
            ++it;
        }
    }
}

// Searches by pointer because the key is not known, and goes through the whole map rather than
// stopping at a match.
void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        if (it->second == texture)
            it = m_textures.erase(it);
        else
        {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        it = m_textures.find(keyFor(key));
    if (it != m_textures.end())
        m_textures.erase(it);
}

Texture2D* TextureCache::load(const std::string& path, bool report)
{
    if (path.empty())
    {
        if (report)
            log::warn("render", "TextureCache: empty image name");
        return nullptr;
    }
    const std::string fullPath = keyFor(path);
    if (fullPath.empty())
    {
        if (report)
            log::warn("render", "TextureCache: cannot find image \"" + path + "\"");
        return nullptr;
    }
    // Keyed by the resolved path, so different names that lead to one file share a texture and the
    // file is not read again.
    if (auto it = m_textures.find(fullPath); it != m_textures.end())
        return it->second.get();
    const Bytes bytes = detail::readFile(fullPath);
    auto* image = Image::create();
    auto* texture = Texture2D::create();
    // An empty result from readFile skips the decoder.
    bool loaded = !bytes.empty() && image->initWithImageData(bytes.data(), bytes.size());
    if (loaded)
    {
        // The decoded pixels move into the texture: a large background is never copied.
        const int width = image->getWidth();
        // The size is read before releasePixels() gives the buffer away, so it does not depend on
        // what state that leaves the image in.
        const int height = image->getHeight();
        loaded = texture->initWithRgba(image->releasePixels(), width, height);
    }
    if (!loaded)
    {
        if (report)
            log::warn("render", "TextureCache: cannot read image \"" + path + "\"");
        // Nothing has been stored at this point, so a later call for the same file tries again.
        return nullptr;
    }
    // The texture remembers the caller's name while the map uses the full path: "bg.png" found as
    // "res/bg.png" is stored under the latter but reports the former.
    texture->setFileName(path);
    m_textures[fullPath].reset(texture);
    return texture;
}

std::string TextureCache::keyFor(const std::string& name) const
{
    return detail::findFile(name);
}

} // namespace engine
