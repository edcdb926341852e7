// The one pointer per platform service that a backend installs.
#include <cassert>

#include "platform/time/Clock.h"
#include "platform/forms/Dialogs.h"
#include "platform/time/EventLoop.h"
#include "platform/time/Random.h"
#include "platform/time/Timers.h"
#include "platform/forms/Window.h"

namespace platform {

namespace {

// Every getter goes through here, so asking for a service no backend has installed stops a debug
// build at this assert.
template <class Service>
Service& Installed(Service* service)
{
    assert(service && "no platform backend is installed");
    return *service;
}

// These pointers do not own their services: the backend keeps each one alive while it is
// installed, and passing null to its setter uninstalls it.
Clock* g_clock = nullptr;
Timers* g_timers = nullptr;
Dialogs* g_dialogs = nullptr;
GameWindow* g_window = nullptr;
EventLoop* g_eventLoop = nullptr;
Random* g_random = nullptr;

}  // namespace

// The getters hand back references, so a caller should not keep one past the point where the
// backend uninstalls that service.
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
