#pragma once
// The options, age-group and safe-mode windows: each has its OK pair 1 and 2
// and its title pairs from 3, loads its look the same way, and has no way to
// cancel: OK and the close button accept it.

#include <cstdint>

#include "frontend/FrontEndForm.h"

namespace frontend {

class AcceptingForm : public FrontEndForm {
public:
    using FrontEndForm::FrontEndForm;

protected:
    // What OK and the close button do.
    virtual void Accept() = 0;
    // The look's four steps: the bevel, the title buttons, the offset of the
    // highlighted twins and every normal picture shown.
    void LoadLook();
    // The OK pair (1, 2) and the title pairs: minimise (3, 4), maximise
    // (5, 6; it only beeps) and close (7, 8); the layout gives OK's place.
    void AddButtons(TwipsRect ok);
    // Whether the option button or check box of that name is ticked.
    bool IsChosen(const char* name);
};

}  // namespace frontend
