// Command and ScriptError: one parsed line of a driver script, its limits, and the parser.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace driver {

// One line of a driver script. Points are design points (y up).
struct Command {
    enum class Op {
        Frames,  // count
        Wait,    // seconds
        Down,    // x, y
        Move,    // x, y
        Up,      // x, y
        Tap,     // x, y; jitter
        Drag,    // x1, y1, x2, y2, count = steps
        Glide,   // x1, y1, x2, y2, count = steps
        Rub,     // x1, y1, x2, y2, count = moves
        Back,
        Background,
        Foreground,
        Surface,
        Host,   // text = method, argument = its text (ScaleMyView only)
        Scene,  // text = class name
        Set,    // text = global, argument = value
        Shot,   // text = file
        Dump,   // text = file, "-" for standard output
    };
    Op op = Op::Frames;
    int line = 0;
    int count = 0;
    float seconds = 0;
    std::vector<float> points;
    float jitter = 0;  // tap: how far, in points, the finger wobbles between down and up
    std::string text;
    std::string argument;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The largest numbers a script may give: a day of game time at 60 frames a second, and points
// well beyond any window. Anything larger is an error on its line.
inline constexpr int kMaxFrames = 24 * 60 * 60 * 60;
inline constexpr float kMaxWaitSeconds = 24 * 60 * 60;
inline constexpr float kMaxCoordinate = 1e6f;
inline constexpr float kMaxJitter = 100;

// A blank or comment-only line gives no command.
using ParsedLine = std::variant<std::optional<Command>, ScriptError>;
ParsedLine parseLine(std::string_view line, int lineNumber);

// The whole script, or the first error in it.
std::variant<std::vector<Command>, ScriptError> parseScript(std::istream& in);

// "line 3: unknown command 'jump'"
std::string describe(const ScriptError& error);

// The host callbacks a script may make, by name.
inline constexpr std::string_view kHostCallbacks[] = {"ScaleMyView", "isAdColonyAdAvailable",
                                                      "AdColonyVideoShown"};

}  // namespace driver
