/*
 * Runs the launcher window. Start loads it: Design builds the labels and picture buttons, and
 * Form_Load sets the launcher globals, stops on a second instance or an old system, clears stale
 * temporary files, reads the settings into App() and the options menu, and may hand over to the
 * safe-mode window. Start then shows the window only when m_bHandedOver is still false. Play, the
 * options menu, the photo wizard and the links lead on from here, and SaveOptions writes the
 * settings files both before the game starts and when the window closes.
 */
#include "frontend/QuorrinPrompt.h"

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/startup/StartupShutdown.h"
#include "engine/globals/Text.h"
#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"
#include "frontend/WindowLook.h"
#include "frontend/frmDifficultyMenu.h"
#include "frontend/frmOptionsMenu.h"
#include "frontend/frmSafeMode.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Dialogs.h"
#include "platform/files/Files.h"
#include "platform/files/InstanceLock.h"
#include "platform/Trace.h"

namespace frontend {

namespace {

// The oldest system version the program runs on without asking.
constexpr int kOldestSupportedMajor = 5;

}  // namespace

QuorrinPrompt::QuorrinPrompt(FrontEnd& frontEnd) : FrontEndForm(frontEnd, "QuorrinPrompt", 6165, 7980, 14) {}

void QuorrinPrompt::Start()
{
    Load();
    // Form_Load sets m_bHandedOver when the safe-mode window took over, and this window then stays
    // hidden.
    if (!m_bHandedOver)
        Show();
}

void QuorrinPrompt::Design()
{
    AddLabel("Label1", {600, 840, 5175, 495}, "Please Select an Option...", kTitleLook);
    // Ids 7, 9 and 11 are the ones Form_Load passes to PlaceTitleButtons.
    const PictureButton<QuorrinPrompt> buttons[] = {
        {1, "play", {1320, 1680, 3975, 1455}, &QuorrinPrompt::btnNormal_Click},
        {3, "moregames", {1320, 4920, 3975, 1455}, &QuorrinPrompt::OpenHomePage},
        {5, "options", {1320, 6240, 3975, 1455}, &QuorrinPrompt::ShowOptionsMenu},
        {7, "minimise", kTitleButton, &QuorrinPrompt::Minimise, KeyRole::TitleButton},
        {9, "maximise", kTitleButton, &QuorrinPrompt::Maximise, KeyRole::TitleButton},
        {11, "close", kTitleButton, &QuorrinPrompt::Form_Terminate, KeyRole::CloseButton},
        // The way to the photo wizard, between Play (to row 209) and More
        // Games (from row 328), ten rows clear of each.
        {13, "personalize", {1320, 3300, 3975, 1455}, &QuorrinPrompt::ShowPersonalizeWizard},
    };
    AddPictureButtons(buttons);
    // The label ids are kept in m_links so that pointer moves and clicks can tell the two labels
    // apart; the texts come from the links already read.
    m_links.web = AddLabel("Label2", {4320, 7680, 1815, 255}, App().links().WebSiteName, kLinkLook);
    m_links.mail = AddLabel("Label3", {120, 7680, 2775, 495}, App().links().SupportMailAddress, kLinkLook);
    m_links.ShowLinkPointer(form());
    AddLineTemplate();
}

void QuorrinPrompt::Form_Load()
{
    using namespace GlobalVariables;
    // Safe mode is off until GameMode.txt says otherwise.
    Settings settings;
    PlaceTitleButtons(*this, Picture1(7), Picture1(9), Picture1(11));
    SetLauncherGlobals();
    form().SetCaption(g_strAppTitle);
    OffsetPressedImages(*this, 1, PictureCount());
    // The same call Form_MouseMove makes when the pointer is over the window itself.
    HighlightButton(-1);
    LoadBorders();

    // Both checks may end the program, so they come before anything is written into the folder.
    EndIfAnotherInstanceRuns();
    AskOnOldSystem();

    const std::string& folder = App().ProgramFolder();
    // A launcher killed while it saved its settings leaves temporary files
    // beside them, which go once this run is known to be the only one and
    // before it writes anything.
    platform::RemoveStaleTemporaryFiles(folder);
    // The settings are built from defaults here, not with ReadSettingsFiles, so bSafeMode stays
    // false until GameMode.txt is checked below.
    settings.bPersonalize = PersonalizeFrom(FirstLine(folder, kPersonalizeFile));
    settings.strDifficulty = DifficultyFrom(FirstLine(folder, kDifficultyFile));
    settings.nColorDepth = ColorDepthFrom(FirstLine(folder, kGraphicsFile));
    // Stored before LoadOptionsIntoMenu, which reads App().settings().
    App().ChangeSettings(settings);
    LoadOptionsIntoMenu();

    // A missing GameMode.txt is created with "Normal"; if that write fails, FirstLine gives
    // nothing and safe mode stays off.
    if (!DoesFileExist(ProgramFile(folder, kGameModeFile)))
        WriteSettingsFile(folder, kGameModeFile, "Normal");
    // In safe mode the running marker is not looked at, so the safe-mode window is not shown from
    // here.
    if (SafeModeFrom(FirstLine(folder, kGameModeFile))) {
        settings.bSafeMode = true;
        App().ChangeSettings(settings);
        return;
    }
    if (!DoesFileExist(ProgramFile(folder, kGameRunningFile)))
        return;
    // Only "on", in any case, hands over; any other content leaves the launcher to show as usual.
    if (Text::EqualsNoCase(FirstLine(folder, kGameRunningFile).value_or(""), "on")) {
        Disable();
        Hide();
        App().SafeMode().Enable();
        App().SafeMode().Show();
        m_bHandedOver = true;
    }
}

void QuorrinPrompt::EndIfAnotherInstanceRuns()
{
    const auto folder = platform::GetDesktop().InstanceLockFolder();
    // Without a lock folder the instance check is skipped entirely.
    if (!folder)
        return;
    const std::string path = *folder + "/" + platform::kInstanceLockFile;
    platform::InstanceLock::Outcome outcome{};
    auto lock = platform::InstanceLock::Take(path, outcome);
    switch (outcome) {
    case platform::InstanceLock::Outcome::Taken:
        // App() keeps the lock for the rest of the run.
        App().KeepInstanceLock(std::move(lock));
        return;
    case platform::InstanceLock::Outcome::NotMade:
        // The run goes on, but a second start will not be detected.
        platform::Report(path, "could not be locked; a second start of the program is not noticed");
        return;
    case platform::InstanceLock::Outcome::HeldElsewhere:
        break;
    }
    const std::string& title = GlobalVariables::g_strAppTitle;
    platform::GetDialogs().MessageBox("Another version of " + title + " is already running", title,
                                      platform::MessageBoxButtons::Ok);
    // Reached only for HeldElsewhere, which breaks out of the switch.
    App().EndProgram();
}

void QuorrinPrompt::AskOnOldSystem()
{
    // Major version 5 or newer passes without a question.
    if (platform::GetDesktop().OsMajorVersion() >= kOldestSupportedMajor)
        return;
    const std::string& title = GlobalVariables::g_strAppTitle;
    const std::string question = title +
                                 " is designed to run on Windows 2000 and Windows XP.\r\n"
                                 "At this time, the game is not guaranteed to run on Windows 95/98/ME.\r\n"
                                 "Contact " +
                                 App().links().SupportMailAddress +
                                 " with any questions.\r\n"
                                 "Would you like to continue trying to run the game?";
    if (platform::GetDialogs().MessageBox(question, title, platform::MessageBoxButtons::YesNo) ==
        platform::MessageBoxResult::No)
        App().EndProgram();
}

void QuorrinPrompt::btnNormal_Click()
{
    // The age group counts as chosen once DialogMode.txt exists or KeepAgeGroupChosen has been
    // called; otherwise Play goes through the difficulty menu first.
    if (m_bAgeGroupKept || GlobalVariables::DoesFileExist(ProgramFile(App().ProgramFolder(), kDialogModeFile))) {
        processGameState("normalMode", 0);
        return;
    }
    Hide();
    App().DifficultyMenu().Enable();
    App().DifficultyMenu().Show();
}

void QuorrinPrompt::processGameState(const std::string& /*state*/, std::int16_t /*alreadyDefinedState*/)
{
    // The files are saved before the game window is shown, so they hold the choices the game
    // starts with.
    SaveOptions();
    Disable();
    Hide();
    // With the globals for play: "Easy" in safe mode, DirectDraw in full screen.
    App().ShowGameWindow();
}

void QuorrinPrompt::SaveOptions() { SaveSettingsFiles(App().ProgramFolder(), App().settings()); }

void QuorrinPrompt::OpenHomePage() { OpenWebPage(App().links().HomePageAddress); }

// Unloading goes through Form_Terminate, so it saves and ends the program too.
void QuorrinPrompt::Form_Unload() { Form_Terminate(); }

void QuorrinPrompt::Form_Terminate()
{
    SaveOptions();
    App().EndProgram();
}

void QuorrinPrompt::Form_MouseMove()
{
    m_links.Clear(form());
    HighlightButton(-1);
}

// The picture buttons keep their highlight here; only Form_MouseMove clears it.
void QuorrinPrompt::ControlMouseMove(platform::ControlId control) { m_links.MoveOver(form(), control); }

// A double click opens the link a second time, as its click did.
void QuorrinPrompt::ControlClick(platform::ControlId control) { OpenLinkOf(control); }
void QuorrinPrompt::ControlDoubleClick(platform::ControlId control) { OpenLinkOf(control); }

void QuorrinPrompt::OpenLinkOf(platform::ControlId label)
{
    // Any control other than the two labels does nothing here.
    if (label == m_links.web)
        OpenWebPage(App().links().WebPageAddress);
    else if (label == m_links.mail)
        OpenMail(App().links().SupportMailAddress);
}

void QuorrinPrompt::ShowOptionsMenu()
{
    // The menu is refreshed from the current settings before it is shown.
    LoadOptionsIntoMenu();
    Hide();
    App().OptionsMenu().Show();
    App().OptionsMenu().Enable();
}

void QuorrinPrompt::ShowPersonalizeWizard()
{
    WizardEntry* wizard = App().Wizard();
    // With no wizard the button does nothing and the launcher stays shown.
    if (!wizard)
        return;
    Hide();
    App().ForgetPreparedGame();
    wizard->ShowFirstStage();
}

void QuorrinPrompt::LoadOptionsIntoMenu()
{
    const Settings& settings = App().settings();
    frmOptionsMenu& options = App().OptionsMenu();
    // Any depth other than 32 selects the 16-bit option, and "normal" or any unknown difficulty
    // selects optMedium.
    options.Choose(settings.nColorDepth == 32 ? "opt32Bit" : "opt16Bit");
    if (Text::EqualsNoCase(settings.strDifficulty, "Easy"))
        options.Choose("optEasy");
    else if (Text::EqualsNoCase(settings.strDifficulty, "Hard"))
        options.Choose("optHard");
    else
        options.Choose("optMedium");
    options.Choose(settings.bPersonalize ? "optOn" : "optOff");
}

}  // namespace frontend
