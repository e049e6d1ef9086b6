/*
 * Builds a setting's key from a catalogue position and hands it to the stored counters. Positions
 * are range-checked here, while a ready-made key is passed on as it is.
 */
#include "rooms/FoodInventory.h"

#include "rooms/FoodCatalogue.h"
#include "toolkit/StoredCounters.h"

namespace game {

int FoodInventory::count(int category, int item)
{
    return FoodCatalogue::isValid(category, item) ? count(FoodCatalogue::storedKey(category, item)) : 0;
}

int FoodInventory::count(const std::string& key)
{
    return GetValueForKey(key);
}

void FoodInventory::add(int category, int item)
{
    if (FoodCatalogue::isValid(category, item))
        IncrementItem(FoodCatalogue::storedKey(category, item));
}

void FoodInventory::take(const std::string& key)
{
    DecrementItem(key);
}

} // namespace game
