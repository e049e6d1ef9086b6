#pragma once

namespace game {

/// One rhyme video of the catalogue.
struct RhymeVideo
{
    int number = 0;            // 1..5, the value of RhymesCount while it is current
    const char* fileName = ""; // its file in the writable folder, and the key of its downloaded flag
    float duration = 0.0f;     // seconds after the start of playback at which replay is offered
};

} // namespace game
