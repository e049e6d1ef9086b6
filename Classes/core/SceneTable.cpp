/*
 * Finds a screen's factory by exact, case-sensitive name; the first matching row wins.
 */
#include "core/SceneTable.h"

namespace game {

SceneTable::Factory SceneTable::find(std::string_view className)
{
    for (const Row& row : rows())
    {
        if (row.name == className)
            return row.create;
    }
    return nullptr;
}

} // namespace game
