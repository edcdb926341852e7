/*
 * Finds or starts the X and sound servers the play benchmarks run beside, each once per process.
 * XServer takes the display given through UseXDisplay if that was set before the first call,
 * checking its screen size, and otherwise starts Xvfb; SoundServer starts pulseaudio. A started
 * server runs as a Child held in a function-local static owner and is polled with WaitUntil until
 * ready. The resulting Server, holding either its address or the reason there is none, is built
 * once and returned to every later caller.
 */
#include "bench/play/Servers.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "bench/Process.h"
#include "bench/Scratch.h"
#include "bench/play/XScreen.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// The size every screen must have, whether named or started; the Xvfb arguments ask for the same
// size.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// How long WaitUntil polls a started server before it gives up.
constexpr auto kStartWait = std::chrono::seconds(10);

// A function-local static, so UseXDisplay can fill it before XServer first reads it; once XServer
// has built its Server, a later name changes nothing.
std::optional<std::string>& NamedDisplay()
{
    static std::optional<std::string> display;
    return display;
}

// Searches the folders of PATH in order, skipping empty entries, for a file this process may
// execute; the first one found wins, and with PATH unset nothing is found.
std::optional<fs::path> OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return fs::path(folder) / program;
    return std::nullopt;
}

// Waits until ready() or the child ended or kStartWait passed.
template <class Ready>
bool WaitUntil(Child& child, Ready ready)
{
    // Polls every 10 ms, and asks ready before it asks whether the child still runs, so a server
    // that became ready and then ended still counts as ready.
    const auto until = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < until) {
        if (ready())
            return true;
        if (!child.Running())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Empty when the display answers and its screen is 1920 by 1080, otherwise the reason why not; the
// connection is opened only for this check and dropped on return.
std::string WhyNotTheScreen(const std::string& display)
{
    std::string why;
    const auto screen = XScreen::Open(display, why);
    if (!screen)
        return why;
    if (screen->Width() != kScreenWidth || screen->Height() != kScreenHeight)
        return "the screen of " + display + " is " + std::to_string(screen->Width()) + " by " +
               std::to_string(screen->Height()) + ", not 1920 by 1080";
    return {};
}

// An Xvfb of our own, on the first display free (it tells which).
Server StartXServer(std::unique_ptr<Child>& owner)
{
    const auto xvfb = OnPath("Xvfb");
    if (!xvfb)
        return {{}, "no X display given (--x-display=:N) and no Xvfb to start one (apt-get install xvfb)"};
    const fs::path told = ScratchFolder() / "x-display";
    owner = std::make_unique<Child>(std::vector<std::string>{xvfb->string(), "-displayfd", "3", "-screen", "0",
                                                             "1920x1080x24", "-nolisten", "tcp", "-noreset"},
                                    fs::path{}, EnvironmentChanges{}, told);
    std::string number;
    // The line counts only when it is not empty and the stream is still good after it, which needs
    // the newline after the number to have been written, so a half-written number is never taken.
    const bool ready = WaitUntil(*owner, [&] {
        std::ifstream in(told);
        std::string line;
        return std::getline(in, line) && !line.empty() && in.good() && (number = line, true);
    });
    if (!ready)
        return {{}, "the Xvfb started for the benchmarks did not tell its display"};
    // A line of 3, for example, gives the display :3, which is then checked just as a named
    // display is.
    const std::string display = ":" + number;
    if (std::string why = WhyNotTheScreen(display); !why.empty())
        return {{}, why};
    return {display, {}};
}

Server StartSoundServer(std::unique_ptr<Child>& owner)
{
    const auto pulseaudio = OnPath("pulseaudio");
    if (!pulseaudio)
        return {{}, "no sound server to start (apt-get install pulseaudio)"};
    // Its home, runtime and config folders all point into this scratch folder, so the server's
    // files stay there.
    const fs::path home = ScratchFolder() / "sound";
    fs::create_directories(home);
    const fs::path socket = home / "native";
    // Its files in its own folder; one sink that plays into nothing.
    owner = std::make_unique<Child>(
        std::vector<std::string>{pulseaudio->string(), "-n", "--daemonize=no", "--exit-idle-time=-1",
                                 "--use-pid-file=no", "-L", "module-null-sink sink_name=bench", "-L",
                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket.string()},
        fs::path{},
        EnvironmentChanges{"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + home.string(),
                           "XDG_CONFIG_HOME=" + home.string()});
    // Ready once its unix socket exists; that socket is also the address handed out.
    if (!WaitUntil(*owner, [&] { return fs::exists(socket); }))
        return {{}, "the sound server started for the benchmarks did not open its socket"};
    return {"unix:" + socket.string(), {}};
}

}  // namespace

void UseXDisplay(const std::string& display) { NamedDisplay() = display; }

const Server& XServer()
{
    // Holds the started Xvfb for the rest of the process; stays empty when a display was named.
    static std::unique_ptr<Child> owner;
    // Built on the first call only, so a failure is kept too and returned to every later caller.
    static const Server server = [] {
        if (NamedDisplay()) {
            const std::string why = WhyNotTheScreen(*NamedDisplay());
            return why.empty() ? Server{*NamedDisplay(), {}} : Server{{}, why};
        }
        return StartXServer(owner);
    }();
    return server;
}

const Server& SoundServer()
{
    static std::unique_ptr<Child> owner;
    static const Server server = StartSoundServer(owner);
    return server;
}

// A path in the scratch folder that nothing in this file listens on; the sound server started here
// uses sound/native instead.
std::string NoSoundServer() { return "unix:" + (ScratchFolder() / "no-sound-server").string(); }

}  // namespace bench
