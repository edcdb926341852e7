/*
 * Lays out the age-group window and turns its choice into the difficulty setting. Accepting
 * applies the choice, writes the dialog-mode file, hides and disables the window, then hands over
 * to the launcher's btnNormal_Click. Form_Unload runs the same accept before unloading, so a close
 * counts as an accept.
 */
#include "frontend/frmDifficultyMenu.h"

#include "engine/globals/GlobalVariables.h"
#include "frontend/FrontEnd.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"

namespace frontend {

namespace {

const platform::TextLook kOrangeAge = Arial(24.0, Weight::Normal, kPaleOrange);
const platform::TextLook kYellowAge = Arial(24.0, Weight::Normal, kPaleYellow);

}  // namespace

frmDifficultyMenu::frmDifficultyMenu(FrontEnd& frontEnd) : AcceptingForm(frontEnd, "frmDifficultyMenu", 6165, 6975, 8)
{
}

void frmDifficultyMenu::Design()
{
    AddLabel("Label1", {360, 600, 5175, 495}, "Select Child's Age...", kTitleLook);
    const auto ages = AddFrame("Frame1", {360, 1200, 5295, 3735}, "Age Group", kFrameLook);
    AddOption("optEasy", ages, {360, 600, 4335, 375}, "3 - 4 Years Old", kOrangeAge);
    AddOption("optMedium", ages, {360, 1680, 4215, 375}, "5 - 7 Years Old", kOrangeAge);
    AddOption("optHard", ages, {360, 2760, 4215, 375}, "8+ Years Old", kYellowAge);
    AddButtons({1080, 5160, 3975, 1455});
    AddLineTemplate();
}

void frmDifficultyMenu::Form_Load()
{
    form().SetCaption(GlobalVariables::g_strAppTitle);
    LoadLook();
}

void frmDifficultyMenu::ApplyAgeGroup()
{
    Settings settings = App().settings();
    // Any state other than optEasy or optHard, including optMedium or nothing chosen, gives
    // "Normal".
    settings.strDifficulty = IsChosen("optEasy") ? "Easy" : IsChosen("optHard") ? "Hard" : "Normal";
    App().ChangeSettings(settings);
}

void frmDifficultyMenu::AcceptAgeGroup()
{
    ApplyAgeGroup();
    // KeepAgeGroupChosen runs only when the file could not be written.
    if (!WriteSettingsFile(App().ProgramFolder(), kDialogModeFile, "On"))
        App().Launcher().KeepAgeGroupChosen();
    Hide();
    Disable();
    // The window is hidden and disabled before the launcher's Play handler runs.
    App().Launcher().btnNormal_Click();
}

void frmDifficultyMenu::Form_Unload()
{
    AcceptAgeGroup();
    Unload();
}

}  // namespace frontend
