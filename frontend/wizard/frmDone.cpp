#include "frontend/wizard/frmDone.h"

#include "engine/globals/GlobalVariables.h"
#include "platform/forms/Desktop.h"

namespace frontend {

namespace {

platform::TextLook ReminderLook()
{
    platform::TextLook look = Arial(14.25, Weight::Normal, kPaleYellow);
    look.centred = true;
    return look;
}

}  // namespace

frmDone::frmDone(PhotoWizard& wizard, FrontEnd& frontEnd) : WizardStage(wizard, frontEnd, "frmDone", 5445, 4305, 8) {}

void frmDone::Design()
{
    AddLabel("Label1", {120, 0, 5535, 735}, "Stage 4 of 4", kTitleLook);
    AddLabel("Label4", {120, 600, 5775, 255}, "You are done!", kStepLook);
    AddLabel("Label3", {240, 1200, 4935, 1695},
             "Remember, you can always turn off the photo-personalization feature in the \"Game Options\" menu. ",
             ReminderLook());
    AddPictureButton(1, "done", {1800, 3000, 2295, 975});
    AddTitleButtons(3);
    AddLineTemplate();
}

void frmDone::Form_Load()
{
    form().SetCaption("Thank You!");
    LoadLook(3);
}

void frmDone::FinishPersonalization()
{
    GlobalVariables::g_bPersonalize = true;
    Hide();
    ShowLauncher();
}

void frmDone::Form_Unload()
{
    GlobalVariables::g_bPersonalize = true;
    LeaveForLauncher();
}

void frmDone::PressButton(std::int16_t Index)
{
    if (Index >= 7)
        Form_Unload();
    else if (Index >= 5)
        platform::GetDesktop().Beep();
    else if (Index >= 3)
        Minimise();
    else if (Index >= 1)
        FinishPersonalization();
}

}  // namespace frontend
