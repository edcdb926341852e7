/*
 * Answers message boxes and input boxes without blocking. Each box is traced, given the next
 * queued reply if its buttons allow that reply and its default button otherwise, and recorded with
 * the answer it gave. DefaultButtonOf and HasButton decide which replies a set of buttons can
 * give.
 */
#include "platform/headless/HeadlessDialogs.h"

#include "platform/Trace.h"

namespace platform {

MessageBoxResult DefaultButtonOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
    case MessageBoxButtons::OkCancel:
        return MessageBoxResult::Ok;
    case MessageBoxButtons::YesNo:
    case MessageBoxButtons::YesNoCancel:
        return MessageBoxResult::Yes;
    }
    // Reached only for values outside the enum.
    return MessageBoxResult::Ok;
}

bool HasButton(MessageBoxButtons buttons, MessageBoxResult result)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return result == MessageBoxResult::Ok;
    case MessageBoxButtons::OkCancel:
        return result == MessageBoxResult::Ok || result == MessageBoxResult::Cancel;
    case MessageBoxButtons::YesNo:
        return result == MessageBoxResult::Yes || result == MessageBoxResult::No;
    case MessageBoxButtons::YesNoCancel:
        // A Yes/No/Cancel box accepts every result but Ok.
        return result != MessageBoxResult::Ok;
    }
    return false;
}

MessageBoxResult HeadlessDialogs::MessageBox(const std::string& text, const std::string& title,
                                             MessageBoxButtons buttons)
{
    // Traced before it is answered, so that a refused reply still shows
    // which box it met.
    TraceBox(title, text);
    MessageBoxResult result = DefaultButtonOf(buttons);
    // A refused reply is still used up, so later replies stay matched to later boxes.
    if (!m_replies.empty()) {
        const MessageBoxResult reply = m_replies.front();
        m_replies.pop_front();
        if (HasButton(buttons, reply))
            result = reply;
        else if (m_onBadReply)
            m_onBadReply(reply, text);
    }
    m_boxes.push_back({text, title, buttons, result});
    return result;
}

std::optional<std::string> HeadlessDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText)
{
    std::optional<std::string> answer;
    // An empty queue gives an empty answer, recorded the same way as a queued Cancel.
    if (!m_inputAnswers.empty()) {
        answer = std::move(m_inputAnswers.front());
        m_inputAnswers.pop_front();
    }
    m_inputBoxes.push_back({prompt, title, defaultText, answer});
    return answer;
}

void HeadlessDialogs::ClearRecords()
{
    m_boxes.clear();
    m_inputBoxes.clear();
}

}  // namespace platform
