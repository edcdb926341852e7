#pragma once
// The harness's front-end mode: the program runs as "tumblewick DIR" does,
// from the launcher, its windows real Qt widgets on the offscreen platform,
// the game afterwards on the headless window and the virtual clock. The
// driver plays the commands meant for the front end and leaves the game's
// own to the game-only player.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/CommandLine.h"
#include "tools/replay/ReplayScript.h"

namespace platform {
class HeadlessPlatform;
class TraceSink;
}  // namespace platform

namespace replay {

struct FrontEndOptions {
    bool enabled = false;                // --front-end
    std::string runtimeDir;              // --runtime-dir: lock DIR/tumblewick.lock; empty: no lock
    std::optional<int> osMajor;          // --os-major: the version the system answers
    std::vector<std::string> failFiles;  // --fail-files: names whose writes, renames onto and deletes fail
    bool refuseLinks = false;            // --refuse-links: the desktop takes no link, as one without a browser
};

// The command-line options of the front-end mode, stored into options.
std::vector<tools::Option> FrontEndArgumentOptions(FrontEndOptions& options);

// Ends the run with a script error; never returns.
using ScriptErrorHandler = std::function<void(const std::string& message)>;

class FrontEndDriver {
public:
    FrontEndDriver(platform::HeadlessPlatform& headless, std::string programFolder, const FrontEndOptions& options,
                   std::string scriptPath, std::string snapshotDir, platform::TraceSink& trace,
                   ScriptErrorHandler scriptError);
    ~FrontEndDriver();
    FrontEndDriver(const FrontEndDriver&) = delete;
    FrontEndDriver& operator=(const FrontEndDriver&) = delete;

    // Plays the command when it is the front end's; answers false when the
    // game-only player is to play it (the game window on top, or a command
    // that works anywhere).
    bool Play(const Command& command);
    // The end of the script: the launcher loads when no command did.
    void ScriptEnded();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace replay
