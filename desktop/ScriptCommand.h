#pragma once

#include "base/Geometry.h"
#include "platform/UserDefault.h"

#include <cstdint>
#include <string>

namespace desktop {

/// One line of a driver script, checked and ready to run. Only the fields its verb uses are set.
struct ScriptCommand
{
    enum class Verb
    {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Key,
        Notice,
        Set,
        Background,
        Foreground,
        Clock,
        Shot,
        Dump,
        Quit
    };

    Verb verb = Verb::Quit;
    int line = 0;                       // 1-based line number in the script
    double seconds = 0.0;               // wait, drag
    int count = 0;                      // frames: frames to run; key: key code
    engine::Vec2 point;                 // tap, down, move, up; drag: where it starts
    engine::Vec2 to;                    // drag: where it ends
    int finger = 0;                     // touch id
    std::string name;                   // notice: entry point; set: key; shot, dump: file
    std::string text;                   // notice: argument
    engine::UserDefault::Setting value; // set
    std::int64_t clock = 0;             // seconds since the epoch

    /// Lines that run frames; `set` lines before the first of them are written before the launch.
    bool runsFrames() const
    {
        return verb == Verb::Wait || verb == Verb::Frames || verb == Verb::Tap || verb == Verb::Drag;
    }
};

} // namespace desktop
