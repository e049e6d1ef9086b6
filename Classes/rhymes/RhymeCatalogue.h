#pragma once

#include "rhymes/RhymeVideo.h"

#include <array>
#include <string>

namespace game {

/// The five rhyme videos, in the order every rhyme scene steps through them, and what the game knows
/// of each: whether it is present (its stored flag) and where its local file lies. Every lookup checks
/// the number, so no caller reads past the table.
class RhymeCatalogue
{
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 5;

    RhymeCatalogue() = delete;

    static const std::array<RhymeVideo, kLast>& videos();
    /// nullptr for a number outside 1..5.
    static const RhymeVideo* find(int number);
    /// The video of exactly this file name (case and all), or nullptr.
    static const RhymeVideo* findByFileName(const std::string& fileName);
    /// Its stored flag is true (the host has delivered it); false for a number outside 1..5.
    static bool isPresent(int number);
    /// The writable folder followed by the file name; "" for a number outside 1..5.
    static std::string localFile(int number);
    /// Asks the host for the video; nothing for a number outside 1..5.
    static void requestDownload(int number);
};

} // namespace game
