#pragma once

#include "DriverOptions.h"
#include "base/Geometry.h"

union SDL_Event;
struct SDL_Window;

namespace desktop {

class GameRunner;

/// `tovili` with a window: the game in a 768 × 1024 portrait window scaled to fit the screen, at 60 frames
/// a second. The mouse is the finger; Ctrl-click puts a second finger down that stays until Ctrl is let go.
/// Escape and Backspace are the back key, B and F send the game to the background and back, and holding T
/// is the child speaking to the listening host.
class WindowRunner
{
public:
    explicit WindowRunner(DriverOptions options);

    /// The exit status: done when the player quit or the game ended; failed when no window could be opened;
    /// bad input for an asset folder that does not exist.
    int run();

private:
    int play(SDL_Window* window, const std::string& dataDir);
    void handle(const SDL_Event& event, GameRunner& runner);
    void handleKey(int key, bool down, GameRunner& runner);
    void setBackground(bool background, GameRunner& runner);
    /// Mouse coordinates (design pixels, origin top-left) to design points in GL orientation.
    static engine::Vec2 toDesign(int x, int y);
    bool askToQuit() const;

    DriverOptions m_options;
    SDL_Window* m_window = nullptr;
    bool m_quit = false;
    bool m_mouseDown = false;
    bool m_secondFinger = false; // Ctrl held since it put finger 1 down
    engine::Vec2 m_secondPoint;
    bool m_background = false;
};

} // namespace desktop
