#include "frontend/AcceptingForm.h"

#include "frontend/WindowLook.h"
#include "platform/forms/Desktop.h"

namespace frontend {

void AcceptingForm::PressButton(std::int16_t Index)
{
    if (Index >= 7)
        Accept();
    else if (Index >= 5)
        platform::GetDesktop().Beep();
    else if (Index >= 3)
        Minimise();
    else if (Index >= 1)
        Accept();
}

void AcceptingForm::LoadLook()
{
    LoadBorders();
    GlobalVariables::PlaceTitleButtons(*this, Picture1(3), Picture1(5), Picture1(7));
    GlobalVariables::OffsetPressedImages(*this, 1, PictureCount());
    HighlightButton(-1);
}

void AcceptingForm::AddButtons(TwipsRect ok)
{
    AddPictureButton(1, "ok", ok);
    AddTitleButtons(3);
}

bool AcceptingForm::IsChosen(const char* name)
{
    Load();
    const auto control = form().Find(name);
    return control && form().Control(*control).checked;
}

}  // namespace frontend
