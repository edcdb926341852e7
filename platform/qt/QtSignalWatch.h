#pragma once
// The termination signals (SIGTERM from a logout or kill, SIGHUP, SIGINT from
// Ctrl-C) brought onto the game's one thread. The handler only writes the
// signal's number into a pipe; the event loop reads it and calls back, so no
// game code ever runs inside a signal handler.

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class QtSignalWatch {
public:
    // Installs the handlers; onSignal runs from the event loop, once for each
    // signal received.
    explicit QtSignalWatch(std::function<void(int signal)> onSignal);
    // Puts back the handlers there were before.
    ~QtSignalWatch();
    QtSignalWatch(const QtSignalWatch&) = delete;
    QtSignalWatch& operator=(const QtSignalWatch&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    void ReadPending();

    std::function<void(int)> m_onSignal;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(kSignals)] = {};
};

}  // namespace platform
