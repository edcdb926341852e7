#pragma once
// The demo as a player runs it: the Qt backend on the real clock (offscreen
// in the benchmarks), the game window full screen as the launcher's Play
// asks, drawn and presented through the whole path to the window's backing
// store. What the process spends is counted while the event loop runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/engine/DemoSession.h"
#include "platform/qt/QtPlatform.h"

class Figmont_Game_Screen;

namespace platform {
class Media;
}

namespace bench {

// The CPU time the whole process has spent, every thread, in seconds.
double ProcessCpuSeconds();

class LiveDemo {
public:
    explicit LiveDemo(int colorDepth, const DemoPreparation& prepare = {});
    ~LiveDemo();
    LiveDemo(const LiveDemo&) = delete;
    LiveDemo& operator=(const LiveDemo&) = delete;

    // Loads and shows the game, then runs until the first frame is shown;
    // false when none came within two seconds.
    bool Start();
    void ChangeScreen(const std::string& screenName);

    struct Spent {
        double wallSeconds = 0;
        double cpuSeconds = 0;             // the whole process's
        std::int64_t presentedPixels = 0;  // picture pixels asked to be repainted
    };
    // Runs the event loop for ms of real time, calling each (when given)
    // every draw interval, as a moving mouse would.
    Spent RunFor(int ms, const std::function<void(int tick)>& each = {});

    Figmont_Game_Screen& Screen() { return *m_screen; }

private:
    std::filesystem::path m_folder;
    int m_argc = 1;
    char m_name[16] = "tumblewick";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<platform::QtPlatform> m_qt;
    std::unique_ptr<platform::Media> m_media;
    DemoPlay m_play;
    std::unique_ptr<Figmont_Game_Screen> m_screen;
    bool m_bStarted = false;
};

}  // namespace bench
