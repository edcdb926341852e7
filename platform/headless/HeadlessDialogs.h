#pragma once
// Dialogs that never block: boxes are recorded and answered with the next
// queued reply, or with their default button when none is queued; input
// boxes take queued answers.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"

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
    MessageBoxResult MessageBox(const std::string& text, const std::string& title, MessageBoxButtons buttons) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    // Only while an answer is queued.
    bool InputCanBeAnswered() const override { return !m_inputAnswers.empty(); }

    // The answer of the next input box; nothing stands for Cancel.
    void QueueInputAnswer(std::optional<std::string> answer) { m_inputAnswers.push_back(std::move(answer)); }
    // The answer of the next message box.
    void QueueReply(MessageBoxResult reply) { m_replies.push_back(reply); }
    // Called when a queued reply is not one of the box's buttons; without
    // one the box takes its default button.
    using BadReplyHandler = std::function<void(MessageBoxResult reply, const std::string& text)>;
    void SetBadReplyHandler(BadReplyHandler handler) { m_onBadReply = std::move(handler); }

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    const std::vector<RecordedInputBox>& InputBoxes() const { return m_inputBoxes; }
    void ClearRecords();

private:
    std::vector<RecordedBox> m_boxes;
    std::vector<RecordedInputBox> m_inputBoxes;
    std::deque<std::optional<std::string>> m_inputAnswers;
    std::deque<MessageBoxResult> m_replies;
    BadReplyHandler m_onBadReply;
};

// The button a box answers with when nobody is there to press one.
MessageBoxResult DefaultButtonOf(MessageBoxButtons buttons);
// Whether a box with these buttons can answer so.
bool HasButton(MessageBoxButtons buttons, MessageBoxResult result);

}  // namespace platform
