/*
 * Builds an atlas from text that is read from a file or handed in. Both factories end in parse,
 * where a reader fills the pages and regions, finishPages runs the loader and computes texture
 * coordinates, and the name index is built last. A failure on the way logs one line and returns
 * nullptr.
 */
#include "skeleton/Atlas.h"

#include "base/Log.h"
#include "skeleton/detail/AtlasReader.h"
#include "skeleton/detail/TextFile.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path)
{
    // "hero/a.atlas" gives "hero"; a path without a slash gives an empty folder.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

Atlas* Atlas::createFromFile(const std::string& path, const PageLoader& loader)
{
    std::string text;
    if (!detail::readTextFile(path, text))
    {
        log::error("skeleton", "atlas " + path + ": cannot read the file");
        return nullptr;
    }
    return parse(text, folderOf(path), loader, path);
}

Atlas* Atlas::createFromText(const std::string& text, const std::string& directory, const PageLoader& loader)
{
    return parse(text, directory, loader, "text");
}

Atlas* Atlas::parse(const std::string& text, const std::string& directory, const PageLoader& loader,
                    const std::string& source)
{
    Atlas* atlas = new Atlas();
    // Autoreleased before reading, so the failure return below needs no release of its own.
    atlas->autorelease();
    detail::AtlasReader reader(directory);
    std::string error;
    if (!reader.read(text, atlas->m_pages, atlas->m_regions, error) || !atlas->finishPages(loader, error))
    {
        log::error("skeleton", "atlas " + source + ": " + error);
        return nullptr;
    }
    // try_emplace keeps the index already stored, so of several regions with one name the first is
    // found.
    for (std::size_t i = 0; i < atlas->m_regions.size(); ++i)
        atlas->m_regionIndex.try_emplace(atlas->m_regions[i].name, i);
    return atlas;
}

bool Atlas::finishPages(const PageLoader& loader, std::string& error)
{
    for (const std::unique_ptr<AtlasPage>& page : m_pages)
    {
        if (loader)
            loader(*page);
        // Checked after the loader because it may supply the size; computeUVs divides by both
        // values.
        if (page->getWidth() <= 0 || page->getHeight() <= 0)
        {
            error = "page '" + page->getName() + "' has no size";
            return false;
        }
    }
    for (AtlasRegion& region : m_regions)
        region.computeUVs(region.page->getWidth(), region.page->getHeight());
    return true;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const
{
    const auto found = m_regionIndex.find(name);
    return found == m_regionIndex.end() ? nullptr : &m_regions[found->second];
}

} // namespace engine
