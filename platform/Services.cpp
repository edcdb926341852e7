// The one pointer per platform service that a backend installs.
#include <cassert>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "platform/Window.h"

namespace platform {

namespace {

template <class Service>
Service& Installed(Service* service)
{
    assert(service && "no platform backend is installed");
    return *service;
}

Clock* g_clock = nullptr;
Timers* g_timers = nullptr;
Dialogs* g_dialogs = nullptr;
GameWindow* g_window = nullptr;
EventLoop* g_eventLoop = nullptr;
Random* g_random = nullptr;

}  // namespace

Clock& GetClock() { return Installed(g_clock); }
void SetClock(Clock* clock) { g_clock = clock; }
Timers& GetTimers() { return Installed(g_timers); }
void SetTimers(Timers* timers) { g_timers = timers; }
Dialogs& GetDialogs() { return Installed(g_dialogs); }
void SetDialogs(Dialogs* dialogs) { g_dialogs = dialogs; }
GameWindow& GetGameWindow() { return Installed(g_window); }
void SetGameWindow(GameWindow* window) { g_window = window; }
EventLoop& GetEventLoop() { return Installed(g_eventLoop); }
void SetEventLoop(EventLoop* loop) { g_eventLoop = loop; }
Random& GetRandom() { return Installed(g_random); }
void SetRandom(Random* random) { g_random = random; }

}  // namespace platform
