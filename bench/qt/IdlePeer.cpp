#include "bench/qt/IdlePeer.h"

#include <sys/resource.h>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace bench {

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A black window that paints itself when asked and does nothing else.
class BlackWindow final : public QWidget {
public:
    BlackWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

void RunEventLoopFor(int ms)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

}  // namespace

IdleSpent RunIdlePeer(int settleMs, int ms)
{
    int argc = 1;
    char name[] = "tumblewick-peer";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    BlackWindow window;
    window.showFullScreen();
    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    RunEventLoopFor(settleMs);

    ticks = 0;
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    RunEventLoopFor(ms);
    IdleSpent spent;
    spent.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    spent.cpuSeconds = ProcessCpuSeconds() - cpu;
    spent.ticks = ticks;
    return spent;
}

}  // namespace bench
