#pragma once

#include <string>

namespace engine {

/// Colour, depth and stencil bits the game asks of its drawing surface.
struct GLContextAttrs
{
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

/// The application object: the game derives from it. The host creates one per process and calls its
/// hooks: context attributes before the surface exists, launch once, then background and foreground.
class Application
{
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// The current application object, or nullptr.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// The platform's two-letter language code ("en" unless the host set another).
    virtual std::string getCurrentLanguageCode() const { return s_languageCode; }
    /// Index of the current language in the game's language table.
    virtual int getCurrentLanguage() { return getCurrentLanguageID(); }
    virtual int getCurrentLanguageID() { return 0; }
    virtual void ShowFullScreenAd() {}
    virtual void DownloadVideoFromURL(const char*) {}

    static void setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }
    static GLContextAttrs getGLContextAttrs() { return s_glContextAttrs; }
    /// What the host reports as the device language.
    static void setLanguageCode(const std::string& code) { s_languageCode = code; }

private:
    static inline GLContextAttrs s_glContextAttrs{};
    static inline std::string s_languageCode = "en";
};

} // namespace engine
