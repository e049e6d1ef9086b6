#pragma once

#include "base/Geometry.h"
#include "platform/UserDefault.h"

#include <cstdint>
#include <string>
#include <variant>

namespace desktop {

/// One line of a driver script, checked and ready to run: its line number and what its verb carries.
struct ScriptCommand
{
    struct Wait
    {
        double seconds = 0.0;
    };
    struct Frames
    {
        std::int64_t count = 0;
    };
    struct Tap
    {
        engine::Vec2 point;
    };
    struct Down
    {
        engine::Vec2 point;
        int finger = 0;
    };
    struct Move
    {
        engine::Vec2 point;
        int finger = 0;
    };
    struct Up
    {
        engine::Vec2 point;
        int finger = 0;
    };
    struct Drag
    {
        engine::Vec2 from;
        engine::Vec2 to;
        double seconds = 0.0;
        int finger = 0;
    };
    struct Key
    {
        int code = 0;
    };
    struct Notice
    {
        std::string name; // the entry point
        std::string argument;
    };
    struct Set
    {
        std::string key;
        engine::UserDefault::Setting value;
    };
    struct Background
    {
    };
    struct Foreground
    {
    };
    struct Clock
    {
        std::int64_t epoch = 0; // local wall-clock time as seconds since the epoch
    };
    struct Shot
    {
        std::string file;
    };
    struct Dump
    {
        std::string file;
    };
    struct Open
    {
        std::string className; // a row of the scene table
    };
    struct Quit
    {
    };

    using Action = std::variant<Quit, Wait, Frames, Tap, Down, Move, Up, Drag, Key, Notice, Set, Background, Foreground,
                                Clock, Shot, Dump, Open>;

    int line = 0; // 1-based line number in the script
    Action action;

    template <class Verb> bool is() const { return std::holds_alternative<Verb>(action); }
    /// Lines that run frames; `set` lines before the first of them are written before the launch.
    bool runsFrames() const { return is<Wait>() || is<Frames>() || is<Tap>() || is<Drag>(); }
};

} // namespace desktop
