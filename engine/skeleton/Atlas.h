#pragma once

#include "base/Ref.h"
#include "skeleton/AtlasPage.h"
#include "skeleton/AtlasRegion.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A text texture atlas (3.x keys and the 4.x bounds/offsets form): pages and the regions on them.
/// Reads no images itself; a page loader attaches each page's texture.
class Atlas : public Ref
{
public:
    /// Called once per page after parsing, before u/v are computed. It may set the page's texture, and its size
    /// when the atlas gives none.
    using PageLoader = std::function<void(AtlasPage& page)>;

    /// Autoreleased; nullptr and one log line when the file cannot be read or is malformed. Page images are
    /// taken relative to the file's folder.
    static Atlas* createFromFile(const std::string& path, const PageLoader& loader = {});
    /// The same from text already read; `directory` is joined to the page image names ("" for none).
    static Atlas* createFromText(const std::string& text, const std::string& directory, const PageLoader& loader = {});

    /// The first region of that exact name, or nullptr.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasRegion>& getRegions() const { return m_regions; }
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return m_pages; }

protected:
    Atlas() = default;

private:
    static Atlas* parse(const std::string& text, const std::string& directory, const PageLoader& loader,
                        const std::string& source);
    bool finishPages(const PageLoader& loader, std::string& error);

    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<AtlasRegion> m_regions; // region pages point into m_pages
    std::unordered_map<std::string, std::size_t> m_regionIndex;
};

} // namespace engine
