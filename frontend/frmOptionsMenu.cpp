/*
 * Lays out the options window and maps its option buttons onto a copy of the settings, handed back
 * through ChangeSettings. The reset checkbox also deletes the saved game and reports only a delete
 * that fails. The two link labels are kept in m_links so the mouse handlers can compare control
 * ids. Accept and close both apply the choices and show the launcher.
 */
#include "frontend/frmOptionsMenu.h"

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/logic/ScreenKeeper.h"
#include "frontend/FrontEnd.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"
#include "platform/forms/Dialogs.h"
#include "platform/files/Files.h"

namespace frontend {

namespace {

const platform::TextLook kOrangeOption = Arial(9.75, Weight::Normal, kPaleOrange);
const platform::TextLook kYellowOption = Arial(9.75, Weight::Normal, kPaleYellow);
const platform::TextLook kResetLook = Arial(9.75, Weight::Normal, kWhite);

}  // namespace

frmOptionsMenu::frmOptionsMenu(FrontEnd& frontEnd) : AcceptingForm(frontEnd, "frmOptionsMenu", 6165, 8715, 8) {}

void frmOptionsMenu::Design()
{
    AddLabel("Label1", {240, 240, 5175, 495}, "Game Options...", kTitleLook);
    const auto difficulty = AddFrame("Frame1", {360, 960, 5295, 975}, "Difficulty Level", kFrameLook);
    AddOption("optEasy", difficulty, {480, 360, 1095, 375}, "Easy", kOrangeOption);
    AddOption("optMedium", difficulty, {2040, 360, 1335, 375}, "Normal", kOrangeOption);
    AddOption("optHard", difficulty, {3960, 360, 1215, 375}, "Hard", kYellowOption);
    const auto photo = AddFrame("Frame2", {360, 2160, 5295, 1095}, "Your Child's Photo in the Game", kFrameLook);
    AddOption("optOff", photo, {1440, 480, 615, 375}, "Off", kOrangeOption);
    AddOption("optOn", photo, {3240, 480, 615, 375}, "On", kOrangeOption);
    const auto graphics = AddFrame("Frame3", {360, 3600, 5295, 1095}, "Graphics Mode", kFrameLook);
    AddOption("opt32Bit", graphics, {1440, 480, 1215, 375}, "32-bit", kYellowOption);
    AddOption("opt16Bit", graphics, {3240, 480, 975, 375}, "16-bit", kYellowOption);
    const auto reset = AddFrame("Frame4", {360, 5040, 5295, 1095}, "Reset Game", kFrameLook);
    AddText(platform::ControlKind::CheckBox, "chkResetGame", reset, {240, 360, 3375, 495},
            "Yes, I Want To Cure All The Animals Again", kResetLook);
    AddButtons({1080, 6600, 3975, 1455});
    // The returned ids are stored so that ControlClick and the pointer logic can recognise the
    // labels.
    m_links.web = AddLabel("Label2", {4320, 8400, 1815, 255}, App().links().WebSiteName, kLinkLook);
    m_links.mail = AddLabel("Label3", {120, 8400, 2775, 495}, App().links().SupportMailAddress, kLinkLook);
    m_links.ShowLinkPointer(form());
    AddLineTemplate();
}

void frmOptionsMenu::Form_Load()
{
    form().SetCaption("Options Menu -- " + GlobalVariables::g_strAppTitle);
    LoadLook();
}

// Load comes first so the controls exist. An unknown name is found as nothing and changes nothing.
void frmOptionsMenu::Choose(std::string_view optionName)
{
    Load();
    if (const auto option = form().Find(optionName))
        form().SetChecked(*option, true);
}

void frmOptionsMenu::ApplyOptions()
{
    // Load makes sure the controls exist before IsChosen reads them, even when the window was
    // never shown.
    Load();
    Settings settings = App().settings();
    // Only opt16Bit gives 16; any other state gives 32. Difficulty falls back to "Normal" as in
    // the age window.
    settings.nColorDepth = IsChosen("opt16Bit") ? 16 : 32;
    settings.bPersonalize = IsChosen("optOn");
    settings.strDifficulty = IsChosen("optEasy") ? "Easy" : IsChosen("optHard") ? "Hard" : "Normal";
    App().ChangeSettings(settings);
    // The reset runs after the settings change and only when the box is ticked.
    if (IsChosen("chkResetGame"))
        ResetGame();
}

// Without the saved game the next game starts from the beginning. A file
// that stays would make the reset look done when it is not, so the player
// is told.
void frmOptionsMenu::ResetGame()
{
    const std::string path = ProgramFile(App().ProgramFolder(), kSavedGameFile);
    // The call returns silently when the file is absent or was deleted. The message appears only
    // for a file that exists and would not go.
    if (!GlobalVariables::DoesFileExist(path) || platform::DeleteFile(path))
        return;
    platform::GetDialogs().MessageBox(std::string("The saved game ") + kSavedGameFile + " could not be deleted.",
                                      GlobalVariables::g_strAppTitle, platform::MessageBoxButtons::Ok);
}

void frmOptionsMenu::AcceptOptions()
{
    ApplyOptions();
    Hide();
    Disable();
    App().Launcher().Show();
}

void frmOptionsMenu::Form_Unload()
{
    // Applying before Unload keeps the choices of a window closed by its close button.
    AcceptOptions();
    Unload();
}

void frmOptionsMenu::Form_MouseMove()
{
    // Moving over the bare form clears the link highlight and, with -1, every button highlight.
    m_links.Clear(form());
    HighlightButton(-1);
}

void frmOptionsMenu::ControlMouseMove(platform::ControlId control) { m_links.MoveOver(form(), control); }

void frmOptionsMenu::ControlClick(platform::ControlId control)
{
    // Only the web label acts on a click; the mail label is not handled here.
    if (control == m_links.web)
        OpenWebPage(App().links().WebPageAddress);
}

// A double click does what a single click does, so a fast second click is not lost.
void frmOptionsMenu::ControlDoubleClick(platform::ControlId control) { ControlClick(control); }

}  // namespace frontend
