/*
 * Measures what a Qt process spends while idle, with a full-screen black window and a 50 ms timer
 * that only counts its shots. RunIdlePeer shows the window and runs the event loop once to let it
 * settle. It then resets the count and runs the loop again, timing that second run in wall time
 * and process CPU time.
 */
#include "bench/qt/IdlePeer.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "bench/engine/LiveDemo.h"

namespace bench {

namespace {

// A black window that paints itself when asked and does nothing else.
class BlackWindow final : public QWidget {
public:
    BlackWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

void RunEventLoopFor(int ms)
{
    // Each run of the event loop ends when this single-shot timer fires and exits the loop.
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

    // Shots fired during the settling run are dropped, so only the measured run counts.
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
