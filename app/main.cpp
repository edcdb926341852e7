// tumblewick [GAME_FOLDER]: opens the launcher of the game in GAME_FOLDER (by
// default the demo game: in the build tree the copy the build made, when
// installed a copy in the user's data folder, DefaultGame.h); its Play starts
// the game.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/DefaultGame.h"
#include "frontend/FrontEnd.h"
#include "frontend/GameFolder.h"
#include "frontend/Settings.h"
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
    // Qt takes its own options out of argv first.
    platform::InstallQuietQtNotices();
    platform::QtPlatform qt(argc, argv);
    if (argc > 2) {
        std::cerr << "usage: tumblewick [GAME_FOLDER]\n";
        return 2;
    }
    std::string named = argc == 2 ? argv[1] : "";
    if (argc < 2) {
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
