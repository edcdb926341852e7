#pragma once
// Stage 4 of the photo wizard: Done, or closing the window, turns photo
// personalization on and returns to the launcher.

#include "frontend/wizard/PhotoWizard.h"

namespace frontend {

class frmDone final : public WizardStage {
public:
    frmDone(PhotoWizard& wizard, FrontEnd& frontEnd);

    void FinishPersonalization();

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void TurnPersonalizationOn();
};

}  // namespace frontend
