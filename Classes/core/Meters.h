#pragma once

#include <string>

namespace game {

// The room bar's buttons, as its children. Each button from TAG_BUTTON_CARE on carries a needs meter.
inline constexpr int TAG_BUTTON_MINIGAME = 111;
inline constexpr int TAG_BUTTON_CARE = 112;
inline constexpr int TAG_BUTTON_DRESS = 113;
inline constexpr int TAG_BUTTON_KITCHEN = 114;
/// The toilet meter; the button opens the friends room.
inline constexpr int TAG_BUTTON_FRIENDS = 115;
inline constexpr int TAG_BUTTON_BATH = 116;
inline constexpr int TAG_BUTTON_BED = 117;

/// The buttons that carry a meter, first to last.
inline constexpr int kFirstMeterTag = TAG_BUTTON_CARE;
inline constexpr int kLastMeterTag = TAG_BUTTON_BED;

// Children of a button.
/// The meter: a bar progress timer, 0..100.
inline constexpr int TAG_METER = 1;
inline constexpr int TAG_METER_BACK = 2;

/// The stored value of a button's meter, "View<tag>" (0..100).
std::string meterKey(int buttonTag);
/// The meter's value when the room bar last showed it, "LastPercentage<tag>".
std::string lastMeterKey(int buttonTag);

} // namespace game
