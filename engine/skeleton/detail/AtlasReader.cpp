#include "skeleton/detail/AtlasReader.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace engine::detail {

namespace {

// Larger values cannot be pixel positions and would overflow the u/v sums.
constexpr int kMaxPixels = 1 << 24;

// Strips '\r' as well, so text with CRLF line ends parses like text with LF. A line of spaces
// gives an empty view.
std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

/// Exactly N comma-separated integers.
template <std::size_t N> bool parseInts(std::string_view value, std::array<int, N>& out)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::size_t comma = value.find(',');
        if ((comma == std::string_view::npos) != (i + 1 == N))
            return false;
        const std::string_view item = trim(value.substr(0, comma));
        const auto result = std::from_chars(item.data(), item.data() + item.size(), out[i]);
        if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size())
            return false;
        if (std::abs(out[i]) > kMaxPixels)
            return false;
        if (comma != std::string_view::npos)
            value = value.substr(comma + 1);
    }
    return true;
}

bool parseBool(std::string_view value, bool& out)
{
    if (value == "true")
        out = true;
    else if (value == "false")
        out = false;
    else
        return false;
    return true;
}

bool parseFilter(std::string_view name, AtlasFilter& out)
{
    static constexpr std::array<std::pair<std::string_view, AtlasFilter>, 7> kFilters = {{
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    }};
    for (const auto& [text, filter] : kFilters)
    {
        if (text == name)
        {
            out = filter;
            return true;
        }
    }
    return false;
}

} // namespace

bool AtlasReader::read(std::string_view text, std::vector<std::unique_ptr<AtlasPage>>& pages,
                       std::vector<AtlasRegion>& regions, std::string& error)
{
    // A UTF-8 byte order mark would otherwise become part of the first page's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    AtlasPage* page = nullptr;
    bool inRegion = false;
    m_line = 0;
    while (!text.empty() || m_line == 0)
    {
        ++m_line;
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
        {
            if (inRegion && !finishRegion(regions.back()))
                break;
            page = nullptr;
            inRegion = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        // Tested before the colon, so the first line after a blank one is a page name even if it
        // contains a colon.
        if (page == nullptr)
        {
            pages.push_back(std::make_unique<AtlasPage>());
            page = pages.back().get();
            page->setName(std::string(line));
            page->setImagePath(m_directory.empty() ? std::string(line) : m_directory + "/" + std::string(line));
            continue;
        }
        if (colon == std::string_view::npos)
        {
            // Closes the previous region while regions.back() still refers to it and the two flags
            // still describe it.
            if (inRegion && !finishRegion(regions.back()))
                break;
            regions.push_back(AtlasRegion{});
            regions.back().name = std::string(line);
            // The raw pointer stays valid as pages grows, because the vector holds unique_ptrs and
            // the page objects do not move.
            regions.back().page = page;
            inRegion = true;
            m_hasBounds = false;
            m_hasOriginal = false;
            continue;
        }
        const std::string_view key = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        const bool ok = inRegion ? readRegionProperty(key, value, regions.back()) : readPageProperty(key, value, *page);
        if (!ok)
            break;
    }
    // Text may end without a blank line, so the last region is closed here. After an error this is
    // skipped, since fail() would overwrite the earlier message.
    if (m_error.empty() && inRegion)
        finishRegion(regions.back());
    if (m_error.empty() && pages.empty())
        fail("no pages");
    error = m_error;
    return m_error.empty();
}

// Unknown keys fall through to true and are ignored, so extra page properties do not stop the
// read.
bool AtlasReader::readPageProperty(std::string_view key, std::string_view value, AtlasPage& page)
{
    if (key == "size")
    {
        std::array<int, 2> size{};
        if (!parseInts(value, size) || size[0] <= 0 || size[1] <= 0)
            return fail("bad page size");
        page.setSize(size[0], size[1]);
    }
    else if (key == "filter")
    {
        const std::size_t comma = value.find(',');
        AtlasFilter minFilter = AtlasFilter::Nearest;
        AtlasFilter magFilter = AtlasFilter::Nearest;
        if (comma == std::string_view::npos || !parseFilter(trim(value.substr(0, comma)), minFilter) ||
            !parseFilter(trim(value.substr(comma + 1)), magFilter))
            return fail("bad filter");
        page.setFilters(minFilter, magFilter);
    }
    else if (key == "repeat")
    {
        if (value != "none" && value != "x" && value != "y" && value != "xy")
            return fail("bad repeat");
        // "none" contains neither letter and "xy" both, so two searches cover the four accepted
        // values.
        page.setRepeat(value.find('x') != std::string_view::npos, value.find('y') != std::string_view::npos);
    }
    else if (key == "pma")
    {
        bool premultiplied = false;
        if (!parseBool(value, premultiplied))
            return fail("bad pma");
        page.setPremultipliedAlpha(premultiplied);
    }
    return true;
}

// Where keys overlap, such as size and bounds, the later line wins. Positions and offsets may be
// negative, sizes may be zero, and unknown keys are ignored.
bool AtlasReader::readRegionProperty(std::string_view key, std::string_view value, AtlasRegion& region)
{
    std::array<int, 2> pair{};
    std::array<int, 4> quad{};
    if (key == "rotate")
    {
        // 4.x writes degrees; only the quarter turn the packer uses is supported.
        if (value == "90")
            region.rotate = true;
        else if (value == "0")
            region.rotate = false;
        else if (!parseBool(value, region.rotate))
            return fail("bad rotate");
    }
    else if (key == "xy")
    {
        if (!parseInts(value, pair))
            return fail("bad xy");
        region.x = pair[0];
        region.y = pair[1];
    }
    else if (key == "size")
    {
        if (!parseInts(value, pair) || pair[0] < 0 || pair[1] < 0)
            return fail("bad size");
        region.width = pair[0];
        region.height = pair[1];
        m_hasBounds = true;
    }
    else if (key == "bounds")
    {
        if (!parseInts(value, quad) || quad[2] < 0 || quad[3] < 0)
            return fail("bad bounds");
        region.x = quad[0];
        region.y = quad[1];
        region.width = quad[2];
        region.height = quad[3];
        m_hasBounds = true;
    }
    else if (key == "orig")
    {
        if (!parseInts(value, pair) || pair[0] < 0 || pair[1] < 0)
            return fail("bad orig");
        region.originalWidth = pair[0];
        region.originalHeight = pair[1];
        m_hasOriginal = true;
    }
    else if (key == "offset")
    {
        if (!parseInts(value, pair))
            return fail("bad offset");
        region.offsetX = pair[0];
        region.offsetY = pair[1];
    }
    else if (key == "offsets")
    {
        // The order is offset x, offset y, original width, original height, so only the last two
        // are refused when negative.
        if (!parseInts(value, quad) || quad[2] < 0 || quad[3] < 0)
            return fail("bad offsets");
        region.offsetX = quad[0];
        region.offsetY = quad[1];
        region.originalWidth = quad[2];
        region.originalHeight = quad[3];
        m_hasOriginal = true;
    }
    else if (key == "index")
    {
        std::array<int, 1> index{};
        if (!parseInts(value, index))
            return fail("bad index");
        region.index = index[0];
    }
    return true;
}

// Without an original size the region's own size is used: a 30 by 20 region gets an original of 30
// by 20.
bool AtlasReader::finishRegion(AtlasRegion& region)
{
    if (!m_hasBounds)
        return fail("region '" + region.name + "' has no size");
    if (!m_hasOriginal)
    {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
    return true;
}

bool AtlasReader::fail(const std::string& message)
{
    m_error = "line " + std::to_string(m_line) + ": " + message;
    return false;
}

} // namespace engine::detail
