#pragma once

#include <string>

namespace game {

/// The food the pet can own: seven categories of eight items, numbered from 1, with the title of each
/// category and the picture files of its pantry page, its stall button and its items. Shared by the stall,
/// the pantry and the kitchen. Numbers outside the ranges give empty names.
class FoodCatalogue
{
public:
    static constexpr int kCategories = 7;
    static constexpr int kItemsPerCategory = 8;

    FoodCatalogue() = delete;

    static bool isValid(int category, int item);
    /// The key of the item's stored count, "Food_%d_Item_%d".
    static std::string storedKey(int category, int item);
    /// The dictionary key of the category's title ("Juices" ... "Special").
    static std::string titleKey(int category);
    static std::string pageBackground(int category);
    static std::string stallButton(int category);
    /// The picture on the pantry page and on the kitchen's plate.
    static std::string itemPicture(int category, int item);
    /// The small copy that flies into the basket, and the food while it is dragged.
    static std::string flyingPicture(int category, int item);
    /// Categories whose item picture sits lower on its plate.
    static bool sitsLowOnPlate(int category);
};

} // namespace game
