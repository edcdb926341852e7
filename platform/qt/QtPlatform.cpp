#include "platform/qt/QtPlatform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QIcon>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/EndRequest.h"
#include "platform/Platform.h"
#include "platform/time/ClockRandom.h"
#include "platform/graphics/MemoryReuse.h"
#include "platform/time/RealClock.h"
#include "platform/time/TimerQueue.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtDisplayCheck.h"
#include "platform/qt/QtForms.h"
#include "platform/qt/QtGameWindow.h"
#include "platform/qt/QtSignalWatch.h"

namespace platform {

namespace {

std::string ProgramName(char** argv)
{
    const std::string path = argv && argv[0] ? argv[0] : "";
    return path.substr(path.find_last_of('/') + 1);
}

// Every size of the icon the program's resources hold.
QIcon ProgramIcon()
{
    QIcon icon;
    for (QDirIterator file(":/icons", QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        icon.addFile(file.next());
    return icon;
}

// The desktop's session ending reaches the application as a Quit event,
// on which Qt would close every window shown, each as its own close button
// does, so that a question open then would be answered. The program takes
// it for the request to end that it is.
class GameApplication final : public QApplication {
public:
    using QApplication::QApplication;

    std::function<void()> onSessionEnd;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Quit && onSessionEnd) {
            onSessionEnd();
            return true;
        }
        return QApplication::event(event);
    }
};

}  // namespace

struct QtPlatform::Parts {
    Parts(int& argc, char** argv)
        : displayCheck(ProgramName(argv)), application(argc, argv), timers(clock), random(clock)
    {
        displayCheck.Passed();
        application.onSessionEnd = [this] { EndOnSignal(SIGTERM); };
    }

    QtDisplayCheck displayCheck;
    GameApplication application;
    RealClock clock;
    TimerQueue timers;
    ClockRandom random;
    QtDialogs dialogs;
    QtDesktop desktop;
    QtFormBackend forms;
    QtGameWindow window;
    // One wake-up for the whole queue, armed for the earliest due timer. It
    // repeats at the interval it was last started with: while the earliest
    // timer comes round at that interval (the draw timer alone, on a still
    // screen) it is never started again, and a wake-up costs what any
    // program's repeating timer costs.
    QTimer wakeUp;
    // When the wake-up fires next (the clock's time), while it runs.
    std::int64_t wakeUpDueMs = 0;
    std::optional<int> quitBeforeRun;
    bool running = false;
    // A termination signal ends the front end as its launcher's close does
    // and the game as closing its window does.
    QtSignalWatch signalWatch{[this](int signal) { EndOnSignal(signal); }};
    QTimer endAfterSignal;
    int endSignal = 0;
    // The stop of the work running aside, if any.
    std::atomic<bool>* asideStop = nullptr;
    // Work waiting for the loop to be idle, every shown window painted.
    std::vector<std::function<void()>> idleWork;
    QMetaObject::Connection idleWatch;

    void RunIdleWorkOnceShown()
    {
        if (idleWork.empty())
            return;
        for (const QWindow* shown : QGuiApplication::topLevelWindows())
            if (shown->isVisible() && !shown->isExposed())
                return;
        // From a timer of its own, not from within the dispatcher's signal.
        QTimer::singleShot(0, &application, [works = std::exchange(idleWork, {})] {
            for (const std::function<void()>& work : works)
                work();
        });
    }

    void ArmWakeUp()
    {
        const auto next = timers.NextDueMs();
        if (!next) {
            wakeUp.stop();
            return;
        }
        if (wakeUp.isActive() && wakeUpDueMs == *next)
            return;
        const std::int64_t now = clock.NowMs();
        const std::int64_t wait = std::max<std::int64_t>(0, *next - now);
        wakeUp.start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
        wakeUpDueMs = now + wait;
    }

    void WokenUp()
    {
        // A precise repeating timer comes round at whole intervals from its
        // start, late shots skipped, as the queue's timers do.
        wakeUpDueMs = std::max(wakeUpDueMs + wakeUp.interval(), clock.NowMs() + 1);
        timers.RunDuePass();
    }

    void EndOnSignal(int signal)
    {
        endSignal = signal;
        if (asideStop)
            asideStop->store(true);
        dialogs.ProgramIsEnding();
        endAfterSignal.start(0);
    }

    // The shutdown runs only from the main event loop with no box open, so
    // the game code that opened a box (or runs beneath a nested loop) has
    // finished first; an open box is answered as its close box answers it.
    void TryToEnd()
    {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            endAfterSignal.start(kEndRetryMs);
            return;
        }
        if (!running || QThread::currentThread()->loopLevel() > 1) {
            endAfterSignal.start(kEndRetryMs);
            return;
        }
        // Before the game shows, the program ends its own way (the front end
        // as its launcher's close does, answering no window's question).
        if (HandleEndRequest()) {
            endAfterSignal.start(kEndRetryMs);
            return;
        }
        // A window with a game refuses the close and runs the shutdown,
        // which ends the program; one without lets the loop end here.
        if (window.close())
            QCoreApplication::exit(128 + endSignal);
    }

    static constexpr int kEndRetryMs = 10;
};

QtPlatform::QtPlatform(int& argc, char** argv, const std::string& desktopEntry)
    : m_parts(std::make_unique<Parts>(argc, argv))
{
    KeepFreedBlocksForReuse();
    Parts& parts = *m_parts;
    // A window without a title of its own is titled with the program's name,
    // and the desktop finds the entry, and so the icon, of the program.
    QGuiApplication::setApplicationDisplayName(kDefaultMessageBoxTitle);
    if (!desktopEntry.empty())
        QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
    QGuiApplication::setWindowIcon(ProgramIcon());
    parts.wakeUp.setTimerType(Qt::PreciseTimer);
    QObject::connect(&parts.wakeUp, &QTimer::timeout, [&parts] { parts.WokenUp(); });
    parts.endAfterSignal.setSingleShot(true);
    QObject::connect(&parts.endAfterSignal, &QTimer::timeout, [&parts] { parts.TryToEnd(); });
    parts.timers.SetScheduleListener([&parts] { parts.ArmWakeUp(); });
    QObject::connect(
        &parts.application, &QGuiApplication::applicationStateChanged,
        [&parts](Qt::ApplicationState state) { parts.window.ApplicationActivated(state == Qt::ApplicationActive); });
    // The game ends the program itself, from its unload handler.
    parts.application.setQuitOnLastWindowClosed(false);

    SetClock(&parts.clock);
    SetTimers(&parts.timers);
    SetRandom(&parts.random);
    SetDialogs(&parts.dialogs);
    SetDesktop(&parts.desktop);
    SetFormBackend(&parts.forms);
    SetGameWindow(&parts.window);
    SetEventLoop(this);
}

QtPlatform::~QtPlatform()
{
    SetEventLoop(nullptr);
    SetGameWindow(nullptr);
    SetFormBackend(nullptr);
    SetDesktop(nullptr);
    SetDialogs(nullptr);
    SetRandom(nullptr);
    SetTimers(nullptr);
    SetClock(nullptr);
    m_parts->timers.SetScheduleListener(nullptr);
}

int QtPlatform::Run()
{
    Parts& parts = *m_parts;
    if (parts.quitBeforeRun) {
        const int code = *parts.quitBeforeRun;
        parts.quitBeforeRun.reset();
        return code;
    }
    parts.running = true;
    const int code = QApplication::exec();
    parts.running = false;
    return code;
}

void QtPlatform::Quit(int exitCode)
{
    if (m_parts->running)
        QCoreApplication::exit(exitCode);
    else if (!m_parts->quitBeforeRun)
        m_parts->quitBeforeRun = exitCode;
}

int QtPlatform::SignalHeard() const { return m_parts->endSignal; }

void QtPlatform::RunAside(const AsideWork& work)
{
    Parts& parts = *m_parts;
    // A signal heard already stops the work from the start.
    std::atomic<bool> stop{parts.endSignal != 0};
    std::atomic<bool>* const outer = std::exchange(parts.asideStop, &stop);
    QEventLoop waiting;
    std::thread worker([&work, &stop, &waiting] {
        work(stop);
        // Queued: the waiting loop ends on its own thread, even when the
        // work ended before it started.
        QMetaObject::invokeMethod(
            &waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    parts.asideStop = outer;
}

void QtPlatform::WhenIdle(std::function<void()> work)
{
    Parts& parts = *m_parts;
    parts.idleWork.push_back(std::move(work));
    if (!parts.idleWatch)
        parts.idleWatch =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             &parts.application, [&parts] { parts.RunIdleWorkOnceShown(); });
}

GameWindow& QtPlatform::Window() { return m_parts->window; }

FrameBuffer QtPlatform::ShownFrame() const { return m_parts->window.ShownFrame(); }

std::int64_t QtPlatform::PresentedPixels() const { return m_parts->window.PresentedPixels(); }

bool QtPlatform::PaintsFramePixels() const { return m_parts->window.PaintsFramePixels(); }

void QtPlatform::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace platform
