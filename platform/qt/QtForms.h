#pragma once
// Front-end windows on Qt widgets. The window widget takes every pointer
// event and hands it to its Form, which routes it to a control; controls
// are widgets that only show their state, except scroll bars, which Qt
// moves itself. Windows are frameless but keep a task-bar entry: without
// one, a minimised window could not be brought back. This header shows no
// Qt type.

#include <memory>

#include "platform/forms/Forms.h"

namespace platform {

class QtFormBackend final : public FormBackend {
public:
    std::unique_ptr<FormView> MakeView(Form& form) override;
};

// For a program whose game runs headless: a Qt application on the offscreen
// platform, serving only the front end's windows, installed as the form
// backend for as long as this object lives.
class OffscreenFormBackend {
public:
    OffscreenFormBackend();
    ~OffscreenFormBackend();
    OffscreenFormBackend(const OffscreenFormBackend&) = delete;
    OffscreenFormBackend& operator=(const OffscreenFormBackend&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace platform
