#pragma once
// The one thread's event loop: window events, activation and timer ticks.

#include <atomic>
#include <functional>

namespace platform {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs until Quit; answers the exit code.
    virtual int Run() = 0;
    virtual void Quit(int exitCode) = 0;

    // Work that may take seconds (decoding a camera's photo), run so that
    // the program stays answering: the Qt backend runs it on a thread of
    // its own while this thread goes on painting the windows and hearing
    // the termination signals, user input held back until it ends. A
    // termination signal meanwhile turns stop true, and the work should
    // then end soon. The work must touch nothing this thread uses. Returns
    // when the work has ended. Elsewhere (headless, on the virtual clock)
    // it simply runs here.
    using AsideWork = std::function<void(const std::atomic<bool>& stop)>;
    virtual void RunAside(const AsideWork& work)
    {
        const std::atomic<bool> never{false};
        work(never);
    }

    // Work that only makes a later step quicker (what the game's start needs,
    // readied while the launcher is shown): the Qt backend runs it on this
    // thread once, when every window shown has been painted and no event
    // waits. Elsewhere it never runs, so that a run on the virtual clock does
    // the same work whatever the machine.
    virtual void WhenIdle(std::function<void()> work) { (void)work; }
};

EventLoop& GetEventLoop();
void SetEventLoop(EventLoop* loop);

}  // namespace platform
