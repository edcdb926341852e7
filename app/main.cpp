// tumblewick [GAME_FOLDER]: opens the launcher of the game in GAME_FOLDER (by
// default the demo game the build copies beside the program); its Play
// starts the game.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Figmont_Game_Screen.h"
#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"
#include "objects/RegisterObjectKinds.h"
#include "platform/Media.h"
#include "platform/Window.h"
#include "platform/qt/QtAudioMedia.h"
#include "platform/qt/QtPlatform.h"
#ifdef TW_WITH_FFMPEG
#include "platform/ffmpeg/FfmpegSoundDecoder.h"
#endif

namespace {

// The launcher's Play: the game window loads (the engine's whole start-up)
// and shows.
class GameWindowStart final : public frontend::GameStart {
public:
    GameWindowStart(platform::GameWindow& window, std::string folder) : m_window(window), m_folder(std::move(folder))
    {
    }

    void ShowGameWindow() override
    {
        m_screen = std::make_unique<Figmont_Game_Screen>(m_window, m_folder);
        m_window.SetEventHandler(m_screen.get());
        m_window.Load();
        m_window.Show();
    }

private:
    platform::GameWindow& m_window;
    std::string m_folder;
    std::unique_ptr<Figmont_Game_Screen> m_screen;
};

}  // namespace

int main(int argc, char** argv)
{
    // Qt takes its own options out of argv first.
    platform::QtPlatform qt(argc, argv);
    if (argc > 2) {
        std::cerr << "usage: tumblewick [GAME_FOLDER]\n";
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : TW_DEFAULT_GAME_DIR;
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "tumblewick: no game folder " << dir << '\n';
        return 2;
    }
    const std::string folder = frontend::ProgramFolderFrom(dir);

#ifdef TW_WITH_FFMPEG
    platform::RegisterFfmpegSoundDecoder();
#endif
    platform::QtAudioMedia media;
    platform::SetMedia(&media);

    RegisterObjectKinds();
    GameWindowStart gameStart(qt.Window(), folder);
    frontend::FrontEnd frontEnd(folder, gameStart);
    frontEnd.Start();
    return qt.Run();
}
