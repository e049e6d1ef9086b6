/*
 * Builds storage keys from button tags: 112 gives "View112" and "LastPercentage112".
 */
#include "core/Meters.h"

namespace game {

std::string meterKey(int buttonTag)
{
    return "View" + std::to_string(buttonTag);
}

std::string lastMeterKey(int buttonTag)
{
    return "LastPercentage" + std::to_string(buttonTag);
}

} // namespace game
