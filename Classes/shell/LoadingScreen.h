#pragma once

#include "core/Screen.h"

namespace engine {
class ProgressTimer;
}

namespace game {

/// The short scene between the title scene and the home room: a cat fills up from the bottom over 2.5 s
/// under the localised "Loading..." caption, and at 3.0 s the home room replaces it. Touches and keys do
/// nothing here; its input switches work on its own listeners, never on the event dispatcher.
class LoadingScreen : public game::Screen<LoadingScreen>
{
public:
    bool init() override;
    /// The hand-over to the home room, 3.0 s after entry.
    void Start_Vocal(float) override;

    /// The bar: tag 1, 0 % at entry, 100 % from 2.5 s on.
    engine::ProgressTimer* getProgressBar() const { return m_progressBar; }

private:
    void addProgressBar();
    void addCaption();

    engine::ProgressTimer* m_progressBar = nullptr; // a child
};

} // namespace game
