#pragma once
// The front end of one run: the program folder, the deployment's links, the
// windows (each made on its first use), and the two ways out of it: the
// game, started in the game window as every start of it is (StartGame), and
// the photo wizard, entered through WizardEntry. The program makes one
// FrontEnd and calls Start.
//
// While the launcher is shown and nothing else happens, the front end
// readies what the game's start would otherwise wait for (the event loop's
// WhenIdle): the sound decoder, and the pictures the start decodes
// (StartPictures.h), held until the game has taken them. It does so a few
// files or one picture at a time, each in an idle moment of its own, so
// that the launcher answers between any two.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/GameStart.h"
#include "frontend/Links.h"
#include "frontend/Settings.h"
#include "platform/graphics/Images.h"

namespace platform {
class GameWindow;
class InstanceLock;
}  // namespace platform

namespace GlobalVariables {
class StartPictureWalk;
}

namespace frontend {

class FrontEndForm;
class QuorrinPrompt;
class frmOptionsMenu;
class frmDifficultyMenu;
class frmSafeMode;
class PhotoWizard;

// Shows and enables the first stage of the photo wizard.
class WizardEntry {
public:
    virtual ~WizardEntry() = default;
    virtual void ShowFirstStage() = 0;
};

class FrontEnd {
public:
    FrontEnd(std::string programFolder, platform::GameWindow& gameWindow);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Reads the links, then loads the launcher, which shows itself or the
    // safe-mode window, or ends the program. From then on an end asked from
    // outside (a signal, a logout) ends the front end as the launcher's
    // close does, whatever window asks what.
    void Start();
    // Lets go of the pictures readied for the game, and readies no more
    // (the photo wizard needs the memory more).
    void ForgetPreparedGame();

    const std::string& ProgramFolder() const { return m_programFolder; }
    const Links& links() const { return m_links; }
    // The player's choices: read by the launcher's load, changed by the
    // option windows and the wizard, written by the launcher's SaveOptions
    // and handed to the game. Every change comes here, and the globals are
    // set from them here alone.
    const Settings& settings() const { return m_settings; }
    void ChangeSettings(const Settings& settings);
    // Starts the game with the settings: the game window loads (the
    // engine's whole start-up) and shows; the call returns once it has.
    void ShowGameWindow();
    bool IsGameShown() const { return m_gameScreen != nullptr; }
    WizardEntry* Wizard() { return m_wizard; }

    QuorrinPrompt& Launcher() { return *m_launcher; }
    frmOptionsMenu& OptionsMenu() { return *m_options; }
    frmDifficultyMenu& DifficultyMenu() { return *m_difficulty; }
    frmSafeMode& SafeMode() { return *m_safeMode; }

    // The loaded window shown (or minimised) last, or none.
    FrontEndForm* TopWindow() const;
    // Every window of the front end, in the order they were made.
    const std::vector<FrontEndForm*>& Windows() const { return m_windows; }
    void Register(FrontEndForm& window);
    void Unregister(FrontEndForm& window);

    // A picture button's art, Info\FrontEnd\NAME.bmp of the program folder,
    // for a box of width by height: only the part the box shows (its top
    // left corner) is kept, so a file larger than its box costs no more
    // than the box. A missing one is reported and gives none (the box stays
    // black).
    std::shared_ptr<const platform::Image> Art(std::string_view name, int width, int height);

    // The running-instance lock, kept for the whole run.
    void KeepInstanceLock(std::unique_ptr<platform::InstanceLock> lock);
    // The orderly end of the front end: "end" in the trace, exit status 0.
    [[noreturn]] void EndProgram();

private:
    std::string m_programFolder;
    platform::GameWindow& m_gameWindow;
    GameScreen m_gameScreen;
    WizardEntry* m_wizard = nullptr;
    Links m_links;
    Settings m_settings;
    std::vector<FrontEndForm*> m_windows;
    std::unique_ptr<platform::InstanceLock> m_instanceLock;
    std::unique_ptr<QuorrinPrompt> m_launcher;
    std::unique_ptr<frmOptionsMenu> m_options;
    std::unique_ptr<frmDifficultyMenu> m_difficulty;
    std::unique_ptr<frmSafeMode> m_safeMode;
    std::unique_ptr<PhotoWizard> m_photoWizard;
    // The game's start pictures, readied in this format.
    std::vector<std::shared_ptr<const platform::Surface>> m_preparedPictures;
    platform::PixelFormat m_preparedFormat = platform::PixelFormat::Xrgb8888;
    enum class Preparation { NotStarted, Walking, Decoding, Done, Stopped };
    Preparation m_preparation = Preparation::NotStarted;
    std::unique_ptr<GlobalVariables::StartPictureWalk> m_pictureWalk;
    std::size_t m_nextPicture = 0;

    void PrepareGame();
    // One turn; false once nothing is left to ready.
    bool PrepareTurn();
    void ForgetPreparation(Preparation next);
};

}  // namespace frontend
