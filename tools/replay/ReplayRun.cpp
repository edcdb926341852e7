/*
 * Reads tumblewick-replay's command line and runs one replay. Run checks the game folder, parses
 * the script, prepares the snapshot folder, trace and random numbers, and installs the headless
 * media, trace sink and exit handler. It then either hands the script to a FrontEndDriver through
 * Player, or starts the game folder directly and lets Player map each command to a call on
 * HeadlessPlatform. Every end, including the engine's own exit, goes through Finish, which flushes
 * and calls _Exit with an ExitStatus.
 */
#include "tools/replay/ReplayRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <type_traits>

#include "engine/startup/StartupShutdown.h"
#include "frontend/GameStart.h"
#include "frontend/Settings.h"
#include "platform/ProgramExit.h"
#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/Images.h"
#include "platform/time/ScriptedRandom.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#endif
#include "tools/replay/RandomNumbers.h"
#include "tools/replay/ReplayScript.h"
#include "tools/replay/TraceFile.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an AddressSanitizer build with __SANITIZE_ADDRESS__, Clang with __has_feature, so
// either compiler turns on the end-of-run leak check.
#define TW_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_LEAK_CHECK_AT_END 1
#endif
#endif
#ifdef TW_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

namespace replay {

namespace fs = std::filesystem;

namespace {

const tools::Program kProgram{"tumblewick-replay",
                              "Plays a script against a game folder without a window, on a virtual clock, and "
                              "writes the trace of what the game did."};

// Each entry stores into the given options, so options must outlive the table; the front end's
// flags are appended after the game-only ones.
std::vector<tools::Option> ArgumentTable(Options& options)
{
    std::vector<tools::Option> table = {
        tools::StoreText("--game", options.gameDir, "DIR", "The game folder to play (required)."),
        tools::StoreText("--script", options.scriptPath, "FILE", "The script to play, one command a line (required)."),
        tools::StoreText("--trace", options.tracePath, "FILE", "Where the trace of what the game did is written."),
        tools::StoreText("--snapshot-dir", options.snapshotDir, "DIR",
                         "Where snapshots are written (default: the current folder)."),
        tools::StoreText("--random", options.randomPath, "FILE",
                         "The random numbers the game draws, one a line (default: seeded from the clock)."),
    };
    for (tools::Option& option : FrontEndArgumentOptions(options.frontEnd))
        table.push_back(std::move(option));
    return table;
}

// Flags that only the front end reads are refused without --front-end; for example, "--os-major
// 10" alone is refused.
std::optional<std::string> WhyNotARun(const Options& options)
{
    if (options.gameDir.empty() || options.scriptPath.empty())
        return "--game and --script are required";
    const FrontEndOptions& frontEnd = options.frontEnd;
    if (!frontEnd.enabled &&
        (!frontEnd.runtimeDir.empty() || frontEnd.osMajor || !frontEnd.failFiles.empty() || frontEnd.refuseLinks))
        return "--runtime-dir, --os-major, --fail-files and --refuse-links need --front-end";
    return std::nullopt;
}

}  // namespace

std::optional<Options> ReadArguments(int argc, char** argv, int& endStatus)
{
    Options options;
    const std::vector<tools::Option> table = ArgumentTable(options);
    const platform::CommandLineForm form = tools::FormOf(kProgram, table);
    const platform::ProgramCommandLine line = platform::ReadProgramCommandLine(argc, argv, form);
    if (line.endStatus) {
        endStatus = *line.endStatus;
        return std::nullopt;
    }
    // Combination checks run only after every word was taken; the first refusal is shown with the
    // usage and gives the exit status.
    std::optional<std::string> refusal = tools::Take(line.words, table);
    if (!refusal)
        refusal = WhyNotARun(options);
    if (refusal) {
        endStatus = platform::RefuseCommandLine(form, *refusal);
        return std::nullopt;
    }
    return options;
}

namespace {

// Binary mode keeps the bytes as they are; nothing is returned when the file cannot be opened.
std::optional<std::string> ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the shown frame as a 24-bit bitmap at a host path outside the
// game folder. Its room is taken before the game starts and the file written
// without a stream's buffer, so that a game that uses up the memory (the
// demo with hostile pictures under a limit) still has its frames written.
class SnapshotWriter {
public:
    // The image is built over the blank frame and encoded once, so its pixel buffer and m_bytes
    // are sized before the game can use up the memory.
    SnapshotWriter()
    {
        m_image = {platform::FrameBuffer::kWidth, platform::FrameBuffer::kHeight, m_frame.Pixels()};
        platform::EncodeBmp24(m_image, m_bytes);
    }

    // False when it could not be written whole.
    bool Write(const std::string& hostPath, const platform::HeadlessWindow& window)
    {
        window.CopyLastFrame(m_frame);
        // The frame's pixels are copied into the image's buffer, which was sized at construction,
        // and then re-encoded into m_bytes.
        std::copy(m_frame.Pixels().begin(), m_frame.Pixels().end(), m_image.pixels.begin());
        platform::EncodeBmp24(m_image, m_bytes);
        // O_TRUNC replaces an older snapshot of the same name.
        const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::uint8_t* data = m_bytes.data();
        std::size_t left = m_bytes.size();
        // Partial writes advance the pointer, and EINTR is retried. Any other failure, or a zero
        // write, stops with bytes left, so Write answers false.
        while (left > 0) {
            const ssize_t put = ::write(fd, data, left);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            data += put;
            left -= static_cast<std::size_t>(put);
        }
        // A failing close also counts as a failed write.
        return ::close(fd) == 0 && left == 0;
    }

private:
    platform::FrameBuffer m_frame;
    platform::Image m_image;
    std::vector<std::uint8_t> m_bytes;
};

// Global so that Finish, reached from the capture-free exit handler, can flush it.
TraceFile g_trace;

// Every end goes through here: the process ends without unwinding into the
// engine, as a killed game or an ended program would.
[[noreturn]] void Finish(ExitStatus status)
{
    // _Exit runs no destructors and flushes no streams, so the trace and stdio are flushed here
    // first. A leak found later turns only a clean kScriptDone into kLeaked, and other statuses
    // stay.
    g_trace.Flush();
    std::fflush(nullptr);
#ifdef TW_LEAK_CHECK_AT_END
    // _Exit skips the leak check LeakSanitizer runs at exit; what the game
    // still holds is reachable and not reported.
    if (__lsan_do_recoverable_leak_check() != 0 && status == kScriptDone)
        status = kLeaked;
#endif
    std::_Exit(status);
}

[[noreturn]] void Fail(ExitStatus status, const std::string& message)
{
    std::cerr << "tumblewick-replay: " << message << '\n';
    Finish(status);
}

class Player {
public:
    Player(platform::HeadlessPlatform& headless, std::string snapshotDir, SnapshotWriter& snapshots,
           std::string scriptPath, FrontEndDriver* frontEnd)
        : m_headless(headless),
          m_snapshotDir(std::move(snapshotDir)),
          m_snapshots(snapshots),
          m_scriptPath(std::move(scriptPath)),
          m_frontEnd(frontEnd)
    {
        // A queued reply that is not a button of the box ends the run as a script error. The
        // message names the line of the command being played, since Play set m_line first.
        m_headless.Dialogs().SetBadReplyHandler([this](platform::MessageBoxResult, const std::string& text) {
            Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) +
                                   ": the reply queued is not a button of the box '" + text + "'");
        });
    }

    void Play(const Command& command)
    {
        m_line = command.line;
        // The front end sees every command first; only those it declines reach the game-only
        // overloads.
        if (m_frontEnd && m_frontEnd->Play(command))
            return;
        // The overload is chosen by the action's type; a type without its own overload falls to
        // the template below.
        std::visit([this](const auto& action) { Do(action); }, command.action);
    }

private:
    void Do(const Wait& wait)
    {
        // AdvanceMs answers false when the event loop was told to quit.
        if (!m_headless.AdvanceMs(wait.ms))
            Finish(kScriptDone);  // the event loop was told to quit
    }
    void Do(const Move& move) { m_headless.MouseMove(move.x, move.y); }
    void Do(const Click& click)
    {
        // The pointer is moved first so the press happens where the mouse is.
        m_headless.MouseMove(click.x, click.y);
        m_headless.MouseDown(click.button, click.x, click.y);
    }
    void Do(const Answer& answer) { m_headless.QueueInputAnswer(answer.text); }
    // The game window hears characters only.
    void Do(const Key& key)
    {
        // Keys without a character code are dropped.
        if (key.code)
            m_headless.KeyPress(*key.code);
    }
    void Do(const Deactivate&) { m_headless.ActivateApp(false); }
    void Do(const Activate&) { m_headless.ActivateApp(true); }
    void Do(const Snapshot& snapshot)
    {
        const std::string path = (fs::path(m_snapshotDir) / snapshot.fileName).string();
        if (!m_snapshots.Write(path, m_headless.Window()))
            Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) + ": cannot write " + path);
    }
    void Do(const Close&)
    {
        // The orderly shutdown ends the program through the exit handler.
        m_headless.CloseWindow();
        // Reached only when CloseWindow returns instead of ending the program through the exit
        // handler.
        Finish(kScriptDone);
    }
    // As the real program on a signal: the game window's close.
    void Do(const Signal&) { Do(Close{}); }
    void Do(const Reply& reply) { m_headless.Dialogs().QueueReply(reply.answer); }
    // The front end's commands never reach the game window.
    template <class FrontEndOnly>
    void Do(const FrontEndOnly&)
    {
        // Exact overloads win over this template, so it catches only the front end's actions. It
        // can be reached only when --front-end is on and the driver declined the command.
        Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) + ": this command needs --front-end");
    }

    platform::HeadlessPlatform& m_headless;
    std::string m_snapshotDir;
    SnapshotWriter& m_snapshots;
    std::string m_scriptPath;
    FrontEndDriver* m_frontEnd;
    // Stays 0 until the first command is played.
    int m_line = 0;
};

// The numbers of --random, or the end of the run naming the bad line.
std::vector<float> ReadRandomNumbers(const std::string& path)
{
    const auto text = ReadHostFile(path);
    if (!text)
        Fail(kBadUsage, "cannot read the random numbers " + path);
    RandomNumbers parsed = ParseRandomNumbers(*text);
    if (parsed.error)
        Fail(kBadUsage, path + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message);
    return std::move(parsed.numbers);
}

// Front-end commands in a game-only run are refused before anything runs.
void RefuseFrontEndCommands(const Script& script, const std::string& scriptPath)
{
    // Runs before the game starts, so such a script fails without anything being played.
    for (const Command& command : script.commands)
        if (NeedsFrontEnd(command.action))
            Fail(kScriptError, scriptPath + ":" + std::to_string(command.line) + ": this command needs --front-end");
}

void PrepareSnapshotDir(const std::string& dir)
{
    std::error_code problem;
    // The error code is ignored; is_directory decides, so a folder that exists or was just made
    // passes, and a plain file at that path fails.
    fs::create_directories(dir, problem);
    if (!fs::is_directory(dir))
        Fail(kBadUsage, "cannot make the snapshot folder " + dir);
}

}  // namespace

void Run(const Options& options)
{
    // Usage errors (kBadUsage) on the folder and script file come before script errors
    // (kScriptError) on the parsed lines.
    if (!fs::is_directory(options.gameDir))
        Fail(kBadUsage, "no game folder " + options.gameDir);
    const auto text = ReadHostFile(options.scriptPath);
    if (!text)
        Fail(kBadUsage, "cannot read the script " + options.scriptPath);
    const Script script = ParseScript(*text);
    if (script.error)
        Fail(kScriptError,
             options.scriptPath + ":" + std::to_string(script.error->line) + ": " + script.error->message);
    if (!options.frontEnd.enabled)
        RefuseFrontEndCommands(script, options.scriptPath);
    const std::string snapshotDir = options.snapshotDir.empty() ? "." : options.snapshotDir;
    PrepareSnapshotDir(snapshotDir);
    // Made here, before the game starts, so its buffers already exist when frames are written.
    SnapshotWriter snapshots;
    // The trace opens only when --trace was given.
    if (!options.tracePath.empty() && !g_trace.Open(options.tracePath))
        Fail(kBadUsage, "cannot write the trace " + options.tracePath);
    const std::vector<float> randomNumbers =
        options.randomPath.empty() ? std::vector<float>{} : ReadRandomNumbers(options.randomPath);

    const std::string folder = frontend::ProgramFolderFrom(options.gameDir);
    platform::HeadlessPlatform headless;
    // Without --random the backend's generator, seeded from the virtual
    // clock, serves: runs repeat either way.
    platform::ScriptedRandom scriptedRandom(randomNumbers);
    // The scripted source is installed only with --random. It lives on Run's frame, which never
    // returns, so the pointer stays valid until _Exit.
    if (!options.randomPath.empty())
        platform::SetRandom(&scriptedRandom);
#ifdef TW_WITH_FFMPEG
    platform::RegisterFfmpegSoundDecoder();
#endif
    // Sounds are not heard; their lengths follow the virtual clock.
    const std::unique_ptr<platform::Media> media = platform::MakeHeadlessMedia();
    // Like the scripted source, the media outlives every use because Run ends only through Finish.
    platform::SetMedia(media.get());
    platform::SetTraceSink(&g_trace);
    platform::SetTracePathPrefix(folder);
    // An orderly shutdown counts as a finished script; any other exit code is a fatal end.
    platform::SetExitHandler(
        [](int exitCode) { Finish(exitCode == GlobalVariables::kOrderlyExit ? kScriptDone : kFatalEnd); });

    if (options.frontEnd.enabled) {
        // Finish below never returns, so a front-end run never reaches the game-only start that
        // follows.
        FrontEndDriver frontEnd(headless, folder, options.frontEnd, options.scriptPath, snapshotDir, g_trace,
                                [](const std::string& message) { Fail(kScriptError, message); });
        Player player(headless, snapshotDir, snapshots, options.scriptPath, &frontEnd);
        for (const Command& command : script.commands)
            player.Play(command);
        frontEnd.ScriptEnded();
        Finish(kScriptDone);
    }

    // As the launcher's Play, with no settings file written.
    const frontend::GameScreen screen = frontend::PlayGameFolder(headless.Window(), folder);

    // Without a front end, every command goes straight to the Do overloads.
    Player player(headless, snapshotDir, snapshots, options.scriptPath, nullptr);
    for (const Command& command : script.commands)
        player.Play(command);
    // The end of a script without close: the game is left as a killed one.
    Finish(kScriptDone);
}

}  // namespace replay
