// tumblewick [GAME_FOLDER]: opens the launcher of the game in GAME_FOLDER (by
// default the demo game the build copies beside the program); its Play
// starts the game.
#include <iostream>
#include <string>

#include "frontend/FrontEnd.h"
#include "frontend/GameFolder.h"
#include "frontend/Settings.h"
#include "platform/forms/Dialogs.h"
#include "platform/sound/Media.h"
#include "platform/qt/QtAudioMedia.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtQuietNotices.h"
#include "subgames/RegisterAllObjectKinds.h"
#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#endif

int main(int argc, char** argv)
{
    // Qt takes its own options out of argv first.
    platform::InstallQuietQtNotices();
    platform::QtPlatform qt(argc, argv);
    if (argc > 2) {
        std::cerr << "usage: tumblewick [GAME_FOLDER]\n";
        return 2;
    }
    const std::string folder = frontend::ProgramFolderFrom(argc == 2 ? argv[1] : TW_DEFAULT_GAME_DIR);
    if (const auto refusal = frontend::WhyNotAGameFolder(folder)) {
        std::cerr << "tumblewick: " << *refusal << '\n';
        platform::GetDialogs().MessageBox(*refusal, platform::kDefaultMessageBoxTitle,
                                          platform::MessageBoxButtons::Ok);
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
