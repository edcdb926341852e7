#pragma once
// Message boxes and input boxes. The real backend shows Qt dialogs whose own
// loops keep timer ticks flowing; the headless backend never blocks: a box is
// recorded and answered with its default button, an input box takes the next
// queued answer or is cancelled when none is queued (and then counts as one
// nobody can answer).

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
    // Whether an input box asked now can be answered at all: not when nobody
    // is there to type (a headless run with no answer queued) nor once the
    // program is ending. A question that asks again after a Cancel stops
    // asking then.
    virtual bool InputCanBeAnswered() const { return true; }
};

Dialogs& GetDialogs();
void SetDialogs(Dialogs* dialogs);

}  // namespace platform
