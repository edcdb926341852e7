/*
 * Runs the demo headless for benchmarks. A session makes a numbered fresh copy of the built demo,
 * lets the caller change it, then PrepareDemoPlay resets globals, installs headless media and the
 * throwing exit handler, and reads the settings StartGame takes. StartUntilFirstFrame starts the
 * game and advances the virtual clock until a frame is presented, after which ChangeScreen, Click
 * and Move drive it. The destructor closes the window, drops the screen, and FinishDemoPlay undoes
 * the preparation and deletes the copy.
 */
#include "bench/engine/DemoSession.h"

#include <stdexcept>

#include "bench/Scratch.h"
#include "engine/startup/Figmont_Game_Screen.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "frontend/GameStart.h"
#include "platform/sound/Media.h"
#include "platform/ProgramExit.h"
#include "platform/headless/HeadlessMedia.h"
#include "subgames/RegisterAllObjectKinds.h"

namespace bench {

namespace fs = std::filesystem;

fs::path FreshCopyOfDemo()
{
    // The counter gives each session in the process its own folder (demo-1, demo-2, ...), and
    // remove_all first clears one left by an earlier process.
    static int sessions = 0;
    const fs::path folder = ScratchFolder() / ("demo-" + std::to_string(++sessions));
    fs::remove_all(folder);
    fs::copy(BuiltDemoFolder(), folder, fs::copy_options::recursive);
    return folder;
}

DemoPlay PrepareDemoPlay(const fs::path& folder, int colorDepth, std::unique_ptr<platform::Media>& media)
{
    // The function-local static registers the object kinds only on the first call, however many
    // sessions follow.
    static const bool registered = [] {
        RegisterAllObjectKinds();
        return true;
    }();
    (void)registered;
    GlobalVariables::ResetAllGlobals();
    media = platform::MakeHeadlessMedia();
    platform::SetMedia(media.get());
    // The engine ends the program at shutdown; here that end unwinds to the
    // session instead.
    platform::SetExitHandler([](int code) { throw ProgramEnded{code}; });
    DemoPlay play;
    play.programFolder = frontend::ProgramFolderFrom(folder.string());
    frontend::SetLauncherGlobals();
    play.settings = frontend::ReadSettingsFiles(play.programFolder);
    // The requested depth overrides whatever the settings files chose.
    play.settings.nColorDepth = static_cast<std::int16_t>(colorDepth);
    return play;
}

void FinishDemoPlay(const fs::path& folder)
{
    platform::SetExitHandler(nullptr);
    GlobalVariables::ResetAllGlobals();
    platform::SetMedia(nullptr);
    // The error_code overload makes a failed removal go unreported instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

fs::path BuiltDemoFolder()
{
    const fs::path folder = TW_DEMO_GAME_DIR;
    if (!fs::is_directory(folder / "Info"))
        throw std::runtime_error("no built demo in " + folder.string() + " (build the demo_game target)");
    return folder;
}

// m_folder is declared first, so the copy exists before prepare runs and before PrepareDemoPlay
// reads it.
DemoSession::DemoSession(int colorDepth, const DemoPreparation& prepare) : m_folder(FreshCopyOfDemo())
{
    if (prepare)
        prepare(m_folder);
    m_play = PrepareDemoPlay(m_folder, colorDepth, m_media);
}

DemoSession::~DemoSession()
{
    // Closing the window may end the program through the exit handler, and the ProgramEnded that
    // this throws stops here.
    if (m_bStarted) {
        try {
            m_headless.CloseWindow();
        } catch (const ProgramEnded&) {
        }
    }
    m_headless.Window().SetEventHandler(nullptr);
    m_screen.reset();
    FinishDemoPlay(m_folder);
}

bool DemoSession::StartUntilFirstFrame()
{
    m_bStarted = true;
    m_screen = frontend::StartGame(m_headless.Window(), m_play.programFolder, m_play.settings);
    // The loop allows up to 1000 virtual milliseconds in 1 ms steps, and gives up early if the
    // game asks to quit.
    for (int waited = 0; m_headless.Window().PresentCount() == 0; ++waited) {
        if (waited >= 1000 || !m_headless.AdvanceMs(1))
            return false;
    }
    return true;
}

void DemoSession::ChangeScreen(const std::string& screenName)
{
    // For example, "floor1hall1" is sent as "cs_floor1hall1".
    MessageCalls::Send(Layer(), "cs_" + screenName, nullptr, VerifyMode::Off);
}

void DemoSession::Click(int x, int y)
{
    m_headless.MouseMove(static_cast<float>(x), static_cast<float>(y));
    // The pointer is moved first, so it is already at the point when the button goes down.
    m_headless.MouseDown(platform::MouseButton::Left, static_cast<float>(x), static_cast<float>(y));
}

void DemoSession::Move(int x, int y) { m_headless.MouseMove(static_cast<float>(x), static_cast<float>(y)); }

GameLogicLayer& DemoSession::Layer()
{
    // This throws until StartGame has set the logic layer global.
    if (!GlobalVariables::g_ptrGameLogicLayer)
        throw std::runtime_error("the demo has no logic layer (it did not start)");
    return *GlobalVariables::g_ptrGameLogicLayer;
}

}  // namespace bench
