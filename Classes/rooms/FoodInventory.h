#pragma once

#include <string>

namespace game {

/// The stored food counts, one int setting per catalogue item under its "Food_%d_Item_%d" key; a key never
/// written counts 0. The pantry adds a unit per tapped item, the kitchen takes one per bite; each change is
/// flushed at once. Engine thread only.
class FoodInventory
{
public:
    FoodInventory() = delete;

    static int count(int category, int item);
    static int count(const std::string& key);
    /// One unit more; ignored outside the catalogue.
    static void add(int category, int item);
    /// One unit less of the item stored under the key.
    static void take(const std::string& key);
};

} // namespace game
