/*
 * Plays a replay script on the launcher front end of the headless platform.
 * FrontEndArgumentOptions gives a tool's option table the front-end switches. FrontEndDriver
 * installs a headless desktop and the failing file names for as long as it lives. Play hands each
 * command to Parts, which starts the launcher on the first command that needs it and turns
 * commands into pointer, key, wheel and scroll events on the top front-end window. While the game
 * window is shown, commands go back to the caller, except picks, which are queued on the desktop.
 * Script errors reach the handler with the script's path and line.
 */
#include "tools/replay/FrontEndRun.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <type_traits>

#include "engine/globals/Text.h"
#include "frontend/FrontEnd.h"
#include "frontend/FrontEndForm.h"
#include "platform/EndRequest.h"
#include "platform/forms/Desktop.h"
#include "platform/files/Files.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Images.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessDesktop.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/qt/QtForms.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak suppressions apply only under AddressSanitizer, found through GCC's macro or through
// Clang's __has_feature.
#define TW_FRONT_END_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_FRONT_END_LEAK_CHECK 1
#endif
#endif
#ifdef TW_FRONT_END_LEAK_CHECK
// The harness checks for leaks before it ends. The front end's text is laid
// out through fontconfig, which keeps what it read for the process's life
// and never frees it; that is not the program's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Keeps the list of suppressed fontconfig leaks out of the leak report.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace replay {

namespace fs = std::filesystem;

// The entries write into options by reference, so options must outlive the returned table and
// every parse that uses it.
std::vector<tools::Option> FrontEndArgumentOptions(FrontEndOptions& options)
{
    using tools::Takes;
    auto osMajor = [&options](const std::string& value) -> std::optional<std::string> {
        // Accepts 0 up to the largest int. For example, "10" sets osMajor to 10, while "-1" or
        // "10x" is refused with a reason.
        const auto major = tools::WholeNumber(value, 0, std::numeric_limits<int>::max());
        if (!major)
            return "--os-major needs a whole number, not '" + value + "'";
        options.osMajor = static_cast<int>(*major);
        return std::nullopt;
    };
    auto failFiles = [&options](const std::string& value) -> std::optional<std::string> {
        std::size_t start = 0;
        // Splits the value at commas and skips empty pieces. Testing start <= size takes the last
        // piece. For example, "a,,b" pushes a (comma at 1), skips the empty piece at 2, pushes b
        // (no comma, so the end at 4), and stops with start 5. A lone "*" is stored as one name.
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            if (comma > start)
                options.failFiles.push_back(value.substr(start, comma - start));
            start = comma + 1;
        }
        return std::nullopt;
    };
    return {tools::SetFlag("--front-end", options.enabled, "Starts at the launcher, as the program does."),
            tools::SetFlag("--refuse-links", options.refuseLinks,
                           "With --front-end: the desktop opens no link, as one without a web browser."),
            tools::StoreText("--runtime-dir", options.runtimeDir, "DIR",
                             "With --front-end: the one running copy is locked as DIR/tumblewick.lock."),
            {"--os-major", Takes::Value, osMajor, "N", "With --front-end: the system version the launcher is told.",
             platform::OptionFor::Tests},
            {"--fail-files", Takes::Value, failFiles, "NAME,NAME...|*",
             "With --front-end: writes, renames onto and deletes of these files fail, as on a full disk.",
             platform::OptionFor::Tests}};
}

namespace {

// For example, 3 gives "Picture1(3)".
std::string PictureIndexName(int index) { return "Picture1(" + std::to_string(index) + ")"; }

// The index of a Picture1 element's name, or nothing.
std::optional<int> PictureIndexOf(std::string_view name)
{
    constexpr std::string_view prefix = "picture1(";
    // The prefix match ignores case. At least one character must stand between the parentheses,
    // and the closing one must end the name.
    if (name.size() <= prefix.size() + 1 || !Text::StartsWithNoCase(name, prefix) || name.back() != ')')
        return std::nullopt;
    int index = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - 1;
    // Everything between the parentheses must parse as an int. "PICTURE1(12)" gives 12 and
    // "picture1(-2)" gives -2, while "picture1(1x)" gives nothing.
    const auto [end, problem] = std::from_chars(first, last, index);
    if (problem != std::errc() || end != last)
        return std::nullopt;
    return index;
}

}  // namespace

// Members are built in declaration order, so desktop and forms exist before frontEnd is
// constructed and are destroyed after it.
struct FrontEndDriver::Parts {
    Parts(platform::HeadlessPlatform& headlessPlatform, std::string programFolder, std::string script,
          std::string snapshots, platform::TraceSink& traceSink, ScriptErrorHandler onScriptError)
        : headless(headlessPlatform),
          // The game runs on the headless window, as in the game-only mode.
          frontEnd(programFolder, headlessPlatform.Window()),
          scriptPath(std::move(script)),
          snapshotDir(std::move(snapshots)),
          trace(traceSink),
          scriptError(std::move(onScriptError))
    {
    }

    platform::HeadlessPlatform& headless;
    platform::HeadlessDesktop desktop;
    platform::OffscreenFormBackend forms;
    frontend::FrontEnd frontEnd;
    std::string scriptPath;
    std::string snapshotDir;
    platform::TraceSink& trace;
    ScriptErrorHandler scriptError;
    // Set when the launcher starts, so it starts at most once.
    bool loaded = false;
    // The script line of the command being played, put in each error message.
    int line = 0;

    // The handler is meant to end the run. If it returns, abort still stops it, so callers can
    // rely on Error never returning.
    [[noreturn]] void Error(const std::string& message)
    {
        scriptError(scriptPath + ":" + std::to_string(line) + ": " + message);
        std::abort();  // the handler ends the run
    }

    void LoadLauncher()
    {
        if (loaded)
            return;
        loaded = true;
        frontEnd.Start();
    }

    frontend::FrontEndForm& Top()
    {
        frontend::FrontEndForm* top = frontEnd.TopWindow();
        if (!top)
            Error("no window is shown");
        return *top;
    }

    // Restores the top front-end window before each command, but not while the game is shown.
    void RestoreMinimised()
    {
        if (frontEnd.IsGameShown())
            return;
        if (frontend::FrontEndForm* top = frontEnd.TopWindow())
            top->Window().Restore();
    }

    // A pick without a path is queued as no choice. A relative path is taken from the script's
    // folder, not the working folder. For example, script tests/a.txt with pick pics/x.bmp queues
    // <cwd>/tests/pics/x.bmp, normalised.
    void QueuePick(const Pick& pick)
    {
        if (!pick.path) {
            desktop.QueuePick(std::nullopt);
            return;
        }
        fs::path path(*pick.path);
        // The script's folder is relative itself when the script was named
        // so; the dialog answers an absolute path.
        if (path.is_relative())
            path = fs::absolute(fs::path(scriptPath)).parent_path() / path;
        desktop.QueuePick(path.lexically_normal().string());
    }

    // Front-end commands.
    void Do(const Move& move) { Top().Window().PointerMove(move.x, move.y); }
    // Click uses the script's raw coordinates on the top window and, unlike Press, does not
    // require the window to be enabled.
    void Do(const Click& click)
    {
        platform::Form& window = Top().Window();
        window.PointerMove(click.x, click.y);
        window.PointerDown(click.button, click.x, click.y);
        window.PointerUp(click.button, click.x, click.y);
    }
    void Do(const Press& press)
    {
        platform::Form& window = UsableTop().Window();
        const platform::FormPoint point = PointOver(window, press.control);
        const auto x = static_cast<float>(point.x);
        const auto y = static_cast<float>(point.y);
        window.PointerMove(x, y);
        window.PointerDown(press.button, x, y);
        window.PointerUp(press.button, x, y);
        // A double click plays down, up, double-click, up, all at the same point.
        if (press.doubleClick) {
            window.PointerDoubleClick(press.button, x, y);
            window.PointerUp(press.button, x, y);
        }
    }
    void Do(const Hover& hover)
    {
        platform::Form& window = UsableTop().Window();
        const platform::FormPoint point = HoverPoint(window, hover.control);
        window.PointerMove(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    void Do(const Scroll& scroll)
    {
        platform::Form& window = UsableTop().Window();
        const platform::ControlId bar = Named(window, scroll.bar);
        const platform::ControlState& state = window.Control(bar);
        // A scroll is refused unless the control is a scroll bar, shown, enabled and given a value
        // within its minimum and maximum.
        if (state.spec.kind != platform::ControlKind::HorizontalScrollBar &&
            state.spec.kind != platform::ControlKind::VerticalScrollBar)
            Error(scroll.bar + " is not a scroll bar");
        if (!window.IsShown(bar) || !state.enabled)
            Error(scroll.bar + " is not shown or is disabled");
        if (scroll.value < state.minimum || scroll.value > state.maximum)
            Error(std::to_string(scroll.value) + " is out of the range " + std::to_string(state.minimum) + ".." +
                  std::to_string(state.maximum) + " of " + scroll.bar);
        window.ScrollTo(bar, scroll.value);
    }
    void Do(const Pick& pick) { QueuePick(pick); }
    void Do(const Inspect&) { InspectTop(); }
    void Do(const Close& close)
    {
        // With no name, the top window is asked to close. Otherwise the named window is found
        // case-insensitively among all front-end windows, top or not, and must have been loaded.
        if (close.window.empty()) {
            Top().Window().RequestClose();
            return;
        }
        for (frontend::FrontEndForm* window : frontEnd.Windows()) {
            if (Text::EqualsNoCase(window->Name(), close.window)) {
                if (!window->IsLoaded())
                    Error(close.window + " was never shown");
                window->Window().RequestClose();
                return;
            }
        }
        Error("no window " + close.window);
    }
    void Do(const Key& key)
    {
        // Keys with no front-end form key are skipped.
        if (!key.formKey)
            return;  // no key of a front-end window
        platform::Form& window = UsableTop().Window();
        window.KeyDown(*key.formKey, key.shift);
        window.KeyUp(*key.formKey, key.shift);
    }
    void Do(const Wheel& wheel)
    {
        platform::Form& window = UsableTop().Window();
        const platform::FormPoint point = HoverPoint(window, wheel.control);
        const auto x = static_cast<float>(point.x);
        const auto y = static_cast<float>(point.y);
        window.PointerMove(x, y);
        // The wheel turns by notches times the lines per notch; the pointer first moves over the
        // control, or over a free point of the window.
        window.TurnWheel(x, y, wheel.axis, wheel.notches * platform::kWheelLinesPerNotch);
    }
    // Played by the caller, which hears whether the front end ended.
    void Do(const Signal&) {}
    void Do(const Snapshot& snapshot)
    {
        // If the grab fails, the file is still opened and left empty, and then the run errors.
        const auto picture = Top().Window().Grab();
        const std::string path = (fs::path(snapshotDir) / snapshot.fileName).string();
        const std::vector<std::uint8_t> bytes = picture ? platform::EncodeBmp24(*picture) : std::vector<std::uint8_t>();
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!picture || !file.flush())
            Error("cannot write " + path);
    }
    // Play passes commands here only while no game window is shown, so these two always end the
    // run with an error.
    void Do(const Activate&) { Error("activate needs the game window"); }
    void Do(const Deactivate&) { Error("deactivate needs the game window"); }

    // The top window, refused with an error when it is disabled.
    frontend::FrontEndForm& UsableTop()
    {
        frontend::FrontEndForm& top = Top();
        const platform::WindowState& state = top.Window().Window();
        if (!state.enabled)
            Error(top.Name() + " is disabled");
        return top;
    }

    platform::ControlId Named(platform::Form& window, const std::string& name)
    {
        const auto control = window.Find(name);
        if (!control)
            Error("no control " + name + " in " + window.Window().name);
        return *control;
    }

    // Where hover puts the pointer: over the control, or (window) over none.
    platform::FormPoint HoverPoint(platform::Form& window, const std::string& name)
    {
        if (!Text::EqualsNoCase(name, kHoverWindow))
            return PointOver(window, name);
        // For the window itself, a point that no control covers; the run errors when there is
        // none.
        const auto free = window.FreePoint();
        if (!free)
            Error("no point of the window lies over no control");
        return *free;
    }

    // Where a press on the control goes: for a picture pair, the member
    // shown now.
    platform::FormPoint PointOver(platform::Form& window, const std::string& name)
    {
        platform::ControlId target = Named(window, name);
        if (const auto index = PictureIndexOf(name); index && *index >= 1) {
            // Picture1 controls come in pairs: an odd index, preferred, and the next even one. For
            // example, Picture1(4) gives odd 3, so Picture1(3) is pressed if shown, else
            // Picture1(4). If neither is shown, the named control stays the target and the shown
            // check below refuses it.
            const int odd = *index % 2 == 1 ? *index : *index - 1;
            const auto normal = window.Find(PictureIndexName(odd));
            const auto lit = window.Find(PictureIndexName(odd + 1));
            if (normal && window.IsShown(*normal))
                target = *normal;
            else if (lit && window.IsShown(*lit))
                target = *lit;
        }
        if (!window.IsShown(target))
            Error(name + " is not shown");
        // The press goes to the centre of the part of the control that other controls leave
        // uncovered.
        const auto point = window.UncoveredCentre(target);
        if (!point)
            Error(name + " is covered by other controls");
        return *point;
    }

    // Traces the top window in a fixed order: its name and whether it is enabled, the focused
    // control, the Picture1 controls in the window's own index order, the other named controls,
    // then the fields.
    void InspectTop()
    {
        frontend::FrontEndForm& top = Top();
        platform::Form& window = top.Window();
        trace.Line("inspect", window.Window().name + (window.Window().enabled ? " enabled" : " disabled"));
        if (const auto focus = top.Focus())
            trace.Line("focus", window.Control(*focus).spec.name);
        for (const int index : top.PictureIndexes()) {
            if (index < 1)
                continue;
            const platform::ControlId picture = top.Picture1(index);
            const platform::ControlRect place = window.WindowRect(picture);
            trace.Line("control", PictureIndexName(index) + (window.IsShown(picture) ? " shown " : " hidden ") +
                                      std::to_string(place.left) + " " + std::to_string(place.top));
        }
        std::vector<std::pair<std::string, std::string>> named;
        for (const platform::ControlId control : window.Controls()) {
            const platform::ControlState& state = window.Control(control);
            std::string text;
            switch (state.spec.kind) {
            case platform::ControlKind::OptionButton:
            case platform::ControlKind::CheckBox:
                text = state.checked ? "on" : "off";
                break;
            case platform::ControlKind::Label:
                // A label counts as marked only when it is both underlined and italic.
                text = state.underline && state.italic ? "marked" : "plain";
                if (!state.spec.caption.empty())
                    text += " " + state.spec.caption;
                break;
            case platform::ControlKind::PictureDisplay: {
                const platform::ControlRect place = window.WindowRect(control);
                text = std::to_string(place.left) + " " + std::to_string(place.top) + " " +
                       std::to_string(place.width) + " " + std::to_string(place.height);
                break;
            }
            case platform::ControlKind::HorizontalScrollBar:
            case platform::ControlKind::VerticalScrollBar:
                text = std::string(state.enabled ? "enabled " : "disabled ") + std::to_string(state.value) + " " +
                       std::to_string(state.maximum);
                break;
            default:
                // Controls of any other kind are left out of the trace.
                continue;
            }
            named.emplace_back(state.spec.name, std::move(text));
        }
        // Sorted by name, then text, so the trace does not depend on the order of the window's
        // controls.
        std::sort(named.begin(), named.end());
        for (const auto& [name, text] : named)
            trace.Line("control", name + " " + text);
        for (const auto& [name, value] : top.Fields())
            trace.Line("field", value.empty() ? name : name + " " + value);
    }
};

FrontEndDriver::FrontEndDriver(platform::HeadlessPlatform& headless, std::string programFolder,
                               const FrontEndOptions& options, std::string scriptPath, std::string snapshotDir,
                               platform::TraceSink& trace, ScriptErrorHandler scriptError)
    : m_parts(std::make_unique<Parts>(headless, std::move(programFolder), std::move(scriptPath), std::move(snapshotDir),
                                      trace, std::move(scriptError)))
{
    // The desktop is configured before SetDesktop installs it. The desktop and the failing names
    // are both process-wide settings that the destructor clears, so only one driver should live at
    // a time.
    platform::HeadlessDesktop& desktop = m_parts->desktop;
    if (options.osMajor)
        desktop.SetOsMajorVersion(*options.osMajor);
    if (!options.runtimeDir.empty())
        desktop.SetInstanceLockFolder(options.runtimeDir);
    desktop.SetTakesLinks(!options.refuseLinks);
    platform::SetDesktop(&desktop);
    platform::SetFailingFileNames(options.failFiles);
}

FrontEndDriver::~FrontEndDriver()
{
    // Undoes the constructor's global settings in reverse order.
    platform::SetFailingFileNames({});
    platform::SetDesktop(nullptr);
}

// Answers true when the front end played the command and false when the caller must. For Signal,
// it answers what HandleEndRequest says.
bool FrontEndDriver::Play(const Command& command)
{
    Parts& parts = *m_parts;
    parts.line = command.line;
    const Action& action = command.action;
    // Reply and Answer are always played by the caller.
    const bool anywhere = std::holds_alternative<Reply>(action) || std::holds_alternative<Answer>(action);
    // Before the launcher starts, Reply and Answer go to the caller and a Pick is only queued, so
    // a dialog opened later finds it. Any other command starts the launcher first.
    if (!parts.loaded) {
        if (anywhere)
            return false;
        if (const Pick* pick = std::get_if<Pick>(&action)) {
            parts.QueuePick(*pick);
            return true;
        }
        parts.LoadLauncher();
    }
    parts.RestoreMinimised();
    // Wait also goes to the caller, but only after the minimised window is restored.
    if (anywhere || std::holds_alternative<Wait>(action))
        return false;
    // The front end ends here unless the game is shown: then the game
    // window's close, as the game-only player plays it.
    if (std::holds_alternative<Signal>(action))
        return platform::HandleEndRequest();
    if (parts.frontEnd.IsGameShown()) {
        if (const Pick* pick = std::get_if<Pick>(&action)) {
            parts.QueuePick(*pick);
            return true;
        }
        if (NeedsFrontEnd(action))
            parts.Error("the game window is on top; this command needs a front-end window");
        return false;
    }
    std::visit(
        [&parts](const auto& act) {
            using Kind = std::decay_t<decltype(act)>;
            // Wait, Answer and Reply have no Do and have already returned above, so they are left
            // out at compile time.
            if constexpr (!std::is_same_v<Kind, Wait> && !std::is_same_v<Kind, Answer> && !std::is_same_v<Kind, Reply>)
                parts.Do(act);
        },
        action);
    return true;
}

// Starts the launcher if no command did, so a script of only Reply, Answer and Pick commands still
// starts the front end.
void FrontEndDriver::ScriptEnded() { m_parts->LoadLauncher(); }

}  // namespace replay
