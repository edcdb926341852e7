#pragma once
// The launcher, the program's first window: its load sets the title and the
// product number, ends the program when another instance runs, asks on a
// system older than it was made for, reads the settings files, fills the
// options window, makes sure GameMode.txt exists and, after a game that did
// not end in order, hands over to the safe-mode window. From it the player
// starts the game (the first time through the age-group window), opens the
// options window or the photo wizard, opens the web page, the home page or a
// mail to support, minimises it or closes the program.

#include <cstdint>
#include <string>

#include "frontend/FrontEndForm.h"
#include "frontend/LinkLabels.h"

namespace frontend {

class QuorrinPrompt final : public FrontEndForm {
public:
    explicit QuorrinPrompt(FrontEnd& frontEnd);

    // Loads the window; it shows unless its load handed over or ended.
    void Start();

    // Play.
    void btnNormal_Click();
    // Starts the game; both arguments are ignored.
    void processGameState(const std::string& state, std::int16_t alreadyDefinedState);
    // Writes personalize.txt, GraphicsMode.txt and DifficultyLevel.txt.
    void SaveOptions();

    // DialogMode.txt could not be written: the age group counts as chosen
    // for the rest of the run, so Play does not ask again.
    void KeepAgeGroupChosen() { m_bAgeGroupKept = true; }

    // The launcher's close: SaveOptions, then the program ends at once, so
    // no other window's close runs and nothing a window asks is answered.
    [[noreturn]] void Form_Terminate();

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove() override;
    void ControlMouseMove(platform::ControlId control) override;
    void ControlClick(platform::ControlId control) override;
    void ControlDoubleClick(platform::ControlId control) override;

    void OpenHomePage();
    void ShowOptionsMenu();
    void ShowPersonalizeWizard();
    void LoadOptionsIntoMenu();
    void EndIfAnotherInstanceRuns();
    void AskOnOldSystem();
    void OpenLinkOf(platform::ControlId label);

    LinkLabels m_links;
    bool m_bHandedOver = false;
    bool m_bAgeGroupKept = false;
};

}  // namespace frontend
