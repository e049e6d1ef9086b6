/*
 * Turns category and item numbers, counted from 1, into setting keys, title keys and picture
 * names. The name lookups pass a range test first, then fill a printf pattern or read the title
 * table. Results depend on the numbers alone, with no state between calls.
 */
#include "rooms/FoodCatalogue.h"

#include <array>
#include <cstdio>

namespace game {

namespace {
constexpr std::array<const char*, FoodCatalogue::kCategories> kTitleKeys = {
    "Juices", "Fruits", "Vegetables", "Breakfast", "Fast Foods", "Fat Foods", "Special",
};

bool isCategory(int category)
{
    return category >= 1 && category <= FoodCatalogue::kCategories;
}

std::string formatted(const char* format, int first, int second)
{
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// The text is cut at 63 characters; the patterns used here stay well below that with their
// one-digit numbers.
std::string formatted(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}
} // namespace

bool FoodCatalogue::isValid(int category, int item)
{
    return isCategory(category) && item >= 1 && item <= kItemsPerCategory;
}

std::string FoodCatalogue::storedKey(int category, int item)
{
    return isValid(category, item) ? formatted("Food_%d_Item_%d", category, item) : std::string();
}

std::string FoodCatalogue::titleKey(int category)
{
    // Category 7 reads index 6, "Special"; the range test must come first because the array access
    // is unchecked.
    return isCategory(category) ? kTitleKeys[static_cast<std::size_t>(category - 1)] : "";
}

std::string FoodCatalogue::pageBackground(int category)
{
    return isCategory(category) ? formatted("H_Taking_kitchen_Food_BG_%d.png", category) : std::string();
}

std::string FoodCatalogue::stallButton(int category)
{
    return isCategory(category) ? formatted("H_Fruit_stall_main_fast_%d.png", category) : std::string();
}

std::string FoodCatalogue::itemPicture(int category, int item)
{
    return isValid(category, item) ? formatted("KItchen_view_%d_%d.png", category, item) : std::string();
}

std::string FoodCatalogue::flyingPicture(int category, int item)
{
    return isValid(category, item) ? formatted("KItchen_view_%d_%dws.png", category, item) : std::string();
}

bool FoodCatalogue::sitsLowOnPlate(int category)
{
    // A number outside the catalogue matches none of the three and gives false.
    return category == 1 || category == 5 || category == 6;
}

} // namespace game
