#include "frontend/frmDifficultyMenu.h"

#include "engine/GlobalVariables.h"
#include "frontend/FrontEnd.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"
#include "frontend/WindowLook.h"
#include "platform/Desktop.h"

namespace frontend {

namespace {

const platform::TextLook kTitleLook{"Arial", 20.25, true, kPaleYellow, false};
const platform::TextLook kFrameLook{"Arial", 9.75, false, kPaleYellow, false};
const platform::TextLook kOrangeAge{"Arial", 24.0, false, kPaleOrange, false};
const platform::TextLook kYellowAge{"Arial", 24.0, false, kPaleYellow, false};

}  // namespace

frmDifficultyMenu::frmDifficultyMenu(FrontEnd& frontEnd) : FrontEndForm(frontEnd, "frmDifficultyMenu", 6165, 6975, 8)
{
}

void frmDifficultyMenu::Design()
{
    AddLabel("Label1", {360, 600, 5175, 495}, "Select Child's Age...", kTitleLook);
    const auto ages = AddFrame("Frame1", {360, 1200, 5295, 3735}, "Age Group", kFrameLook);
    AddOption("optEasy", ages, {360, 600, 4335, 375}, "3 - 4 Years Old", kOrangeAge);
    AddOption("optMedium", ages, {360, 1680, 4215, 375}, "5 - 7 Years Old", kOrangeAge);
    AddOption("optHard", ages, {360, 2760, 4215, 375}, "8+ Years Old", kYellowAge);
    AddPictureButton(1, "ok", {1080, 5160, 3975, 1455});
    AddTitleButtons(3);
    AddLineTemplate();
}

void frmDifficultyMenu::Form_Load()
{
    form().SetCaption(GlobalVariables::g_strAppTitle);
    LoadBorders();
    GlobalVariables::PlaceTitleButtons(*this, Picture1(3), Picture1(5), Picture1(7));
    GlobalVariables::OffsetPressedImages(*this, 1, PictureCount());
    HighlightButton(-1);
}

void frmDifficultyMenu::ApplyAgeGroup()
{
    Load();
    const auto chosen = [this](const char* name) {
        const auto option = form().Find(name);
        return option && form().Control(*option).checked;
    };
    GlobalVariables::g_strDifficulty = chosen("optEasy") ? "Easy" : chosen("optHard") ? "Hard" : "Normal";
}

void frmDifficultyMenu::AcceptAgeGroup()
{
    ApplyAgeGroup();
    if (!WriteSettingsFile(App().ProgramFolder(), kDialogModeFile, "On"))
        App().Launcher().KeepAgeGroupChosen();
    Hide();
    Disable();
    App().Launcher().btnNormal_Click();
}

void frmDifficultyMenu::PressButton(std::int16_t Index)
{
    if (Index >= 7)
        AcceptAgeGroup();
    else if (Index >= 5)
        platform::GetDesktop().Beep();
    else if (Index >= 3)
        Minimise();
    else if (Index >= 1)
        AcceptAgeGroup();
}

void frmDifficultyMenu::Form_Unload()
{
    AcceptAgeGroup();
    Unload();
}

}  // namespace frontend
