#pragma once
// Dialogs that never block: boxes are recorded and answered with their
// default button; input boxes take queued answers.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace platform {

struct RecordedBox {
    std::string text;
    std::string title;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxResult result = MessageBoxResult::Ok;
};

struct RecordedInputBox {
    std::string prompt;
    std::string title;
    std::string defaultText;
    std::optional<std::string> answer;
};

class HeadlessDialogs final : public Dialogs {
public:
    MessageBoxResult MessageBox(const std::string& text, const std::string& title,
                                MessageBoxButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

    // The answer of the next input box; nothing stands for Cancel.
    void QueueInputAnswer(std::optional<std::string> answer) { m_inputAnswers.push_back(std::move(answer)); }

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    const std::vector<RecordedInputBox>& InputBoxes() const { return m_inputBoxes; }
    void ClearRecords();

private:
    std::vector<RecordedBox> m_boxes;
    std::vector<RecordedInputBox> m_inputBoxes;
    std::deque<std::optional<std::string>> m_inputAnswers;
};

// The button a box answers with when nobody is there to press one.
MessageBoxResult DefaultButtonOf(MessageBoxButtons buttons);

}  // namespace platform
