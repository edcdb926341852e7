#pragma once
// The backend of the real game: a QApplication, the system clock, a random
// generator seeded from it, the timer queue woken by one QTimer, a frameless
// game window, the front end's windows, Qt dialogs, the desktop services and
// the application's event loop. It installs its services on construction and
// takes them back on destruction. This header shows no Qt type, so code
// outside platform/ can create the backend without Qt headers.
//
// With no display to show on it ends the program in a line of its own
// (QtDisplayCheck.h). Its windows carry the icon the program's resources hold
// under :/icons/ (app/CMakeLists.txt puts it there), and the program's name
// as their title where they have none of their own.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/time/EventLoop.h"
#include "platform/graphics/FrameBuffer.h"

namespace platform {

class Clock;
class Timers;
class Dialogs;
class GameWindow;

class QtPlatform final : public EventLoop {
public:
    // argc must outlive the backend (Qt keeps a reference to it).
    // desktopEntry: the name of the program's desktop entry, without
    // ".desktop" (none: the desktop guesses).
    QtPlatform(int& argc, char** argv, const std::string& desktopEntry = {});
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    int Run() override;
    void Quit(int exitCode) override;
    // The termination signal heard, 0 while none was.
    int SignalHeard() const;
    void RunAside(const AsideWork& work) override;
    void WhenIdle(std::function<void()> work) override;

    GameWindow& Window();
    // A copy of the picture the window shows (for tests and snapshots).
    FrameBuffer ShownFrame() const;
    // The picture pixels presents asked the window to repaint, all told.
    std::int64_t PresentedPixels() const;
    // Whether the window paints the last frame from the frame's own pixels,
    // keeping no copy of them (for benchmarks).
    bool PaintsFramePixels() const;
    // Handles the events waiting, repaints among them (for benchmarks).
    void ProcessEvents();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace platform
