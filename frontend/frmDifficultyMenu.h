#pragma once
// The age-group window, shown at the first Play only: the child's age group
// becomes the difficulty, DialogMode.txt records that it was chosen, and the
// game starts. Closing it accepts it.

#include <cstdint>

#include "frontend/FrontEndForm.h"

namespace frontend {

class frmDifficultyMenu final : public FrontEndForm {
public:
    explicit frmDifficultyMenu(FrontEnd& frontEnd);

    void AcceptAgeGroup();
    void ApplyAgeGroup();
    void PressButton(std::int16_t Index) override;

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
};

}  // namespace frontend
