#pragma once
// A replay script: what a tester does, one command a line, so an end-to-end run can be written
// without code. Coordinates are pixels from the top-left of the window's drawing, as read off a
// screenshot; time moves in frames of exactly 1/60 s.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace quorvel {

struct ScriptCommand {
    // `wait` becomes Frames; a drag carries its duration in frames.
    enum class Type { Frames, Down, Move, Up, Tap, Drag, Key, Screenshot, Quit };
    Type type = Type::Frames;
    int line = 0;
    int frames = 0;
    Point2 from{};
    Point2 to{};
    Key key = Key::Escape;
    // Screenshot: the file.
    std::string argument;

    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    // Empty when the whole text parsed; otherwise "line N: ..." for the first bad line.
    std::string error;
    int errorLine = 0;
};

inline constexpr double ScriptFrameSeconds = 1.0 / 60.0;
// The key names a script may press, as the help text lists them.
inline constexpr const char* ScriptKeyNames =
    "A-Z, 0-9, ENTER, SPACE, TAB, ESCAPE, PAGEUP, PAGEDOWN, LEFT, RIGHT, UP, DOWN, BACKSPACE, "
    "F12";

ScriptParseResult ParseScript(std::string_view text);

}  // namespace quorvel
