#pragma once
// The age-group window, shown at the first Play only: the child's age group
// becomes the difficulty, DialogMode.txt records that it was chosen, and the
// game starts. Closing it accepts it.

#include "frontend/AcceptingForm.h"

namespace frontend {

class frmDifficultyMenu final : public AcceptingForm {
public:
    explicit frmDifficultyMenu(FrontEnd& frontEnd);

    void AcceptAgeGroup();
    void ApplyAgeGroup();

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Accept() override { AcceptAgeGroup(); }
};

}  // namespace frontend
