#pragma once
// The web and mail labels of the launcher and the options window: the one
// under the pointer is underlined and set in italics, the other plain; a
// move over the window itself leaves both plain. A move onto a label leaves
// the picture buttons as they are, so a button left straight for a label
// stays lit until the pointer crosses the window or another button.

#include "platform/forms/Forms.h"

namespace frontend {

struct LinkLabels {
    platform::ControlId web = 0;   // Label2
    platform::ControlId mail = 0;  // Label3

    // The pointer moved over a control: marks the label it is, if either.
    void MoveOver(platform::Form& window, platform::ControlId control) const
    {
        if (control == web || control == mail)
            Mark(window, control);
    }
    void Clear(platform::Form& window) const { Mark(window, platform::kWindowItself); }
    // Over either label the pointer is the arrow with a question mark.
    void ShowLinkPointer(platform::Form& window) const
    {
        window.SetPointer(web, platform::PointerShape::ArrowQuestion);
        window.SetPointer(mail, platform::PointerShape::ArrowQuestion);
    }

private:
    void Mark(platform::Form& window, platform::ControlId label) const
    {
        window.SetMarks(web, label == web, label == web);
        window.SetMarks(mail, label == mail, label == mail);
    }
};

}  // namespace frontend
