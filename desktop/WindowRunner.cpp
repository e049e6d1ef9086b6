/*
 * Runs the game in an SDL window. run() checks the folders, takes the data folder's lock and opens
 * the window, then play() builds the trace, renderer and game runner and loops: pending events,
 * one game step, a wait for the next frame. handle() and handleKey() turn mouse and keys into
 * fingers, back key releases and background notices. The loop ends when m_quit is set or the game
 * itself has ended.
 */
#include "WindowRunner.h"

#include "DataFolderLock.h"
#include "GameRunner.h"
#include "RendererCanvas.h"
#include "TraceTarget.h"
#include "TraceWriter.h"
#include "core/BackKey.h"
#include "platform/FileUtils.h"
#include "platform/MixerAudioBackend.h"
#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

namespace {

constexpr float kDesignWidth = engine::Renderer::kDesignWidth;
constexpr float kDesignHeight = engine::Renderer::kDesignHeight;
// Room left around the window for the desktop's own bars.
constexpr float kScreenShare = 0.92f;

struct WindowDeleter
{
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

/// The video subsystem for as long as it lives.
class VideoSubsystem
{
public:
    // SDL counts subsystem starts, so the destructor gives back only a start that succeeded.
    VideoSubsystem() : m_ready(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    ~VideoSubsystem()
    {
        if (m_ready)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
};

/// SDL falls back to drivers that show nothing when there is no display; those count only when asked for.
bool hasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    const std::string name = driver;
    return (name != "offscreen" && name != "dummy") || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// The window keeps the design's proportions and is never larger than the design size. On a usable
// area of 1920 × 1040 the height decides: 0.92 * 1040 / 1024 is about 0.934, which gives 718 ×
// 957. When the bounds cannot be read the scale stays 1. The result is null when SDL cannot make
// the window.
WindowPtr openWindow()
{
    float scale = 1.0f;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, kScreenShare * usable.w / kDesignWidth, kScreenShare * usable.h / kDesignHeight});
    const int width = static_cast<int>(std::lround(kDesignWidth * scale));
    const int height = static_cast<int>(std::lround(kDesignHeight * scale));
    return WindowPtr(SDL_CreateWindow("Tovili", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
}

std::unique_ptr<engine::AudioBackend> mixer()
{
    return engine::MixerAudioBackend::create();
}

/// Sleeps to the next 1/60 s; a late frame moves the schedule instead of rushing to catch up.
class FramePacer
{
public:
    FramePacer() : m_frequency(SDL_GetPerformanceFrequency()), m_next(SDL_GetPerformanceCounter()) {}

    void wait()
    {
        // The deadline advances by a fixed step rather than from the current time, so the part of
        // a millisecond lost in the delay's rounding does not add up. A frame late by up to a
        // quarter of a second keeps the schedule, and the next ones sleep less or not at all;
        // beyond that the schedule restarts from now.
        m_next += m_frequency / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (m_next > now)
            SDL_Delay(static_cast<Uint32>((m_next - now) * 1000 / m_frequency));
        else if (now - m_next > m_frequency / 4)
            m_next = now;
    }

private:
    Uint64 m_frequency = 1;
    Uint64 m_next = 0;
};

} // namespace

WindowRunner::WindowRunner(DriverOptions options) : m_options(std::move(options)) {}

// The order of the locals matters, as they are destroyed in reverse: the window goes before the
// video subsystem, and the data folder's lock is released last, after play() has torn the game
// down.
int WindowRunner::run()
{
    std::error_code error;
    if (m_options.assetsGiven && !std::filesystem::is_directory(m_options.assets, error))
    {
        std::fprintf(stderr, "tovili: no asset folder %s\n", m_options.assets.c_str());
        return kExitBadInput;
    }
    // Without --data the window plays on the player's own folder, so the pet remembers them.
    const std::string dataDir = m_options.data ? *m_options.data : engine::FileUtils::getInstance().getWritablePath();
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    std::filesystem::create_directories(dataDir, error);
    if (error)
    {
        std::fprintf(stderr, "tovili: cannot make %s: %s\n", dataDir.c_str(), error.message().c_str());
        return kExitFailed;
    }
    const DataFolderLock lock(dataDir);
    if (!lock.isHeld())
    {
        std::fprintf(stderr, "tovili: %s\n", lock.reason().c_str());
        return kExitFailed;
    }
    const VideoSubsystem video;
    if (!video.isReady() || !hasDisplay())
    {
        std::fprintf(stderr, "tovili: no display to open a window on; run it with --headless\n");
        return kExitFailed;
    }
    const WindowPtr window = openWindow();
    if (!window)
    {
        std::fprintf(stderr, "tovili: cannot open a window: %s\n", SDL_GetError());
        return kExitFailed;
    }
    return play(window.get(), dataDir);
}

int WindowRunner::play(SDL_Window* window, const std::string& dataDir)
{
    TraceTarget target;
    if (m_options.trace && !target.open(*m_options.trace))
        return kExitFailed;
    // Declared after the target, so the writer is destroyed first and its last flush still finds
    // the stream open.
    std::optional<TraceWriter> trace;
    if (target.stream() != nullptr)
        trace.emplace(*target.stream(), GameRunner::kFrameSeconds, true, target.fd());
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createForWindow(window);
    if (!renderer)
    {
        std::fprintf(stderr, "tovili: cannot draw in the window: %s\n", SDL_GetError());
        return kExitFailed;
    }
    // The runner gets a plain pointer to the canvas, so the canvas is declared before it and
    // outlives it.
    RendererCanvas canvas(std::move(renderer));

    SessionOptions session;
    session.assetsDir = m_options.assets;
    session.dataDir = dataDir;
    session.clockEpoch = m_options.clock;
    session.seed = m_options.effectiveSeed();
    session.audioBackend = mixer;
    GameRunner runner(session, m_options.hostMissing, &canvas);
    if (trace)
        trace->setFrameSource([&runner] { return runner.frame(); });
    runner.setDrawEveryFrame(true);
    // Once m_quit is set the short circuit keeps the question from being asked again, and a "Stay"
    // leaves it false.
    runner.host().setExitDialog([this] { m_quit = m_quit || askToQuit(); });
    // Set before launch() so that a question asked from then on has its parent window.
    m_window = window;
    runner.launch();

    FramePacer pacer;
    while (!m_quit && !runner.hasEnded())
    {
        SDL_Event event;
        // The whole queue is emptied before the step, so input that has arrived counts in the
        // coming frame. A quit request still lets this frame finish.
        while (SDL_PollEvent(&event) != 0)
            handle(event, runner);
        runner.step();
        pacer.wait();
    }
    m_window = nullptr;
    return kExitDone;
}

void WindowRunner::handle(const SDL_Event& event, GameRunner& runner)
{
    switch (event.type)
    {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        // Ctrl-click puts finger 1 down without touching m_mouseDown, so the motion and button
        // release that follow do not affect it. With finger 1 already down, another Ctrl-click
        // acts as finger 0.
        if ((SDL_GetModState() & KMOD_CTRL) != 0 && !m_secondFinger)
        {
            m_secondFinger = true;
            m_secondPoint = toDesign(event.button.x, event.button.y);
            runner.fingers().down(m_secondPoint, 1);
            break;
        }
        m_mouseDown = true;
        runner.fingers().down(toDesign(event.button.x, event.button.y), 0);
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown)
            runner.fingers().move(toDesign(event.motion.x, event.motion.y), 0);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press that put finger 0 down; the release of a Ctrl-click
        // ends here.
        if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        runner.fingers().up(toDesign(event.button.x, event.button.y), 0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Key repeats are dropped, so holding T reports the start of speech once.
        if (event.key.repeat == 0)
            handleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, runner);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            setBackground(true, runner);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
            setBackground(false, runner);
        break;
    default:
        break;
    }
}

void WindowRunner::handleKey(int key, bool down, GameRunner& runner)
{
    // T needs both edges, as speech lasts while it is held. The keys below act on release.
    if (key == SDLK_t)
    {
        runner.host().childSpeaks(down);
        return;
    }
    if (down)
        return;
    switch (key)
    {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        runner.releaseKey(game::kBackKeyCode);
        break;
    case SDLK_b:
        setBackground(true, runner);
        break;
    case SDLK_f:
        setBackground(false, runner);
        break;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        // Letting go of either Ctrl key lifts finger 1 where it was put down, since it never moves
        // in between.
        if (m_secondFinger)
        {
            m_secondFinger = false;
            runner.fingers().up(m_secondPoint, 1);
        }
        break;
    default:
        break;
    }
}

void WindowRunner::setBackground(bool background, GameRunner& runner)
{
    // The B and F keys and the window's minimize and restore events all come through here. Repeats
    // are ignored, so the runner sees background and foreground strictly in turn: B followed by a
    // minimize sends one notice.
    if (background == m_background)
        return;
    m_background = background;
    if (background)
        runner.background();
    else
        runner.foreground();
}

engine::Vec2 WindowRunner::toDesign(int x, int y)
{
    // The renderer's logical size has SDL hand mouse events over in design pixels already, letterbox removed.
    return {static_cast<float>(x), kDesignHeight - static_cast<float>(y)};
}

// The call blocks until the player answers, so no frames run meanwhile. If the box cannot be shown
// the answer counts as "Stay" and the game goes on.
bool WindowRunner::askToQuit() const
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, m_window, "Tovili", "Do you want to quit?",
                                    SDL_arraysize(buttons),     buttons,  nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return false;
    return pressed == 1;
}

} // namespace desktop
