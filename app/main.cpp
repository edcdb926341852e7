// tumblewick [--help] [--version] [GAME_FOLDER]: opens the launcher of the
// game in GAME_FOLDER (by default the demo game: in the build tree the copy
// the build made, when installed a copy in the user's data folder,
// DefaultGame.h); its Play starts the game.
#include <cstdlib>
#include <iostream>
#include <string>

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

app::DefaultGame FindDefaultGame()
{
    std::optional<std::filesystem::path> installedDemo;
    if (const auto folder = platform::ProgramFolder())
        installedDemo = (*folder / TW_DEMO_FROM_PROGRAM).lexically_normal();
    return app::ChooseDefaultGame(installedDemo, app::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                                  TW_DEFAULT_GAME_DIR);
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
    platform::QtPlatform qt(qtArgc, qtArgv);

    std::string named = line.words.rest.empty() ? "" : line.words.rest.front();
    if (named.empty()) {
        const app::DefaultGame game = FindDefaultGame();
        if (!game.error.empty()) {
            Refuse(game.error);
            return 2;
        }
        named = game.folder;
    }
    const std::string folder = frontend::ProgramFolderFrom(named);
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
