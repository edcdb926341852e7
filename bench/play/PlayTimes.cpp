// tumblewick-playtimes: the program as a player starts it (the Qt backend,
// the sound decoder it is built with, the audio output, the launcher), on a
// copy of a game the caller made, driven from inside and timed.
//
//   tumblewick-playtimes GAME_FOLDER                 Play (the age group chosen
//       before) once the launcher has been up for 300 ms, then the time to the
//       first game frame presented; two seconds of the intro, the first build
//       of a patient room and a second there.
//   tumblewick-playtimes GAME_FOLDER --wizard PHOTO  the photo wizard: PHOTO
//       picked, then Next, timed until stage 2 is shown.
//
// Prints "name=value" lines: launcher_shown_ns (the steady clock's time when
// the launcher's first paint was done, to set against the time the program
// was started), play_ms, own_pixels (1 when the window paints from the
// frames' own pixels), first_build_ms, first_build_cpu_ms, rss_mb and
// peak_mb, or wizard_ms, rss_mb and peak_mb. (The game's memory as a player
// meets it is measured after a player's clicks: Clicked_bench.cpp.) Exits with 1 when the game showed no frame (or the
// wizard no stage 2), 2 on wrong arguments.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/logic/ScreenKeeper.h"
#include "engine/model/MessageCalls.h"
#include "frontend/FrontEnd.h"
#include "frontend/GameFolder.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/wizard/PhotoWizard.h"
#include "frontend/wizard/frmPartitionPicture.h"
#include "frontend/wizard/frmSelectPicture.h"
#include "platform/forms/Desktop.h"
#include "platform/sound/Media.h"
#include "platform/time/Timers.h"
#include "platform/qt/QtAudioMedia.h"
#include "platform/qt/QtPlatform.h"
#include "subgames/RegisterAllObjectKinds.h"
#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#endif

namespace {

constexpr const char* kPatientRoom = "floor1room1";

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// MB of a line of /proc/self/status ("VmRSS", "VmHWM").
double StatusMb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return static_cast<double>(std::strtol(line.c_str() + field.size() + 1, nullptr, 10)) / 1024.0;
    return 0.0;
}

// The desktop of the run: the photo asked for is picked, the instance lock
// lies in the game's copy (a game the developer runs meanwhile is not in the
// way), and nothing is opened or heard.
class BenchDesktop final : public platform::Desktop {
public:
    BenchDesktop(std::string lockFolder, std::string photo)
        : m_lockFolder(std::move(lockFolder)), m_photo(std::move(photo))
    {
    }
    void Beep() override {}
    bool OpenLink(const std::string&) override { return true; }
    std::optional<std::string> ChooseFileToOpen(const platform::OpenFileRequest&) override { return m_photo; }
    int OsMajorVersion() override { return platform::LinuxMajorVersion(); }
    std::optional<std::string> InstanceLockFolder() override { return m_lockFolder; }

private:
    std::string m_lockFolder;
    std::string m_photo;
};

// Prints the time the first paint of a window was done, once: the first
// paint event of a window is followed, in the same pass of the event loop,
// by the paints of its children and the flush to the screen, before the
// zero timer started here fires.
class FirstPaint final : public QObject {
public:
    FirstPaint() { QApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("launcher_shown_ns=%lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

class Run {
public:
    Run(platform::QtPlatform& qt, frontend::FrontEnd& frontEnd) : m_qt(qt), m_frontEnd(frontEnd) {}

    // Runs the event loop for ms of real time.
    void RunFor(int ms)
    {
        const int stopper =
            platform::GetTimers().SetTimer(ms, [](int, std::int64_t) { platform::GetEventLoop().Quit(0); });
        m_qt.Run();
        platform::GetTimers().KillTimer(stopper);
    }

    // What a button's click runs, from inside the event loop.
    template <class Action>
    void Click(Action action)
    {
        const int clicker = platform::GetTimers().SetTimer(10, [&](int id, std::int64_t) {
            platform::GetTimers().KillTimer(id);
            action();
            platform::GetEventLoop().Quit(0);
        });
        m_qt.Run();
        platform::GetTimers().KillTimer(clicker);
    }

    // Handles events until the game window has been given a frame, then
    // paints it; the loop is polled rather than woken by a timer, whose
    // least interval would blur the time by 10 ms.
    bool UntilFirstFrame(Clock::time_point start)
    {
        while (m_qt.PresentedPixels() == 0) {
            if (MsSince(start) > 5000)
                return false;
            m_qt.ProcessEvents();
            ::usleep(100);
        }
        m_qt.ProcessEvents();
        return true;
    }

    int Play()
    {
        const Clock::time_point start = Clock::now();
        // The launcher's Play once the age group has been chosen.
        m_frontEnd.Launcher().processGameState("normalMode", 0);
        if (!UntilFirstFrame(start))
            return 1;
        std::printf("play_ms=%.2f\n", MsSince(start));
        RunFor(100);  // a frame presented into the shown window
        std::printf("own_pixels=%d\n", m_qt.PaintsFramePixels() ? 1 : 0);
        RunFor(2000);

        GameLogicLayer* layer = GlobalVariables::g_ptrGameLogicLayer.get();
        if (!layer || !layer->GetScreenKeeper())
            return 1;
        const double cpu = ThreadCpuMs();
        const Clock::time_point built = Clock::now();
        if (!layer->GetScreenKeeper()->GetScreen(kPatientRoom))
            return 1;
        std::printf("first_build_ms=%.2f\nfirst_build_cpu_ms=%.2f\n", MsSince(built), ThreadCpuMs() - cpu);
        MessageCalls::Send(*layer, std::string("cs_") + kPatientRoom, nullptr, VerifyMode::Off);
        RunFor(1000);
        return 0;
    }

    int Wizard()
    {
        m_frontEnd.Launcher().PressButton(13);
        RunFor(300);
        auto* wizard = dynamic_cast<frontend::PhotoWizard*>(m_frontEnd.Wizard());
        if (!wizard)
            return 1;
        const Clock::time_point start = Clock::now();
        Click([wizard] { wizard->SelectPicture().ChoosePicture(); });
        Click([wizard] { wizard->SelectPicture().NextStage(); });
        m_qt.ProcessEvents();
        if (m_frontEnd.TopWindow() != &wizard->PartitionPicture())
            return 1;
        std::printf("wizard_ms=%.2f\n", MsSince(start));
        return 0;
    }

private:
    platform::QtPlatform& m_qt;
    frontend::FrontEnd& m_frontEnd;
};

}  // namespace

int main(int argc, char** argv)
{
    platform::QtPlatform qt(argc, argv);
    const bool wizard = argc == 4 && std::string(argv[2]) == "--wizard";
    if (argc != 2 && !wizard) {
        std::fprintf(stderr, "usage: tumblewick-playtimes GAME_FOLDER [--wizard PHOTO]\n");
        return 2;
    }
    const std::string folder = frontend::ProgramFolderFrom(argv[1]);
    if (const auto refusal = frontend::WhyNotAGameFolder(folder)) {
        std::fprintf(stderr, "tumblewick-playtimes: %s\n", refusal->c_str());
        return 2;
    }
    BenchDesktop desktop(argv[1], wizard ? argv[3] : "");
    platform::SetDesktop(&desktop);

#ifdef TW_WITH_FFMPEG
    platform::RegisterFfmpegSoundDecoder();
#endif
    platform::QtAudioMedia media;
    platform::SetMedia(&media);
    RegisterAllObjectKinds();
    const FirstPaint launcherPainted;
    frontend::FrontEnd frontEnd(folder, qt.Window());
    frontEnd.Start();

    Run run(qt, frontEnd);
    run.RunFor(300);  // the launcher shown, as a player sees it before the click
    const int status = wizard ? run.Wizard() : run.Play();
    std::printf("rss_mb=%.1f\npeak_mb=%.1f\n", StatusMb("VmRSS"), StatusMb("VmHWM"));
    std::fflush(stdout);
    // The game is left as a killed one would be: its orderly end is not timed.
    std::_Exit(status);
}
