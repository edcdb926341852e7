#pragma once
// The web and mail labels of the launcher and the options window: the one
// under the pointer is underlined and set in italics, the other plain; a
// move over the window itself leaves both plain.

#include "platform/Forms.h"

namespace frontend {

struct LinkLabels {
    platform::ControlId web = 0;   // Label2
    platform::ControlId mail = 0;  // Label3

    void Hover(platform::Form& window, platform::ControlId label) const
    {
        window.SetMarks(web, label == web, label == web);
        window.SetMarks(mail, label == mail, label == mail);
    }
    void Clear(platform::Form& window) const { Hover(window, platform::kWindowItself); }
};

}  // namespace frontend
