#pragma once
// The launcher's settings files: one-line files in the program folder read
// at its start, and the global settings it hands the engine when the player
// starts the game.

#include <cstdint>
#include <string>
#include <string_view>

namespace frontend {

struct Settings {
    bool bPersonalize = false;            // Personalize.txt: "on"
    std::string strDifficulty = "normal";  // DifficultyLevel.txt: "Easy", "Hard", else "normal"
    std::int16_t nColorDepth = 32;        // GraphicsMode.txt: 32 or 16, else 32
    bool bSafeMode = false;               // GameMode.txt: "Safe"
};

// The program folder as the engine takes it: absolute, without a trailing
// separator.
std::string ProgramFolderFrom(const std::string& dir);

// Reads the settings files of programFolder; a missing or empty file, or
// one whose first line is no word of its own, gives the default. Writes
// nothing.
Settings ReadSettingsFiles(std::string_view programFolder);

// What the launcher sets when it starts: the title and the product number.
void SetLauncherGlobals();
// What the launcher sets when the player starts the game: the settings read,
// "Easy" for this run in safe mode, DirectDraw in full screen.
void SetGlobalsForPlay(const Settings& settings);

}  // namespace frontend
