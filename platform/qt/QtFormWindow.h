#pragma once
// The Qt window that shows a front-end form, for the Qt backend's own code
// (a dialog that the form owns).

class QWidget;

namespace platform {

class Form;

// None when the form has no window on Qt.
QWidget* FormWindowOf(const Form& form);

}  // namespace platform
