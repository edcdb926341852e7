#pragma once
// A form backend whose views show nothing and tell where a stand-in pointer
// is, in the window's pixels, for the tests of what follows the pointer.

#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Forms.h"

namespace platform::testing {

class PointerBackend final : public FormBackend {
public:
    std::unique_ptr<FormView> MakeView(Form&) override { return std::make_unique<View>(pointer); }

    // Nothing: the desktop does not tell.
    std::optional<FormPoint> pointer;

private:
    class View final : public FormView {
    public:
        explicit View(const std::optional<FormPoint>& pointer) : m_pointer(pointer) {}
        void WindowChanged(const WindowState&) override {}
        void ControlAdded(ControlId, const ControlState&) override {}
        void ControlChanged(ControlId, const ControlState&) override {}
        void ControlRemoved(ControlId) override {}
        void OrderChanged(ControlId, const std::vector<ControlId>&) override {}
        std::optional<Image> Grab() override { return std::nullopt; }
        std::optional<FormPoint> PointerPosition() override { return m_pointer; }

    private:
        const std::optional<FormPoint>& m_pointer;
    };
};

}  // namespace platform::testing
