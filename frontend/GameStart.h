#pragma once
// Starting the game in a game folder, as the launcher's Play does. The
// program, the replay harness and the launcher's Play all go through here, so
// the game starts one way whichever of them starts it.

#include <memory>
#include <string>

#include "engine/startup/Figmont_Game_Screen.h"
#include "frontend/Settings.h"
#include "platform/forms/Window.h"

namespace frontend {

// The game window's handler: the window calls it until the game ends the
// program, so the caller keeps it for the rest of the run.
using GameScreen = std::unique_ptr<Figmont_Game_Screen>;

// What the launcher's Play does once its settings files are saved: the
// globals for play set from settings, then the game window loaded (the
// engine's whole start-up) and shown with its first frame.
GameScreen StartGame(platform::GameWindow& window, const std::string& programFolder, const Settings& settings);

// Plays programFolder with no launcher window in front: the launcher's
// globals, its settings files read as its load reads them (nothing is
// written), then StartGame.
GameScreen PlayGameFolder(platform::GameWindow& window, const std::string& programFolder);

}  // namespace frontend
