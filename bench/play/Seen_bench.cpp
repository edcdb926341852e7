// The program and its peer (Peer.h) as a player sees them on an X screen of
// 1920 by 1080 (Servers.h), watched from outside: the time from the start of
// the process to its first window's pixels on the screen, and from a click
// on Play (the peer: on its window) to the first pixels of the game's
// picture. The program is the one a player starts (tumblewick), on a fresh
// copy of the demo whose age group was chosen before, with no sound device.
//
// The screen is read in rows across it, a millisecond or so apart. The
// first window counts as shown at the first reading that already shows at
// least nine tenths of what it shows once it is still (300 ms unchanged);
// the game, at the first reading in which half the rows' pixels differ from
// the screen before the click: the first screen of the demo covers the
// middle three quarters of the screen with colour, where the full-screen
// window stands black before its first frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/Process.h"
#include "bench/Scratch.h"
#include "bench/play/Peer.h"
#include "bench/play/Servers.h"
#include "bench/play/XScreen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(10);
constexpr auto kStill = std::chrono::milliseconds(300);
constexpr int kWindowRows = 32;
constexpr int kScreenRows = 27;

struct Reading {
    Clock::time_point at;
    std::vector<std::uint32_t> pixels;
};

// A reading of the rows, timed half way through it. A pause of a
// millisecond first leaves the X server to the program most of the time.
Reading Read(bench::XScreen& screen, const bench::ScreenRect& area, int rows)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point before = Clock::now();
    std::vector<std::uint32_t> pixels = screen.Rows(area, rows);
    return {before + (Clock::now() - before) / 2, std::move(pixels)};
}

// Among the pixels the still window changes on the empty screen, the share
// a reading already shows.
double ShareShown(const std::vector<std::uint32_t>& reading, const std::vector<std::uint32_t>& still,
                  const std::vector<std::uint32_t>& under)
{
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
    return reading.empty() ? 0.0 : static_cast<double>(changed) / static_cast<double>(reading.size());
}

double Ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

struct Seen {
    double launcherMs = 0;
    double playMs = 0;
    std::string failure;
};

Seen Watch(bench::XScreen& screen, const std::vector<std::string>& command, const std::string& display)
{
    const bench::ScreenRect whole{0, 0, screen.Width(), screen.Height()};
    screen.MovePointer(0, 0);
    for (const Clock::time_point until = Clock::now() + kGiveUp; screen.ShownWindow() && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<std::uint32_t> empty = screen.Rows(whole, whole.height);

    bench::Child child(command, {},
                       {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "PULSE_SERVER=" + bench::NoSoundServer()});
    const Clock::time_point giveUp = child.StartedAt() + kGiveUp;
    std::optional<bench::ScreenRect> window;
    while (!(window = screen.ShownWindow()) && Clock::now() < giveUp && child.Running())
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (!window)
        return {0, 0, "no window was shown"};
    std::vector<Reading> readings{Read(screen, *window, kWindowRows)};
    while (Clock::now() - readings.back().at < kStill && Clock::now() < giveUp) {
        Reading reading = Read(screen, *window, kWindowRows);
        if (reading.pixels != readings.back().pixels)
            readings.push_back(std::move(reading));
    }
    // The empty screen where the window lies, read as its rows are.
    std::vector<std::uint32_t> under;
    for (int row = 0; row < kWindowRows; ++row) {
        const int y = window->y + row * window->height / kWindowRows;
        const auto from = empty.begin() + static_cast<std::ptrdiff_t>(y) * whole.width + window->x;
        under.insert(under.end(), from, from + window->width);
    }
    const std::vector<std::uint32_t>& still = readings.back().pixels;
    Seen seen;
    for (const Reading& reading : readings)
        if (ShareShown(reading.pixels, still, under) >= 0.9) {
            seen.launcherMs = Ms(reading.at - child.StartedAt());
            break;
        }

    const std::vector<std::uint32_t> beforeClick = screen.Rows(whole, kScreenRows);
    const Clock::time_point clicked = Clock::now();
    screen.Click(window->x + bench::kPlayButtonX, window->y + bench::kPlayButtonY);
    for (;;) {
        const Reading reading = Read(screen, whole, kScreenRows);
        if (ShareChanged(reading.pixels, beforeClick) >= 0.5) {
            seen.playMs = Ms(reading.at - clicked);
            return seen;
        }
        if (Clock::now() - clicked > kGiveUp || !child.Running())
            return {0, 0, "no game picture was shown after the click"};
    }
}

enum class Who { Program, Peer };

void PlaySeen(benchmark::State& state, Who who)
{
    const bench::Server& server = bench::XServer();
    if (server.address.empty()) {
        state.SkipWithError(("no X screen to watch: " + server.why).c_str());
        return;
    }
    // One connection for the whole run: an X server that resets as its last
    // client leaves would refuse the next for a moment.
    static std::string why;
    static const std::unique_ptr<bench::XScreen> screen = bench::XScreen::Open(server.address, why);
    if (!screen) {
        state.SkipWithError(why.c_str());
        return;
    }
    const fs::path game = bench::ScratchFolder() / "seen-game";
    for (auto _ : state) {
        std::vector<std::string> command = bench::PeerCommand(TW_DEMO_GAME_DIR);
        if (who == Who::Program) {
            fs::remove_all(game);
            fs::copy(TW_DEMO_GAME_DIR, game, fs::copy_options::recursive);
            // The age group was chosen at an earlier start.
            std::ofstream(game / "DialogMode.txt") << "On\r\n";
            command = {TW_APP_EXE, game.string()};
        }
        const Seen seen = Watch(*screen, command, server.address);
        if (!seen.failure.empty()) {
            state.SkipWithError((command.front() + ": " + seen.failure).c_str());
            break;
        }
        state.SetIterationTime(seen.playMs / 1e3);
        state.counters["launcher_ms"] = seen.launcherMs;
        state.counters["play_ms"] = seen.playMs;
    }
    std::error_code ignored;
    fs::remove_all(game, ignored);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Program/play_seen", PlaySeen, Who::Program)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Peer/play_seen", PlaySeen, Who::Peer)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
