/*
 * Expands a numbered name pattern into the full list of names. The pattern is cut at its holes,
 * one counter per hole starts at the low end of its range, and the counters step like an odometer
 * until the first one runs over.
 */
#include "NamePattern.h"

namespace assetgen {

namespace {

constexpr char kHole[] = "%d";

std::vector<std::string> splitAtHoles(const std::string& pattern)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = pattern.find(kHole); at != std::string::npos; at = pattern.find(kHole, start))
    {
        // Two holes give three pieces: "a_%d_%d.png" becomes "a_", "_" and ".png". Pieces may be
        // empty, so the count is one more than the number of holes.
        pieces.push_back(pattern.substr(start, at - start));
        start = at + 2;
    }
    pieces.push_back(pattern.substr(start));
    return pieces;
}

} // namespace

NamePattern::NamePattern(std::string pattern, std::vector<std::pair<int, int>> ranges)
    : m_pattern(std::move(pattern)), m_ranges(std::move(ranges))
{
}

int NamePattern::holeCount() const
{
    return static_cast<int>(splitAtHoles(m_pattern).size()) - 1;
}

bool NamePattern::isValid() const
{
    // A pattern without holes is invalid too. expand() relies on this: with no counters its loop
    // would never reach the return.
    if (holeCount() != static_cast<int>(m_ranges.size()) || m_ranges.empty())
        return false;
    for (const auto& [first, last] : m_ranges)
    {
        if (first > last)
            return false;
    }
    return true;
}

std::vector<std::string> NamePattern::expand() const
{
    if (!isValid())
        return {};
    const std::vector<std::string> pieces = splitAtHoles(m_pattern);
    std::vector<int> counter;
    for (const auto& range : m_ranges)
        counter.push_back(range.first);

    std::vector<std::string> names;
    for (;;)
    {
        std::string name = pieces[0];
        for (std::size_t i = 0; i < counter.size(); ++i)
            name += std::to_string(counter[i]) + pieces[i + 1];
        names.push_back(std::move(name));

        // Odometer step: the last hole turns fastest.
        std::size_t hole = counter.size();
        while (hole > 0)
        {
            --hole;
            // Comparing before adding keeps a counter from passing its upper bound. With ranges
            // [1,2] and [1,3] the pairs run 1,1 1,2 1,3 2,1 2,2 2,3.
            if (counter[hole] < m_ranges[hole].second)
            {
                ++counter[hole];
                break;
            }
            // This hole starts over and the step carries to the hole on its left; a carry out of
            // the first hole means all combinations are done.
            counter[hole] = m_ranges[hole].first;
            if (hole == 0)
                return names;
        }
    }
}

} // namespace assetgen
