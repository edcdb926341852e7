/*
 * Loads the look shared by the accepting windows and adds their OK and title buttons, where the
 * close button runs Accept just as OK does.
 */
#include "frontend/AcceptingForm.h"

#include "frontend/WindowLook.h"

namespace frontend {

void AcceptingForm::LoadLook()
{
    LoadBorders();
    // Pictures 3, 5 and 7 belong to the minimise, maximise and close pairs that AddButtons
    // numbers.
    GlobalVariables::PlaceTitleButtons(*this, Picture1(3), Picture1(5), Picture1(7));
    GlobalVariables::OffsetPressedImages(*this, 1, PictureCount());
    HighlightButton(-1);
}

void AcceptingForm::AddButtons(TwipsRect ok)
{
    const PictureButton<AcceptingForm> buttons[] = {
        {1, "ok", ok, &AcceptingForm::Accept, KeyRole::DefaultButton},
        {3, "minimise", kTitleButton, &AcceptingForm::Minimise, KeyRole::TitleButton},
        {5, "maximise", kTitleButton, &AcceptingForm::Maximise, KeyRole::TitleButton},
        // The close button accepts the window and leaves it loaded.
        {7, "close", kTitleButton, &AcceptingForm::Accept, KeyRole::CloseButton},
    };
    AddPictureButtons(buttons);
}

bool AcceptingForm::IsChosen(const char* name)
{
    // The form loads first so that its controls exist for the lookup; a name that is not found
    // answers false.
    Load();
    const auto control = form().Find(name);
    return control && form().Control(*control).checked;
}

}  // namespace frontend
