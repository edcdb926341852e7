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
    return MessageBoxResult::Ok;
}

MessageBoxResult HeadlessDialogs::MessageBox(const std::string& text, const std::string& title,
                                             MessageBoxButtons buttons)
{
    const MessageBoxResult result = DefaultButtonOf(buttons);
    m_boxes.push_back({text, title, buttons, result});
    TraceBox(title, text);
    return result;
}

std::optional<std::string> HeadlessDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText)
{
    std::optional<std::string> answer;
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
