/*
 * Turns replay script text into a list of commands, or into the first error and no commands.
 * ForEachScriptLine cuts the text into numbered lines, drops CR endings, trims blanks and skips
 * blank and "#" lines. ParseScript hands each remaining line to ParseLine, which splits it into
 * words and looks up the first word, folded by Text::Fold, in a table of parsers. That parser
 * checks the argument count and reads the arguments. A parser reports a bad line by throwing
 * LineError, which ParseScript catches, records with its line number, and answers by emptying the
 * commands.
 */
#include "tools/replay/ReplayScript.h"

#include <charconv>
#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "platform/forms/Window.h"

namespace replay {

namespace {

// Carries one line's message from the parsers up to ParseScript, which keeps it as the script's
// ScriptError.
struct LineError {
    std::string message;
};

using Words = std::vector<std::string>;

// A turn of the wheel in one step, at most.
constexpr std::int64_t kMostWheelNotches = 1000;

// Strips only spaces and tabs from both ends; an all-blank text gives an empty view. Example: "
// wait 5\t" gives "wait 5".
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits on spaces and then each piece on tabs, so either blank separates words.
Words SplitBlanks(std::string_view text)
{
    Words words;
    for (const std::string& word : GlobalVariables::SplitWords(text, " "))
        for (const std::string& part : GlobalVariables::SplitWords(word, "\t"))
            words.push_back(part);
    return words;
}

// Counts the words after the command word. Example: "click 1 2 left" gives 3, inside click's 2..3.
// ParsePick passes the largest size_t as most, so it has no upper bound.
void ExpectArguments(const Words& words, std::size_t least, std::size_t most, const char* usage)
{
    const std::size_t given = words.size() - 1;
    if (given < least || given > most)
        throw LineError{std::string("expected: ") + usage};
}

// The whole word must be read as a double, with nothing left over. Infinities, NaN and magnitudes
// above the float maximum are refused, so the cast below stays in range. Example: "12.5" gives
// 12.5f, while "1e39" is refused.
float Coordinate(const std::string& word)
{
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, problem] = std::from_chars(word.data(), end, value);
    if (problem != std::errc() || stop != end || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        throw LineError{"not a coordinate: '" + word + "'"};
    return static_cast<float>(value);
}

// A number too large for int64 fails in from_chars and gets the "not" message; one that parses but
// falls outside least..most gets the range message. Example: "90000000000" against 0..86400000 is
// out of range.
std::int64_t WholeNumber(const std::string& word, std::int64_t least, std::int64_t most, const char* what)
{
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    auto [stop, problem] = std::from_chars(word.data(), end, value);
    if (problem != std::errc() || stop != end)
        throw LineError{std::string("not ") + what + ": '" + word + "'"};
    if (value < least || value > most)
        throw LineError{std::string(what) + " out of range " + std::to_string(least) + ".." + std::to_string(most) +
                        ": '" + word + "'"};
    return value;
}

// Case is ignored. A caller that gets no button word keeps its own default of Left.
platform::MouseButton Button(const std::string& word)
{
    if (Text::EqualsNoCase(word, "left"))
        return platform::MouseButton::Left;
    if (Text::EqualsNoCase(word, "right"))
        return platform::MouseButton::Right;
    if (Text::EqualsNoCase(word, "middle"))
        return platform::MouseButton::Middle;
    throw LineError{"not a button (left, right or middle): '" + word + "'"};
}

// A plain file name: the snapshot folder is the only place it may land.
std::string SnapshotName(const std::string& word)
{
    // Needs more than four characters, so front() is safe and ".bmp" alone fails. "SHOT.BMP"
    // passes, while "a/b.bmp", "..\x.bmp" and ".x.bmp" are refused.
    const bool endsInBmp = word.size() > 4 && Text::EqualsNoCase(word.substr(word.size() - 4), ".bmp");
    if (!endsInBmp || word.find_first_of("/\\") != std::string::npos || word.front() == '.')
        throw LineError{"not a plain file name ending in .bmp: '" + word + "'"};
    return word;
}

Action ParseWait(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 1, "wait MS");
    // Zero is allowed; the limit is kLongestWaitMs, one day of 86,400,000 ms.
    return Wait{WholeNumber(w[1], 0, kLongestWaitMs, "milliseconds")};
}

Action ParseMove(const Words& w, std::string_view)
{
    ExpectArguments(w, 2, 2, "move X Y");
    return Move{Coordinate(w[1]), Coordinate(w[2])};
}

Action ParseClick(const Words& w, std::string_view)
{
    ExpectArguments(w, 2, 3, "click X Y [left|right|middle]");
    Click click{Coordinate(w[1]), Coordinate(w[2])};
    // A fourth word is the optional button; without it the Click keeps Left.
    if (w.size() == 4)
        click.button = Button(w[3]);
    return click;
}

// The answer is the rest of the line as written, inner blanks kept.
Action ParseAnswer(const Words&, std::string_view line)
{
    // Skips as many characters as "answer" has, whatever their case. "answer" alone gives an empty
    // answer, since no argument count is checked. Example: "answer  Jo  Smith" gives "Jo  Smith".
    std::string_view rest = Trim(line.substr(std::string_view("answer").size()));
    return Answer{std::string(rest)};
}

// The keys by name: the character the game window hears (none for an
// arrow) and the key a front-end window takes.
struct NamedKey {
    const char* name;
    // Empty for the arrows, so the game window hears no character from them.
    std::optional<std::int16_t> code;
    platform::FormKey formKey;
};
// Each code here differs from the others, so the code lookup in ParseKey matches at most one
// entry.
constexpr NamedKey kNamedKeys[] = {
    {"esc", platform::WindowEventHandler::kEscapeKey, platform::FormKey::Escape},
    {"enter", 13, platform::FormKey::Enter},
    {"tab", 9, platform::FormKey::Tab},
    {"space", 32, platform::FormKey::Space},
    {"left", std::nullopt, platform::FormKey::Left},
    {"right", std::nullopt, platform::FormKey::Right},
    {"up", std::nullopt, platform::FormKey::Up},
    {"down", std::nullopt, platform::FormKey::Down},
};

Action ParseKey(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 2, "key KEY [shift] | key CODE");
    Key key;
    // Shift is checked before the key is read, so it applies to names and codes alike ("key 27
    // shift" is accepted).
    if (w.size() == 3) {
        if (!Text::EqualsNoCase(w[2], "shift"))
            throw LineError{"not shift: '" + w[2] + "'"};
        key.shift = platform::KeyShift::Held;
    }
    // Names are tried first and case is ignored; an arrow's key gets no code, only a form key.
    for (const NamedKey& named : kNamedKeys) {
        if (Text::EqualsNoCase(w[1], named.name)) {
            key.code = named.code;
            key.formKey = named.formKey;
            return key;
        }
    }
    // Only digits pass, so "-1" or "+5" get the key message rather than a number message.
    if (w[1].empty() || w[1].find_first_not_of("0123456789") != std::string::npos)
        throw LineError{"not a key (esc, enter, tab, space, left, right, up, down) or a character code: '" + w[1] +
                        "'"};
    // The code must lie in 0..32767. Example: "key 13" gives code 13 and, through the loop below,
    // the form key Enter; "key 65" gets no form key.
    key.code =
        static_cast<std::int16_t>(WholeNumber(w[1], 0, std::numeric_limits<std::int16_t>::max(), "a character code"));
    // A front-end window takes the characters that name its keys.
    for (const NamedKey& named : kNamedKeys)
        if (named.code == key.code)
            key.formKey = named.formKey;
    return key;
}

Action ParseSignal(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 1, "signal term|int|hup");
    // Accepts each name with or without a "sig" prefix, in any case, so "SIGINT" and "int" both
    // give SIGINT.
    const std::pair<const char*, int> signals[] = {{"term", SIGTERM}, {"int", SIGINT}, {"hup", SIGHUP}};
    for (const auto& [name, number] : signals)
        if (Text::EqualsNoCase(w[1], name) || Text::EqualsNoCase(w[1], std::string("sig") + name))
            return Signal{number};
    throw LineError{"not a signal (term, int or hup): '" + w[1] + "'"};
}

Action ParseClose(const Words& w, std::string_view)
{
    ExpectArguments(w, 0, 1, "close [WINDOW]");
    // With no argument the window name stays empty.
    return Close{w.size() == 2 ? w[1] : std::string()};
}

Action ParseWheel(const Words& w, std::string_view)
{
    ExpectArguments(w, 2, 3, "wheel CONTROL|window NOTCHES [shift]");
    // The notch count is kept within ±1000. With no shift word the axis stays Down; shift makes it
    // Across. Example: "wheel window -3" gives -3 notches.
    Wheel wheel{w[1], static_cast<int>(WholeNumber(w[2], -kMostWheelNotches, kMostWheelNotches, "notches"))};
    if (w.size() == 4) {
        if (!Text::EqualsNoCase(w[3], "shift"))
            throw LineError{"not shift: '" + w[3] + "'"};
        wheel.axis = platform::WheelAxis::Across;
    }
    return wheel;
}

// Serves the commands that take no arguments; usage is the command word alone.
template <class Bare>
Action ParseBare(const Words& w, const char* usage)
{
    ExpectArguments(w, 0, 0, usage);
    return Bare{};
}

Action ParseSnapshot(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 1, "snapshot NAME.bmp");
    return Snapshot{SnapshotName(w[1])};
}

Action ParseReply(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 1, "reply ok|yes|no|cancel");
    const std::pair<const char*, platform::MessageBoxResult> replies[] = {
        {"ok", platform::MessageBoxResult::Ok},
        {"yes", platform::MessageBoxResult::Yes},
        {"no", platform::MessageBoxResult::No},
        {"cancel", platform::MessageBoxResult::Cancel},
    };
    for (const auto& [word, result] : replies)
        if (Text::EqualsNoCase(w[1], word))
            return Reply{result};
    throw LineError{"not a reply (ok, yes, no or cancel): '" + w[1] + "'"};
}

Action ParsePress(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 2, "press CONTROL [left|right|middle|double]");
    Press press{w[1]};
    // The one optional word is either "double", which keeps the Left button, or a button, so a
    // double click always uses the left button.
    if (w.size() == 3) {
        if (Text::EqualsNoCase(w[2], "double"))
            press.doubleClick = true;
        else
            press.button = Button(w[2]);
    }
    return press;
}

Action ParseHover(const Words& w, std::string_view)
{
    ExpectArguments(w, 1, 1, "hover CONTROL | hover window");
    // The name is not checked here; the word "window" (kHoverWindow) passes through like a control
    // name.
    return Hover{w[1]};
}

Action ParseScroll(const Words& w, std::string_view)
{
    ExpectArguments(w, 2, 2, "scroll BAR VALUE");
    // Reads the whole int range, so the cast back to int is exact.
    return Scroll{w[1], static_cast<int>(WholeNumber(w[2], std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max(), "a value"))};
}

// The path is the rest of the line as written, inner blanks kept.
Action ParsePick(const Words& w, std::string_view line)
{
    // Needs at least one word but sets no upper limit, since a path may hold blanks.
    ExpectArguments(w, 1, std::numeric_limits<std::size_t>::max(), "pick PATH | pick cancel");
    const std::string_view rest = Trim(line.substr(std::string_view("pick").size()));
    // "cancel" counts only as the sole word, in any case; "pick my cancel" is a path.
    if (w.size() == 2 && Text::EqualsNoCase(rest, "cancel"))
        return Pick{};
    return Pick{std::string(rest)};
}

using Parser = std::function<Action(const Words&, std::string_view)>;

const std::map<std::string, Parser>& Parsers()
{
    // Built once, on the first call. ParseLine folds the command word before looking it up, so
    // "WAIT 5" still finds "wait".
    static const std::map<std::string, Parser> parsers = {
        {"wait", ParseWait},
        {"move", ParseMove},
        {"click", ParseClick},
        {"answer", ParseAnswer},
        {"key", ParseKey},
        {"deactivate", [](const Words& w, std::string_view) { return ParseBare<Deactivate>(w, "deactivate"); }},
        {"activate", [](const Words& w, std::string_view) { return ParseBare<Activate>(w, "activate"); }},
        {"snapshot", ParseSnapshot},
        {"close", ParseClose},
        {"signal", ParseSignal},
        {"reply", ParseReply},
        {"press", ParsePress},
        {"hover", ParseHover},
        {"scroll", ParseScroll},
        {"wheel", ParseWheel},
        {"pick", ParsePick},
        {"inspect", [](const Words& w, std::string_view) { return ParseBare<Inspect>(w, "inspect"); }},
    };
    return parsers;
}

Action ParseLine(std::string_view line)
{
    const Words words = SplitBlanks(line);
    // The unknown-command message shows the word as written, not folded. Each parser also gets the
    // whole line, which answer and pick read past the command word.
    const auto found = Parsers().find(Text::Fold(words.front()));
    if (found == Parsers().end())
        throw LineError{"unknown command '" + words.front() + "'"};
    return found->second(words, line);
}

}  // namespace

// Of the close commands, only a close with a window name needs the front end.
bool NeedsFrontEnd(const Action& action)
{
    if (const Close* close = std::get_if<Close>(&action))
        return !close->window.empty();
    return std::holds_alternative<Press>(action) || std::holds_alternative<Hover>(action) ||
           std::holds_alternative<Scroll>(action) || std::holds_alternative<Wheel>(action) ||
           std::holds_alternative<Pick>(action) || std::holds_alternative<Inspect>(action);
}

// Numbers count every line, blank and comment lines too, so they match the file. Example:
// "a\r\n\n# c\nb" hands over (1, "a") and (4, "b").
void ForEachScriptLine(std::string_view text, const std::function<bool(int, std::string_view)>& take)
{
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // When the last line has no newline, start passes the end of the text and the loop stops.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (!take(lineNumber, line))
            return;
    }
}

Script ParseScript(std::string_view text)
{
    Script script;
    // The first bad line empties the commands and stops the walk, so a Script holds either
    // commands or an error, never both. An empty text gives neither.
    ForEachScriptLine(text, [&script](int lineNumber, std::string_view line) {
        try {
            script.commands.push_back(Command{lineNumber, ParseLine(line)});
            return true;
        } catch (const LineError& error) {
            script.error = ScriptError{lineNumber, error.message};
            script.commands.clear();
            return false;
        }
    });
    return script;
}

}  // namespace replay
