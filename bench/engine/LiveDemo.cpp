/*
 * Runs the demo on the live Qt platform and its real event loop to measure time spent. The
 * constructor copies and prepares the demo, then creates the Qt platform before PrepareDemoPlay.
 * Start runs the loop in 10 ms slices until pixels are presented. RunFor runs the loop for a set
 * time, optionally calling back once per draw interval, and reports wall time, process CPU time
 * and pixels presented.
 */
#include "bench/engine/LiveDemo.h"

#include <sys/resource.h>

#include <chrono>

#include "bench/engine/DemoSession.h"
#include "engine/startup/Figmont_Game_Screen.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "frontend/GameStart.h"
#include "platform/time/EventLoop.h"
#include "platform/sound/Media.h"
#include "platform/time/Timers.h"
#include "platform/forms/Window.h"

namespace bench {

// User plus system time of the whole process, with tv_usec in microseconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

LiveDemo::LiveDemo(int colorDepth, const DemoPreparation& prepare) : m_folder(FreshCopyOfDemo())
{
    if (prepare)
        prepare(m_folder);
    m_qt = std::make_unique<platform::QtPlatform>(m_argc, m_argv);
    m_play = PrepareDemoPlay(m_folder, colorDepth, m_media);
}

LiveDemo::~LiveDemo()
{
    // Unloading can end the program through the exit handler, which throws ProgramEnded.
    if (m_bStarted && m_screen) {
        try {
            m_screen->OnUnload();
        } catch (const ProgramEnded&) {
        }
    }
    m_qt->Window().SetEventHandler(nullptr);
    m_screen.reset();
    FinishDemoPlay(m_folder);
    // The Qt platform goes last, after the screen and the globals.
    m_qt.reset();
}

bool LiveDemo::Start()
{
    m_bStarted = true;
    m_screen = frontend::StartGame(m_qt->Window(), m_play.programFolder, m_play.settings);
    // Waits up to 2000 ms of real loop time for the first presented pixels.
    for (int waited = 0; m_qt->PresentedPixels() == 0; waited += 10) {
        if (waited >= 2000)
            return false;
        RunFor(10);
    }
    return true;
}

void LiveDemo::ChangeScreen(const std::string& screenName)
{
    // Does nothing while there is no logic layer.
    if (GlobalVariables::g_ptrGameLogicLayer)
        MessageCalls::Send(*GlobalVariables::g_ptrGameLogicLayer, "cs_" + screenName, nullptr, VerifyMode::Off);
}

LiveDemo::Spent LiveDemo::RunFor(int ms, const std::function<void(int tick)>& each)
{
    int ticks = 0;
    int ticker = 0;
    // A ticker id of 0 means no ticker, and each receives the tick index 0, 1, 2 and so on.
    if (each)
        ticker =
            platform::GetTimers().SetTimer(GameLogicLayer::kDrawIntervalMs, [&](int, std::int64_t) { each(ticks++); });
    // The stopper quits the event loop after ms, which makes Run return.
    const int stopper = platform::GetTimers().SetTimer(ms, [](int, std::int64_t) { platform::GetEventLoop().Quit(0); });
    // The snapshots are taken just before Run, so the figures cover only the loop.
    const std::int64_t presented = m_qt->PresentedPixels();
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    platform::GetEventLoop().Run();
    Spent spent;
    spent.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    spent.cpuSeconds = ProcessCpuSeconds() - cpu;
    spent.presentedPixels = m_qt->PresentedPixels() - presented;
    platform::GetTimers().KillTimer(stopper);
    if (ticker)
        platform::GetTimers().KillTimer(ticker);
    return spent;
}

}  // namespace bench
