// tumblewick [--help] [--version] [GAME_FOLDER]: opens the launcher of the
// game in GAME_FOLDER (by default the demo game: in the build tree the copy
// the build made, when installed the player's copy in their data folder,
// DefaultGame.h); its Play starts the game.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DefaultGame.h"
#include "frontend/FrontEnd.h"
#include "frontend/GameFolder.h"
#include "frontend/Settings.h"
#include "platform/commandline/CommandLine.h"
#include "platform/files/ProgramLocation.h"
#include "platform/forms/Dialogs.h"
#include "platform/sound/Media.h"
#include "platform/qt/QtAudioMedia.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtQuietNotices.h"
#include "subgames/RegisterAllObjectKinds.h"
#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#endif

namespace {

const platform::CommandLineForm kCommandLine{
    "tumblewick",
    "A point-and-click game for young children: a doctor in an animal clinic. Opens on the launcher of the game.",
    {},
    "[GAME_FOLDER]",
    "The game folder to play (default: the demo game).",
    1};

// Each line on standard error, as the program's.
void Note(const std::string& lines)
{
    std::istringstream text(lines);
    for (std::string line; std::getline(text, line);)
        std::cerr << "tumblewick: " << line << '\n';
}

// On standard error and in a box, so that a player who started the game
// from the menu learns it too.
void Tell(const std::string& text)
{
    Note(text);
    platform::GetDialogs().MessageBox(text, platform::kDefaultMessageBoxTitle, platform::MessageBoxButtons::Ok);
}

std::optional<std::filesystem::path> InstalledDemo()
{
    if (const auto folder = platform::ProgramFolder())
        return (*folder / TW_DEMO_FROM_PROGRAM).lexically_normal();
    return std::nullopt;
}

// The game of the command line, or the default one; a folder the player
// cannot write gives way to their copy of it. The copy is made aside, so
// that a termination signal, heard meanwhile, stops it.
app::DefaultGame ChooseGame(platform::QtPlatform& qt, const std::vector<std::string>& named)
{
    const auto dataFolder = app::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const auto installedDemo = InstalledDemo();
    std::string folder;
    if (named.empty()) {
        const auto programFolder = platform::ProgramFolder();
        folder = programFolder ? (*programFolder / TW_BUILD_DEMO_FROM_PROGRAM).lexically_normal().string()
                               : std::string(TW_BUILD_DEMO_FROM_PROGRAM);
    } else {
        folder = frontend::ProgramFolderFrom(named.front());
        if (const auto refusal = frontend::WhyNotAGameFolder(folder))
            return {{}, *refusal, {}};
    }
    app::DefaultGame game;
    qt.RunAside([&](const std::atomic<bool>& stop) {
        const app::StopAsked stopAsked = [&stop] { return stop.load(); };
        game = named.empty() ? app::ChooseDefaultGame(installedDemo, dataFolder, folder, stopAsked)
                             : app::ChooseNamedGame(folder, installedDemo, dataFolder, stopAsked);
    });
    return game;
}

}  // namespace

int main(int argc, char** argv)
{
    // Read before Qt starts, so that --help and a wrong word need no display.
    const platform::ProgramCommandLine line = platform::ReadProgramCommandLine(argc, argv, kCommandLine);
    if (line.endStatus)
        return *line.endStatus;
    platform::InstallQuietQtNotices();
    // Qt is given no word of the line: every one was the program's.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    platform::QtPlatform qt(qtArgc, qtArgv, TW_DESKTOP_ID);

    const app::DefaultGame game = ChooseGame(qt, line.words.rest);
    // Ended at once, as a kill there would end it: the copy is the old one
    // or the new one, whole.
    if (game.stopped)
        return 128 + qt.SignalHeard();
    if (!game.error.empty()) {
        Tell(game.error);
        return 2;
    }
    Note(game.notice);
    if (!game.warning.empty())
        Tell(game.warning);
    const std::string folder = frontend::ProgramFolderFrom(game.folder);
    if (const auto refusal = frontend::WhyNotAGameFolder(folder)) {
        Tell(*refusal);
        return 2;
    }

#ifdef TW_WITH_FFMPEG
    platform::RegisterFfmpegSoundDecoder();
#endif
    platform::QtAudioMedia media;
    platform::SetMedia(&media);
    if (!media.HasAudioOutput())
        std::cerr << "tumblewick: no sound device answered; the game plays without sound\n";

    RegisterAllObjectKinds();
    frontend::FrontEnd frontEnd(folder, qt.Window());
    frontEnd.Start();
    return qt.Run();
}
