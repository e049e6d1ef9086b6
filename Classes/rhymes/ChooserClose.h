#pragma once

namespace game {

/// How both rhyme choosers leave: the click, the bedroom's sleep loop started again when the bedroom is
/// dark (isLightOn), the pop. The chooser keeps the loop's id and stops it when it exits, so the loop
/// never outlives the chooser that started it.
class ChooserClose
{
public:
    ChooserClose() = delete;

    /// The id of the sleep loop it started, 0 when the bedroom is lit.
    static unsigned close();
    /// Stops the loop when one was started, and forgets its id.
    static void stopLoop(unsigned& loopId);
};

} // namespace game
