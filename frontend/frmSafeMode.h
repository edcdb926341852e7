#pragma once
// The safe-mode window, shown at start when the last game did not end in
// order: Safe Mode (chosen at the start) is kept in GameMode.txt for every
// later run and plays each game at "Easy"; Normal Mode changes nothing.
// Closing it, by its button or by the window system, accepts it.

#include "frontend/AcceptingForm.h"

namespace frontend {

class frmSafeMode final : public AcceptingForm {
public:
    explicit frmSafeMode(FrontEnd& frontEnd);

    void AcceptGameMode();

private:
    void Design() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Accept() override { AcceptGameMode(); }
};

}  // namespace frontend
