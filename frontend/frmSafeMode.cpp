#include "frontend/frmSafeMode.h"

#include "frontend/FrontEnd.h"
#include "frontend/QuorrinPrompt.h"
#include "frontend/Settings.h"

namespace frontend {

namespace {

const platform::TextLook kQuestionLook = Arial(14.25, Weight::Bold, kPaleYellow);
const platform::TextLook kModeFrameLook{"MS Sans Serif", 9.75, false, kPaleYellow, false};
const platform::TextLook kModeLook = Arial(24.0, Weight::Normal, kPaleOrange);

}  // namespace

frmSafeMode::frmSafeMode(FrontEnd& frontEnd) : AcceptingForm(frontEnd, "frmSafeMode", 6780, 6990, 8) {}

void frmSafeMode::Design()
{
    AddLabel("Label1", {720, 840, 5175, 1095},
             "If the game freezed the last time you played, please select \"Safe Mode\" and click \"Ok\"",
             kQuestionLook);
    const auto modes = AddFrame("Frame1", {720, 2040, 5295, 2775}, "Game Mode", kModeFrameLook);
    const auto safe = AddOption("optSafe", modes, {360, 600, 4335, 375}, "Safe Mode", kModeLook);
    AddOption("optNormal", modes, {360, 1680, 4215, 375}, "Normal Mode", kModeLook);
    form().SetChecked(safe, true);
    AddButtons({1440, 5280, 3975, 1455});
    AddLineTemplate();
}

void frmSafeMode::Form_Load() { LoadLook(); }

void frmSafeMode::AcceptGameMode()
{
    if (IsChosen("optSafe")) {
        Settings settings = App().settings();
        settings.bSafeMode = true;
        App().ChangeSettings(settings);
        // Should the file stay unwritten, safe mode still holds for this run.
        WriteSettingsFile(App().ProgramFolder(), kGameModeFile, "Safe");
    }
    Hide();
    App().Launcher().Enable();
    App().Launcher().Show();
}

// A close by the window system accepts the window as its close button does;
// running nothing would leave a hidden program behind that blocks every
// later start.
void frmSafeMode::Form_Unload() { AcceptGameMode(); }

}  // namespace frontend
