#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

// What each engine folder's headers may include besides itself: each pair of folders one way only.
const std::map<std::string, Folders> kHeaderMayInclude = {
    {"base", {}},
    {"scene", {"base"}},
    {"actions", {"base", "scene"}},
    {"input", {"base", "scene"}},
    {"render", {"base", "scene", "actions", "input"}},
    // The video widget is a node showing a texture.
    {"platform", {"base", "scene", "render"}},
    {"skeleton", {"base", "platform", "scene", "actions", "render"}},
};

// Sources may include what their headers may. Scene's also reach the action manager and the dispatcher,
// which the director owns and through which a node runs its actions and listeners; render's reach the
// file resolver.
const std::map<std::string, Folders> kSourceAlsoIncludes = {
    {"scene", {"actions", "input"}},
    {"render", {"platform"}},
};

struct Include
{
    std::string file;
    std::string target;
};

// The folder of `#include "folder/..."`, or empty for any other line.
std::string includedFolder(const std::string& line)
{
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0)
        return {};
    const std::size_t open = line.find('"', hash);
    if (open == std::string::npos)
        return {};
    const std::size_t close = line.find('"', open + 1);
    const std::size_t slash = line.find('/', open);
    if (close == std::string::npos || slash > close)
        return {};
    return line.substr(open + 1, slash - open - 1);
}

std::vector<Include> engineIncludes(const fs::path& folder)
{
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
        {
            if (const std::string target = includedFolder(line); !target.empty())
                found.push_back({entry.path().string(), target});
        }
    }
    return found;
}

} // namespace

TEST(EngineLayers, EachFolderIncludesOnlyTheFoldersBelowIt)
{
    const fs::path engine = fs::path(TOVILI_SOURCE_DIR) / "engine";
    std::vector<std::string> wrong;
    for (const auto& [folder, allowed] : kHeaderMayInclude)
    {
        ASSERT_TRUE(fs::is_directory(engine / folder)) << folder;
        for (const Include& include : engineIncludes(engine / folder))
        {
            if (include.target == folder || allowed.count(include.target) != 0)
                continue;
            const bool header = fs::path(include.file).extension() == ".h";
            const auto extra = kSourceAlsoIncludes.find(folder);
            if (!header && extra != kSourceAlsoIncludes.end() && extra->second.count(include.target) != 0)
                continue;
            wrong.push_back(include.file + " includes " + include.target + "/");
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(EngineLayers, TheTableNamesEveryEngineFolderAndNoCycle)
{
    const fs::path engine = fs::path(TOVILI_SOURCE_DIR) / "engine";
    for (const fs::directory_entry& entry : fs::directory_iterator(engine))
    {
        if (entry.is_directory())
        {
            EXPECT_EQ(kHeaderMayInclude.count(entry.path().filename().string()), 1u) << entry.path();
        }
    }
    for (const auto& [folder, allowed] : kHeaderMayInclude)
    {
        for (const std::string& below : allowed)
            EXPECT_EQ(kHeaderMayInclude.at(below).count(folder), 0u) << folder << " and " << below;
    }
}
