#pragma once
// The one thread's event loop: window events, activation and timer ticks.

namespace platform {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Runs until Quit; answers the exit code.
    virtual int Run() = 0;
    virtual void Quit(int exitCode) = 0;
};

EventLoop& GetEventLoop();
void SetEventLoop(EventLoop* loop);

}  // namespace platform
