/*
 * Builds stage 4's window: a title, a line of thanks, a centred reminder, a Done button and the
 * three title buttons. Done and the close button both turn personalization on first. Done then
 * hides this window and shows the launcher, while closing leaves through LeaveForLauncher.
 */
#include "frontend/wizard/frmDone.h"

#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"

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
    // The title inside the bevel, clear of its 4 pixels.
    AddLabel("Label1", {120, 60, 5265, 675}, "Stage 4 of 4", kStageTitleLook);
    AddLabel("Label4", {120, 600, 5775, 255}, "You are done!", kStepLook);
    AddLabel("Label3", {240, 1200, 4935, 1695},
             "Remember, you can always turn off the photo-personalization feature in the \"Game Options\" menu. ",
             ReminderLook());
    const PictureButton<frmDone> buttons[] = {
        {1, "done", {1800, 3000, 2295, 975}, &frmDone::FinishPersonalization, KeyRole::DefaultButton},
        {3, "minimise", kTitleButton, &frmDone::Minimise, KeyRole::TitleButton},
        {5, "maximise", kTitleButton, &frmDone::Maximise, KeyRole::TitleButton},
        // Closing is the same as Done.
        {7, "close", kTitleButton, &frmDone::Form_Unload, KeyRole::CloseButton},
    };
    AddPictureButtons(buttons);
    AddLineTemplate();
}

void frmDone::Form_Load()
{
    form().SetCaption("Thank You!");
    LoadLook(3);
}

void frmDone::FinishPersonalization()
{
    TurnPersonalizationOn();
    Hide();
    ShowLauncher();
}

void frmDone::Form_Unload()
{
    // Personalization is turned on before leaving, so closing the window counts the same as
    // finishing the wizard.
    TurnPersonalizationOn();
    LeaveForLauncher();
}

void frmDone::TurnPersonalizationOn()
{
    // The settings are taken as a whole value, one field is changed, and the whole value is handed
    // back, so ChangeSettings receives every other setting as it was.
    Settings settings = App().settings();
    settings.bPersonalize = true;
    App().ChangeSettings(settings);
}

}  // namespace frontend
