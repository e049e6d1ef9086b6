#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

/// A name with "%d" holes and one inclusive number range per hole, e.g. "KItchen_view_%d_%d.png" with
/// [1,7] and [1,8]. The first hole varies slowest.
class NamePattern
{
public:
    NamePattern(std::string pattern, std::vector<std::pair<int, int>> ranges);

    /// Empty when the holes and ranges do not match or a range runs backwards; see isValid().
    std::vector<std::string> expand() const;
    bool isValid() const;
    int holeCount() const;

private:
    std::string m_pattern;
    std::vector<std::pair<int, int>> m_ranges;
};

} // namespace assetgen
