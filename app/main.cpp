// tumblewick [--help] [--version] [GAME_FOLDER]: opens the launcher of the
// game in GAME_FOLDER (by default the demo game: in the build tree the copy
// the build made, when installed the player's copy in their data folder,
// DefaultGame.h); its Play starts the game.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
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

void Refuse(const std::string& reason)
{
    std::cerr << "tumblewick: " << reason << '\n';
    platform::GetDialogs().MessageBox(reason, platform::kDefaultMessageBoxTitle, platform::MessageBoxButtons::Ok);
}

std::optional<std::filesystem::path> InstalledDemo()
{
    if (const auto folder = platform::ProgramFolder())
        return (*folder / TW_DEMO_FROM_PROGRAM).lexically_normal();
    return std::nullopt;
}

// The game of the command line, or the default one; a folder the player
// cannot write gives way to their copy of it.
app::DefaultGame ChooseGame(const std::vector<std::string>& named)
{
    const auto dataFolder = app::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (named.empty()) {
        const auto folder = platform::ProgramFolder();
        const std::string buildTreeDemo = folder ? (*folder / TW_BUILD_DEMO_FROM_PROGRAM).lexically_normal().string()
                                                 : std::string(TW_BUILD_DEMO_FROM_PROGRAM);
        return app::ChooseDefaultGame(InstalledDemo(), dataFolder, buildTreeDemo);
    }
    const std::string folder = frontend::ProgramFolderFrom(named.front());
    if (const auto refusal = frontend::WhyNotAGameFolder(folder))
        return {{}, *refusal, {}};
    return app::ChooseNamedGame(folder, InstalledDemo(), dataFolder);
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

    const app::DefaultGame game = ChooseGame(line.words.rest);
    if (!game.error.empty()) {
        Refuse(game.error);
        return 2;
    }
    if (!game.notice.empty())
        std::cerr << "tumblewick: " << game.notice << '\n';
    const std::string folder = frontend::ProgramFolderFrom(game.folder);
    if (const auto refusal = frontend::WhyNotAGameFolder(folder)) {
        Refuse(*refusal);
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
