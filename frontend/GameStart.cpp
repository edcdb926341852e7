#include "frontend/GameStart.h"

#include "engine/globals/GlobalVariables.h"
#include "engine/logic/GameLogicLayer.h"

namespace frontend {

GameScreen StartGame(platform::GameWindow& window, const std::string& programFolder, const Settings& settings)
{
    SetGlobalsForPlay(settings);
    auto screen = std::make_unique<Figmont_Game_Screen>(window, programFolder);
    window.SetEventHandler(screen.get());
    try {
        window.Load();
        window.Show();
        // The game's picture with the window, not 50 ms after it.
        if (GlobalVariables::g_ptrGameLogicLayer)
            GlobalVariables::g_ptrGameLogicLayer->DrawFrameNow();
    } catch (...) {
        // An exit handler that unwinds (tests, benchmarks) must not leave the
        // window calling a handler that is gone.
        window.SetEventHandler(nullptr);
        throw;
    }
    return screen;
}

GameScreen PlayGameFolder(platform::GameWindow& window, const std::string& programFolder)
{
    SetLauncherGlobals();
    return StartGame(window, programFolder, ReadSettingsFiles(programFolder));
}

}  // namespace frontend
