#pragma once
// Message and input boxes as Qt dialogs. Their own event loops keep the
// timers ticking while they are open, as the game expects.

#include "platform/forms/Dialogs.h"

namespace platform {

class QtDialogs final : public Dialogs {
public:
    MessageBoxResult MessageBox(const std::string& text, const std::string& title, MessageBoxButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    bool InputCanBeAnswered() const override { return !m_programEnding; }

    // From now on no input box can be answered: the program is ending, and
    // an open box is closed as its close box would.
    void ProgramIsEnding() { m_programEnding = true; }

private:
    bool m_programEnding = false;
};

}  // namespace platform
