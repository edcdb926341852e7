#include "tools/replay/ReplayRun.h"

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
#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#endif
#include "tools/replay/RandomNumbers.h"
#include "tools/replay/ReplayScript.h"
#include "tools/replay/TraceFile.h"

#if defined(__SANITIZE_ADDRESS__)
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

std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    std::vector<tools::Option> table = {
        tools::StoreText("--game", options.gameDir),      tools::StoreText("--script", options.scriptPath),
        tools::StoreText("--trace", options.tracePath),   tools::StoreText("--snapshot-dir", options.snapshotDir),
        tools::StoreText("--random", options.randomPath),
    };
    for (tools::Option& option : FrontEndArgumentOptions(options.frontEnd))
        table.push_back(std::move(option));
    const tools::Parsed parsed = tools::Parse(arguments, table, tools::OtherWords::Refused);
    if (!parsed.ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    if (options.gameDir.empty() || options.scriptPath.empty()) {
        error = "--game and --script are required";
        return std::nullopt;
    }
    const FrontEndOptions& frontEnd = options.frontEnd;
    if (!frontEnd.enabled &&
        (!frontEnd.runtimeDir.empty() || frontEnd.osMajor || !frontEnd.failFiles.empty() || frontEnd.refuseLinks)) {
        error = "--runtime-dir, --os-major, --fail-files and --refuse-links need --front-end";
        return std::nullopt;
    }
    return options;
}

namespace {

std::optional<std::string> ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shown frame as a 24-bit bitmap at a host path outside the game
// folder; false when it could not be written whole.
bool WriteSnapshot(const std::string& hostPath, const platform::FrameBuffer& frame)
{
    const platform::Image image{platform::FrameBuffer::kWidth, platform::FrameBuffer::kHeight, frame.Pixels()};
    const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(image);
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

TraceFile g_trace;

// Every end goes through here: the process ends without unwinding into the
// engine, as a killed game or an ended program would.
[[noreturn]] void Finish(ExitStatus status)
{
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
    Player(platform::HeadlessPlatform& headless, std::string snapshotDir, std::string scriptPath,
           FrontEndDriver* frontEnd)
        : m_headless(headless),
          m_snapshotDir(std::move(snapshotDir)),
          m_scriptPath(std::move(scriptPath)),
          m_frontEnd(frontEnd)
    {
        m_headless.Dialogs().SetBadReplyHandler([this](platform::MessageBoxResult, const std::string& text) {
            Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) +
                                   ": the reply queued is not a button of the box '" + text + "'");
        });
    }

    void Play(const Command& command)
    {
        m_line = command.line;
        if (m_frontEnd && m_frontEnd->Play(command))
            return;
        std::visit([this](const auto& action) { Do(action); }, command.action);
    }

private:
    void Do(const Wait& wait)
    {
        if (!m_headless.AdvanceMs(wait.ms))
            Finish(kScriptDone);  // the event loop was told to quit
    }
    void Do(const Move& move) { m_headless.MouseMove(move.x, move.y); }
    void Do(const Click& click)
    {
        m_headless.MouseMove(click.x, click.y);
        m_headless.MouseDown(click.button, click.x, click.y);
    }
    void Do(const Answer& answer) { m_headless.QueueInputAnswer(answer.text); }
    // The game window hears characters only.
    void Do(const Key& key)
    {
        if (key.code)
            m_headless.KeyPress(*key.code);
    }
    void Do(const Deactivate&) { m_headless.ActivateApp(false); }
    void Do(const Activate&) { m_headless.ActivateApp(true); }
    void Do(const Snapshot& snapshot)
    {
        const std::string path = (fs::path(m_snapshotDir) / snapshot.fileName).string();
        if (!WriteSnapshot(path, m_headless.Window().LastFrame()))
            Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) + ": cannot write " + path);
    }
    void Do(const Close&)
    {
        // The orderly shutdown ends the program through the exit handler.
        m_headless.CloseWindow();
        Finish(kScriptDone);
    }
    // As the real program on a signal: the game window's close.
    void Do(const Signal&) { Do(Close{}); }
    void Do(const Reply& reply) { m_headless.Dialogs().QueueReply(reply.answer); }
    // The front end's commands never reach the game window.
    template <class FrontEndOnly>
    void Do(const FrontEndOnly&)
    {
        Fail(kScriptError, m_scriptPath + ":" + std::to_string(m_line) + ": this command needs --front-end");
    }

    platform::HeadlessPlatform& m_headless;
    std::string m_snapshotDir;
    std::string m_scriptPath;
    FrontEndDriver* m_frontEnd;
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
    for (const Command& command : script.commands)
        if (NeedsFrontEnd(command.action))
            Fail(kScriptError, scriptPath + ":" + std::to_string(command.line) + ": this command needs --front-end");
}

void PrepareSnapshotDir(const std::string& dir)
{
    std::error_code problem;
    fs::create_directories(dir, problem);
    if (!fs::is_directory(dir))
        Fail(kBadUsage, "cannot make the snapshot folder " + dir);
}

}  // namespace

void Run(const Options& options)
{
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
    if (!options.tracePath.empty() && !g_trace.Open(options.tracePath))
        Fail(kBadUsage, "cannot write the trace " + options.tracePath);
    const std::vector<float> randomNumbers =
        options.randomPath.empty() ? std::vector<float>{} : ReadRandomNumbers(options.randomPath);

    const std::string folder = frontend::ProgramFolderFrom(options.gameDir);
    platform::HeadlessPlatform headless;
    // Without --random the backend's generator, seeded from the virtual
    // clock, serves: runs repeat either way.
    platform::ScriptedRandom scriptedRandom(randomNumbers);
    if (!options.randomPath.empty())
        platform::SetRandom(&scriptedRandom);
#ifdef TW_WITH_FFMPEG
    platform::RegisterFfmpegSoundDecoder();
#endif
    // Sounds are not heard; their lengths follow the virtual clock.
    const std::unique_ptr<platform::Media> media = platform::MakeHeadlessMedia();
    platform::SetMedia(media.get());
    platform::SetTraceSink(&g_trace);
    platform::SetTracePathPrefix(folder);
    platform::SetExitHandler(
        [](int exitCode) { Finish(exitCode == GlobalVariables::kOrderlyExit ? kScriptDone : kFatalEnd); });

    if (options.frontEnd.enabled) {
        FrontEndDriver frontEnd(headless, folder, options.frontEnd, options.scriptPath, snapshotDir, g_trace,
                                [](const std::string& message) { Fail(kScriptError, message); });
        Player player(headless, snapshotDir, options.scriptPath, &frontEnd);
        for (const Command& command : script.commands)
            player.Play(command);
        frontEnd.ScriptEnded();
        Finish(kScriptDone);
    }

    // As the launcher's Play, with no settings file written.
    const frontend::GameScreen screen = frontend::PlayGameFolder(headless.Window(), folder);

    Player player(headless, snapshotDir, options.scriptPath, nullptr);
    for (const Command& command : script.commands)
        player.Play(command);
    // The end of a script without close: the game is left as a killed one.
    Finish(kScriptDone);
}

}  // namespace replay
