#pragma once
// The options window: difficulty, the child's photo in the game, the colour
// depth and the reset of the saved game. Its choices change the settings in
// memory; the launcher writes them at its next save. Closing it accepts it.

#include <cstdint>
#include <string_view>

#include "frontend/AcceptingForm.h"
#include "frontend/LinkLabels.h"

namespace frontend {

class frmOptionsMenu final : public AcceptingForm {
public:
    explicit frmOptionsMenu(FrontEnd& frontEnd);

    void AcceptOptions();
    void ApplyOptions();
    // Chooses the option button of that name (clearing the others of its
    // frame), loading the window first.
    void Choose(std::string_view optionName);

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Accept() override { AcceptOptions(); }
    void Form_MouseMove() override;
    void ControlMouseMove(platform::ControlId control) override;
    void ControlClick(platform::ControlId control) override;
    void ControlDoubleClick(platform::ControlId control) override;
    void ResetGame();

    LinkLabels m_links;
};

}  // namespace frontend
