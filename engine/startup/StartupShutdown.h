#pragma once
// Start-up and shutdown of the engine, and the window procedure that keeps
// track of whether the application is the active one.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/model/GameObject.h"

namespace platform {
class GameWindow;
struct WindowMessage;
}  // namespace platform

namespace GlobalVariables {

// The exit codes the engine ends the program with: an orderly shutdown, and
// a fatal error after its message.
inline constexpr int kOrderlyExit = 0;
inline constexpr int kFatalExit = 1;

// The running marker in the program folder: "On" while a game runs, "Off"
// after an orderly end.
inline constexpr const char* kGameRunningFile = "GameRunning.txt";
// The event log in the program folder.
inline constexpr const char* kEventLogFile = "general.txt";

// Starts the engine in the game window; returns when the first screen runs.
// applicationFolder is the program folder (no trailing separator).
void InitializeGame(platform::GameWindow* window, GdiHandle surface, std::string_view applicationFolder);
// Saves, releases, restores the display and ends the program.
[[noreturn]] void ShutdownGame();

std::int32_t GameWindowProc(platform::GameWindow* window, const platform::WindowMessage& message);
void HookGameWindow();
void UnhookGameWindow();

// Writes the running marker; answers false when it could not be written.
bool WriteGameRunning(std::string_view applicationFolder, std::string_view word);

// A file of the program folder (a game path) could not be written: the
// player is told once per run, whichever file fails first, that the game
// goes on without keeping anything in its folder.
void TellFolderNotWritable(std::string_view path);

}  // namespace GlobalVariables
