#pragma once
// The demo game running headless on the virtual clock, started as the
// launcher's Play starts it (its settings, DirectDraw at the chosen depth),
// in a fresh copy of the built demo folder so that no saved game of an
// earlier run changes what it shows. Ending the session shuts the game down
// in order and puts every global back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/Settings.h"
#include "platform/headless/HeadlessPlatform.h"

class Figmont_Game_Screen;
class GameLogicLayer;

namespace platform {
class Media;
}

namespace bench {

// What StartGame is given: the program folder and the settings read there.
struct DemoPlay {
    std::string programFolder;
    frontend::Settings settings;
};

using DemoPreparation = std::function<void(const std::filesystem::path& demoFolder)>;

class DemoSession {
public:
    // colorDepth: 32 or 16, the graphics mode asked for; prepare, when
    // given, changes the fresh copy of the demo before the game reads it.
    explicit DemoSession(int colorDepth, const DemoPreparation& prepare = {});
    ~DemoSession();
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // The game window's load, then the clock moved on until the first frame
    // is shown; answers false when no frame came within a second.
    bool StartUntilFirstFrame();
    // The message the demo's doors send, straight to the logic layer.
    void ChangeScreen(const std::string& screenName);
    void Click(int x, int y);
    void Move(int x, int y);
    // Moves the virtual clock on, firing the timers due on the way; false
    // when the game asked to quit.
    bool Advance(std::int64_t ms) { return m_headless.AdvanceMs(ms); }

    GameLogicLayer& Layer();
    platform::HeadlessPlatform& Headless() { return m_headless; }

private:
    std::filesystem::path m_folder;
    platform::HeadlessPlatform m_headless;
    std::unique_ptr<platform::Media> m_media;
    DemoPlay m_play;
    std::unique_ptr<Figmont_Game_Screen> m_screen;
    bool m_bStarted = false;
};

// The built demo folder (TW_DEMO_GAME_DIR).
std::filesystem::path BuiltDemoFolder();

// A fresh copy of the built demo in a folder of its own in the scratch folder.
std::filesystem::path FreshCopyOfDemo();

// What every session does before the game starts: the object kinds
// registered, the globals put back and the launcher's set, the settings read
// as the launcher reads them (colorDepth 32 or 16 asked for), headless media, and the program's end unwinding to
// the session (EndProgramNow throws ProgramEnded). Answers what StartGame
// then takes.
struct ProgramEnded {
    int code;
};
DemoPlay PrepareDemoPlay(const std::filesystem::path& folder, int colorDepth, std::unique_ptr<platform::Media>& media);
// Puts the globals and the services back after a session.
void FinishDemoPlay(const std::filesystem::path& folder);

}  // namespace bench
