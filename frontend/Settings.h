#pragma once
// The front end's settings files: one-line files in the program folder. The
// launcher reads three of them into the global settings when it starts,
// makes sure GameMode.txt exists, reads the running marker GameRunning.txt,
// and writes its three when the game starts or the launcher closes; the
// age-group and safe-mode windows write DialogMode.txt and GameMode.txt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct Settings {
    bool bPersonalize = false;             // Personalize.txt: "on"
    std::string strDifficulty = "normal";  // DifficultyLevel.txt: "Easy", "Hard", else "normal"
    std::int16_t nColorDepth = 32;         // GraphicsMode.txt: 32 or 16, else 32
    bool bSafeMode = false;                // GameMode.txt: "Safe"
};

inline constexpr const char* kPersonalizeFile = "Personalize.txt";
inline constexpr const char* kPersonalizeWrittenFile = "personalize.txt";
inline constexpr const char* kDifficultyFile = "DifficultyLevel.txt";
inline constexpr const char* kGraphicsFile = "GraphicsMode.txt";
inline constexpr const char* kGameModeFile = "GameMode.txt";
inline constexpr const char* kDialogModeFile = "DialogMode.txt";

// The program folder as the engine takes it: absolute, without a trailing
// separator.
std::string ProgramFolderFrom(const std::string& dir);
// The game path of a file in the program folder.
std::string ProgramFile(std::string_view programFolder, std::string_view fileName);

// The first line of a file of the program folder (it ends at CR LF, LF or
// the end of the file), or nothing when the file is missing or empty. A
// missing file shows no message. No more than kLongestSettingsRead bytes
// are read: a first line longer than that matches no word, and is reported.
inline constexpr std::size_t kLongestSettingsRead = 1024;
std::optional<std::string> FirstLine(std::string_view programFolder, std::string_view fileName);

// The reading rules: words match in full, without regard to case and
// without trimming; anything else gives the default.
bool PersonalizeFrom(const std::optional<std::string>& line);
std::string DifficultyFrom(const std::optional<std::string>& line);
std::int16_t ColorDepthFrom(const std::optional<std::string>& line);
bool SafeModeFrom(const std::optional<std::string>& line);
// What the writers write for a setting.
std::string_view PersonalizeWord(bool bPersonalize);
std::string_view ColorDepthWord(std::int16_t nColorDepth);
std::string_view DifficultyWord(std::string_view strDifficulty);

// Reads the settings files of programFolder (GameMode.txt too). Writes
// nothing.
Settings ReadSettingsFiles(std::string_view programFolder);

// Replaces a settings file with its one line. A file that cannot be written
// is reported, the player is told once per run, and false comes back; the
// setting lives on in memory.
bool WriteSettingsFile(std::string_view programFolder, std::string_view fileName, std::string_view word);
// The launcher's SaveOptions: the three files from the settings. A file
// that holds its line already is left as it is: Play saves them every time,
// and each replacement waits for the disk on the way to the game.
void SaveSettingsFiles(std::string_view programFolder, const Settings& settings);

// What the launcher sets when it starts: the title and the product number.
void SetLauncherGlobals();

enum class SettingsUse {
    Launcher,  // as chosen
    Play,      // for the game: "Easy" in safe mode
};
// The one writer of the globals the settings stand for (g_bPersonalize,
// g_strDifficulty, g_nColorDepth, g_bSafeMode). For play in safe mode the
// difficulty is "Easy" while the settings keep the level chosen, so its
// file keeps it too.
void ApplySettings(const Settings& settings, SettingsUse use = SettingsUse::Launcher);
// What the launcher sets when the player starts the game: the settings for
// play, DirectDraw in full screen.
void SetGlobalsForPlay(const Settings& settings);

}  // namespace frontend
