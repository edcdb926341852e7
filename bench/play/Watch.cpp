/*
 * Times from outside how long the program takes to show its first window, and then its game after
 * a click on Play. WatchToGame reads the bare screen and starts the command. It finds the window
 * with XScreen::ShownWindow and keeps each distinct reading of the window's rows until they stay
 * unchanged for kStill. The first reading already showing nine tenths of that still picture gives
 * the launcher time. It then clicks Play and reads rows of the whole screen until half their
 * pixels differ. WatchedScreen supplies the one XScreen every call shares.
 */
#include "bench/play/Watch.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <thread>

#include "bench/play/Peer.h"
#include "bench/play/Servers.h"

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Bounds the wait for an empty screen, the wait for the window and its stillness counted from the
// child's start, and the wait for the game counted from the click.
constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kStill = std::chrono::milliseconds(300);
// Rows per reading, spread evenly down the area: 32 across the window, 27 across the screen, which
// on 1080 rows lie 40 apart.
constexpr int kWindowRows = 32;
constexpr int kScreenRows = 27;

struct Reading {
    Clock::time_point at;
    std::vector<std::uint32_t> pixels;
};

// A reading of the rows, timed half way through it. A pause of a
// millisecond first leaves the X server to the program most of the time.
Reading Read(XScreen& screen, const ScreenRect& area, int rows)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point before = Clock::now();
    std::vector<std::uint32_t> pixels = screen.Rows(area, rows);
    // The stamp is the read's midpoint, so a read taking 4 ms is placed 2 ms after it began.
    return {before + (Clock::now() - before) / 2, std::move(pixels)};
}

// Among the pixels the still window changes on the empty screen, the share
// a reading already shows.
double ShareShown(const std::vector<std::uint32_t>& reading, const std::vector<std::uint32_t>& still,
                  const std::vector<std::uint32_t>& under)
{
    // Only pixels where the still window differs from the empty screen count; with 1000 such
    // pixels of which 950 already match, the share is 0.95. A window no different from the empty
    // screen, or an empty reading, gives 0.
    std::size_t changed = 0;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < reading.size() && i < still.size() && i < under.size(); ++i)
        if (still[i] != under[i]) {
            ++changed;
            shown += reading[i] == still[i];
        }
    return changed == 0 ? 0.0 : static_cast<double>(shown) / static_cast<double>(changed);
}

// The share of a reading's pixels that differ from an earlier one.
double ShareChanged(const std::vector<std::uint32_t>& reading, const std::vector<std::uint32_t>& before)
{
    std::size_t changed = 0;
    for (std::size_t i = 0; i < reading.size() && i < before.size(); ++i)
        changed += reading[i] != before[i];
    // Divided by all the reading's pixels: 25920 changed of the 51840 pixels in 27 rows of 1920 is
    // exactly 0.5. An empty reading gives 0.
    return reading.empty() ? 0.0 : static_cast<double>(changed) / static_cast<double>(reading.size());
}

double Ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

}  // namespace

XScreen* WatchedScreen(std::string& why)
{
    const Server& server = XServer();
    static std::string whyNot;
    // Opened on the first call only; the reason lives in a static so every later call gets the
    // same one, empty when the screen opened.
    static const std::unique_ptr<XScreen> screen = [&]() -> std::unique_ptr<XScreen> {
        if (server.address.empty()) {
            whyNot = "no X screen to watch: " + server.why;
            return nullptr;
        }
        return XScreen::Open(server.address, whyNot);
    }();
    why = whyNot;
    return screen.get();
}

void CopyDemoChosen(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::copy(TW_DEMO_GAME_DIR, folder, fs::copy_options::recursive);
    // Written after the copy, so it replaces any file of that name the demo carries.
    std::ofstream(folder / "DialogMode.txt") << "On\r\n";
}

Seen WatchToGame(XScreen& screen, const std::string& display, const std::vector<std::string>& command,
                 const EnvironmentChanges& environment, std::unique_ptr<Child>& child)
{
    const ScreenRect whole{0, 0, screen.Width(), screen.Height()};
    screen.MovePointer(0, 0);
    // Waits up to kGiveUp until no viewable top-level window is left, so the empty reading is of
    // the bare screen.
    for (const Clock::time_point until = Clock::now() + kGiveUp; screen.ShownWindow() && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::uint32_t> empty = screen.Rows(whole, whole.height);

    EnvironmentChanges changes{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
    changes.insert(changes.end(), environment.begin(), environment.end());
    child = std::make_unique<Child>(command, fs::path{}, changes);
    // One deadline from the child's start bounds both the wait for its window and the wait for it
    // to stand still.
    const Clock::time_point giveUp = child->StartedAt() + kGiveUp;
    std::optional<ScreenRect> window;
    // Polls every half millisecond and stops early if the child ends.
    while (!(window = screen.ShownWindow()) && Clock::now() < giveUp && child->Running())
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (!window)
        return {0, 0, "no window was shown"};
    std::vector<Reading> readings{Read(screen, *window, kWindowRows)};
    // A reading is kept only if it differs from the last one kept, and reading goes on until that
    // one is 300 ms old, so the final reading is the still window; at the deadline it is whatever
    // was last seen.
    while (Clock::now() - readings.back().at < kStill && Clock::now() < giveUp) {
        Reading reading = Read(screen, *window, kWindowRows);
        if (reading.pixels != readings.back().pixels)
            readings.push_back(std::move(reading));
    }
    // The empty screen where the window lies, read as its rows are.
    std::vector<std::uint32_t> under;
    for (int row = 0; row < kWindowRows; ++row) {
        // The same row spacing XScreen::Rows uses, so under lines up with each reading pixel by
        // pixel; in a window 600 high, row 1 lies 18 rows down.
        const int y = window->y + row * window->height / kWindowRows;
        // empty holds the whole screen row after row, whole.width pixels each.
        const auto from = empty.begin() + static_cast<std::ptrdiff_t>(y) * whole.width + window->x;
        under.insert(under.end(), from, from + window->width);
    }
    const std::vector<std::uint32_t>& still = readings.back().pixels;
    Seen seen;
    // The still reading matches itself on every changed pixel, so some reading qualifies unless
    // the window equals the empty screen or its rows could not be read; then launcherMs stays 0.
    for (const Reading& reading : readings)
        if (ShareShown(reading.pixels, still, under) >= 0.9) {
            seen.launcherMs = Ms(reading.at - child->StartedAt());
            break;
        }

    // The screen just before the click, the base every later reading is compared with.
    const std::vector<std::uint32_t> beforeClick = screen.Rows(whole, kScreenRows);
    const Clock::time_point clicked = Clock::now();
    // The Play button's position is taken as offsets from the window's top-left corner.
    screen.Click(window->x + kPlayButtonX, window->y + kPlayButtonY);
    for (;;) {
        const Reading reading = Read(screen, whole, kScreenRows);
        if (ShareChanged(reading.pixels, beforeClick) >= 0.5) {
            seen.playMs = Ms(reading.at - clicked);
            return seen;
        }
        // Checked after each reading, so a reading taken at the last moment still counts.
        if (Clock::now() - clicked > kGiveUp || !child->Running())
            return {0, 0, "no game picture was shown after the click"};
    }
}

}  // namespace bench
