#pragma once
// The replay script: one command a line, played against the game window on
// the virtual clock. Blank lines and lines starting with "#" are skipped.
//
//   wait MS                 advance the clock, firing due timers in order
//   move X Y                the pointer moves (numbers may have fractions)
//   click X Y [BUTTON]      a move to the point, then a press (left, right, middle)
//   answer TEXT             the answer of the next input box
//   key KEY [shift] | key CODE
//                           a key pressed and let go (KEY: esc, enter, tab,
//                           space, left, right, up or down; shift: with Shift
//                           held); the game window hears its character (CODE,
//                           esc 27, enter 13, tab 9, space 32; none for the
//                           arrows), a front-end window the key
//   deactivate | activate   the application loses or gains the focus
//   snapshot NAME.bmp       the last frame shown, as a 24-bit BMP
//   close                   closes the game window: the orderly shutdown
//   signal term|int|hup     the program is asked to end as that signal asks
//                           it (a logout, Ctrl-C, a closed terminal): the game
//                           as close ends it, the front end as its launcher's
//                           close does, answering no window's question
//   reply ok|yes|no|cancel  the answer of the next message box (none queued:
//                           its default button; not one of its buttons: an error)
//
// With --front-end the program starts at the launcher, which loads at the
// first command other than reply, pick and answer (or at the script's end).
// The top window is the front-end window shown last, or the game window once
// it is shown; a minimised window stays on top and the next command restores
// it. move, click (a move, a press and a release there), key and snapshot
// (the window at its size) act on the top window; activate and deactivate
// need the game window; close is the window system's close of the top window.
//   close WINDOW            the window system's close of that front-end window
//                           (QuorrinPrompt, frmSafeMode...), shown or hidden
//                           behind the top one
//   press CONTROL [left|right|middle|double]
//                           a move over the control (by its name: Picture1(5),
//                           Label2, optHard), a press and a release; double
//                           adds the second press of a double click and its
//                           release. For a picture pair (either member's name)
//                           the move goes to the member shown and the press to
//                           the one shown after it. The pointer goes to the
//                           centre of the part no higher control covers.
//   hover CONTROL | hover window
//                           the move alone (window: a point over no control)
//   scroll BAR VALUE        the bar's thumb let go at VALUE
//   wheel CONTROL|window N [shift]
//                           the pointer over the control (as hover), the
//                           mouse wheel turned N notches toward the user
//                           (down; N < 0: up), each 3 lines; shift: across
//   pick PATH | pick cancel the next open-file dialog's answer (PATH the rest
//                           of the line, relative to the script's folder, made
//                           absolute); none queued: cancelled
//   inspect                 the top front-end window into the trace:
//                           inspect NAME enabled|disabled
//                           focus CONTROL (where the keyboard's focus is, once
//                           a Tab moved it; a button by its normal picture)
//                           control Picture1(N) shown|hidden X Y   (from 1)
//                           then by name, in byte order:
//                           control NAME on|off                     (option buttons, check boxes)
//                           control NAME plain|marked CAPTION       (labels; marked: underlined, italic)
//                           control NAME enabled|disabled VALUE MAX (scroll bars)
//                           control NAME X Y W H                    (picture displays)
//                           field NAME VALUE                        (the window's own values)
// A control that is not shown, a disabled window, a disabled bar or a value
// out of range is a script error.
//
// The front-end mode's trace adds "window NAME shown|hidden|minimised" for
// each change (in one change of windows the hidden line first; a window
// never shown gives none; "window Figmont_Game_Screen shown" after the
// game's load), "open URL" (recorded, not opened), "beep", "pick
// TITLE|FILTER" when an open-file dialog opens, and "end" for every orderly
// end of the front end too (its close, a signal, a second start, No to the
// version question), which exits 0. Its options: --runtime-dir DIR locks
// DIR/tumblewick.lock (no lock without it); --os-major N is the system's
// version; --fail-files NAME,NAME or * makes writes, renames onto and
// deletes of files of those names (the last part, any case) fail, * every
// file the program writes, never the lock, the trace or the snapshots;
// --refuse-links makes the desktop take no link, as one without a browser
// (the "open URL" line is still written).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Window.h"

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
    std::optional<std::int16_t> code;          // the character, for the game window
    std::optional<platform::FormKey> formKey;  // for a front-end window
    platform::KeyShift shift = platform::KeyShift::None;
};
struct Deactivate {};
struct Activate {};
struct Snapshot {
    std::string fileName;
};
struct Close {
    std::string window;  // empty: the top window
};
struct Signal {
    int number = 0;
};
struct Reply {
    platform::MessageBoxResult answer = platform::MessageBoxResult::Ok;
};
struct Press {
    std::string control;
    platform::MouseButton button = platform::MouseButton::Left;
    bool doubleClick = false;
};
// The word that hover takes for the window itself.
inline constexpr const char* kHoverWindow = "window";
struct Hover {
    std::string control;
};
struct Scroll {
    std::string bar;
    int value = 0;
};
struct Wheel {
    std::string control;  // or kHoverWindow
    int notches = 0;
    platform::WheelAxis axis = platform::WheelAxis::Down;
};
struct Pick {
    std::optional<std::string> path;  // nothing: cancel
};
struct Inspect {};

using Action = std::variant<Wait, Move, Click, Answer, Key, Deactivate, Activate, Snapshot, Close, Signal, Reply, Press,
                            Hover, Scroll, Wheel, Pick, Inspect>;

// Whether the command needs the front end (press, hover, scroll, wheel,
// pick, inspect, close WINDOW).
bool NeedsFrontEnd(const Action& action);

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
