#pragma once
// Message boxes and input boxes. The real backend shows Qt dialogs whose own
// loops keep timer ticks flowing; the headless backend never blocks: a box is
// recorded and answered with its default button, an input box takes the next
// queued answer or is cancelled when none is queued.

#include <optional>
#include <string>

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

// The title of a box that has none of its own.
inline constexpr const char* kDefaultMessageBoxTitle = "Tumblewick";

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageBoxResult MessageBox(const std::string& text, const std::string& title,
                                        MessageBoxButtons buttons) = 0;
    // The typed text, or nothing when the box was cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
};

Dialogs& GetDialogs();
void SetDialogs(Dialogs* dialogs);

}  // namespace platform
