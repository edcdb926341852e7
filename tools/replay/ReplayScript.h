#pragma once
// The replay script: one command a line, played against the game window on
// the virtual clock. Blank lines and lines starting with "#" are skipped.
//
//   wait MS                 advance the clock, firing due timers in order
//   move X Y                the pointer moves (numbers may have fractions)
//   click X Y [BUTTON]      a move to the point, then a press (left, right, middle)
//   answer TEXT             the answer of the next input box
//   key esc | key CODE      a key press
//   deactivate | activate   the application loses or gains the focus
//   snapshot NAME.bmp       the last frame shown, as a 24-bit BMP
//   close                   closes the game window: the orderly shutdown

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Window.h"

namespace replay {

struct Wait {
    std::int64_t ms = 0;
};
struct Move {
    float x = 0, y = 0;
};
struct Click {
    float x = 0, y = 0;
    platform::MouseButton button = platform::MouseButton::Left;
};
struct Answer {
    std::string text;
};
struct Key {
    std::int16_t code = 0;
};
struct Deactivate {};
struct Activate {};
struct Snapshot {
    std::string fileName;
};
struct Close {};

using Action = std::variant<Wait, Move, Click, Answer, Key, Deactivate, Activate, Snapshot, Close>;

struct Command {
    int line = 0;  // 1-based line in the script
    Action action;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // the first bad line; nothing is played then
};

// The longest single wait: keeps a typing slip from running for days.
inline constexpr std::int64_t kLongestWaitMs = 24LL * 60 * 60 * 1000;

Script ParseScript(std::string_view text);

// Hands take each line that is neither blank nor a "#" comment, trimmed, with
// its 1-based number; stops early when take answers false.
void ForEachScriptLine(std::string_view text, const std::function<bool(int, std::string_view)>& take);

}  // namespace replay
