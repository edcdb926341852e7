#include "engine/recorder/IntelliTesterObj.h"

#include <limits>
#include <utility>
#include <vector>

#include "engine/globals/FileUtilities.h"
#include "engine/model/GameObject.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/recorder/TesterTimer.h"
#include "engine/globals/Text.h"
#include "platform/forms/Dialogs.h"
#include "platform/files/Files.h"
#include "platform/time/Timers.h"

namespace {

constexpr const char* kTitle = "IntelliTester";
constexpr const char* kModePrompt = "Enter 'play' for play mode and 'record' for record mode";
constexpr const char* kRecordPrompt = "Please enter the file name to store the user actions";
constexpr const char* kPlayPrompt = "Please enter the file name to run";
constexpr const char* kFinishedText = "IntelliTester has finished playing";
constexpr const char* kPlainNameText =
    "Please enter the name of a file in the program folder, without a folder or \"..\"";

bool IsMouseWord(std::string_view word)
{
    return Text::EqualsNoCase(word, "mouseclick") || Text::EqualsNoCase(word, "mousemove");
}

// The name is typed by a person and joined to the program folder, so it must
// not lead out of it.
bool IsPlainFileName(std::string_view name)
{
    return name.find_first_of("\\/") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

IntelliTesterObj::IntelliTesterObj() = default;

IntelliTesterObj::~IntelliTesterObj()
{
    // A timer left running would tick whatever tester the global holds next.
    if (m_nTimerID != 0)
        platform::GetTimers().KillTimer(m_nTimerID);
    if (m_ptrRecordFile)
        m_ptrRecordFile->Close();
}

void IntelliTesterObj::Initialize(std::int16_t Interval, const std::shared_ptr<ParentObject>& Parent,
                                  std::int32_t options)
{
    m_nInterval = Interval;
    m_ptrLogicLayer = Parent;
    m_bRepeat = (options & kRepeatOption) != 0;
}

// Every question asks again until it is answered, after a Cancel too; only
// a Cancel after which no answer can come (the program is ending) gives it
// up, and the tester stays as it was.
void IntelliTesterObj::RunTester()
{
    for (;;) {
        std::optional<std::string> answer = platform::GetDialogs().InputBox(kModePrompt, kTitle, "");
        if (!answer && !platform::GetDialogs().InputCanBeAnswered())
            return;
        if (!answer)
            continue;
        if (Text::EqualsNoCase(*answer, "play")) {
            Play();
            return;
        }
        if (Text::EqualsNoCase(*answer, "record")) {
            Record();
            return;
        }
    }
}

void IntelliTesterObj::Record()
{
    std::optional<std::string> name = AskFileName(kRecordPrompt);
    if (!name)
        return;
    const std::string path = ActionFilePath(*name);
    std::unique_ptr<platform::TextStream> file =
        GlobalVariables::OpenTextStream(path, platform::OpenMode::ForWriting, GlobalVariables::Create::Yes);
    if (!file->IsOpen()) {
        platform::GetDialogs().MessageBox("The file " + platform::ShownPath(path) + " cannot be written", kTitle,
                                          platform::MessageBoxButtons::Ok);
        return;
    }
    if (m_ptrRecordFile)
        m_ptrRecordFile->Close();
    m_ptrRecordFile = std::move(file);
    m_strFileName = *name;
    m_nMode = Recording;
    StartTimer();
}

void IntelliTesterObj::Play()
{
    // The timer runs from before the question; ticks that come while it is
    // open act in the mode the tester had before.
    StartTimer();
    std::optional<std::string> name = AskFileName(kPlayPrompt);
    if (!name) {
        GoIdle();
        return;
    }
    m_strFileName = *name;
    m_bRepeat = Text::ContainsNoCase(*name, "loop");
    m_nMode = Playing;
    if (!LoadActionFile(*name))
        GoIdle();
}

void IntelliTesterObj::RecordUserAction(std::string_view action)
{
    if (m_nMode != Recording || !m_ptrRecordFile)
        return;
    std::vector<std::string> words = GlobalVariables::SplitWords(action, "_");
    if (words.size() < 3 || !IsMouseWord(words[0]))
        return;
    UserActionObj recorded;
    recorded.m_strType = Text::Fold(words[0]);
    recorded.m_strAction = recorded.m_strType;
    recorded.m_nX = Numbers::ParseInt16(words[1]);
    recorded.m_nY = Numbers::ParseInt16(words[2]);
    recorded.m_nCounter = m_nTickCount;
    m_cActions.push_back(recorded);
    SaveAction(recorded);
    m_nTickCount = 0;
}

void IntelliTesterObj::Update()
{
    switch (m_nMode) {
    case Recording:
        // A long pause holds at the largest count the record can carry.
        if (m_nTickCount < std::numeric_limits<std::int16_t>::max())
            ++m_nTickCount;
        return;
    case Playing:
        break;
    default:
        return;
    }

    if (m_cActions.empty()) {
        if (m_bRepeat) {
            // The file's first action is counted from the next tick on.
            if (!LoadActionFile(m_strFileName))
                GoIdle();
        } else {
            StopTesting();
            platform::GetDialogs().MessageBox(kFinishedText, platform::kDefaultMessageBoxTitle,
                                              platform::MessageBoxButtons::Ok);
        }
        return;
    }

    std::int16_t& counter = m_cActions.front().m_nCounter;
    if (counter > std::numeric_limits<std::int16_t>::min())
        --counter;
    if (counter > 0)
        return;
    // Taken off the list before it is sent, so that a message handler which
    // stops or releases the tester finds the list as it should be.
    do {
        UserActionObj due = std::move(m_cActions.front());
        m_cActions.pop_front();
        SendAction(due);
    } while (!m_cActions.empty() && m_cActions.front().m_nCounter == 0);
}

void IntelliTesterObj::StopTesting()
{
    std::shared_ptr<IntelliTesterObj> keepAlive;
    if (m_nTimerID != 0) {
        platform::GetTimers().KillTimer(m_nTimerID);
        if (GlobalVariables::g_ptrIntelliTester.get() == this)
            keepAlive = std::move(GlobalVariables::g_ptrIntelliTester);
        m_nTimerID = 0;
    }
    if (m_nMode == Recording && m_ptrRecordFile) {
        m_ptrRecordFile->Close();
        m_ptrRecordFile.reset();
        m_strFileName.clear();
    }
}

void IntelliTesterObj::Release()
{
    m_ptrLogicLayer.reset();
    m_cActions.clear();
}

std::optional<std::string> IntelliTesterObj::AskFileName(const std::string& prompt)
{
    for (;;) {
        std::optional<std::string> answer = platform::GetDialogs().InputBox(prompt, kTitle, "");
        if (!answer && !platform::GetDialogs().InputCanBeAnswered())
            return std::nullopt;
        if (!answer || answer->empty())
            continue;
        if (IsPlainFileName(*answer))
            return *answer;
        platform::GetDialogs().MessageBox(kPlainNameText, kTitle, platform::MessageBoxButtons::Ok);
    }
}

std::string IntelliTesterObj::ActionFilePath(const std::string& fileName) const
{
    return GlobalVariables::g_strAppPath + "\\" + fileName;
}

void IntelliTesterObj::StartTimer()
{
    // A second start replaces the running timer instead of leaving it ticking
    // with its id lost.
    if (m_nTimerID != 0)
        platform::GetTimers().KillTimer(m_nTimerID);
    m_nTimerID = platform::GetTimers().SetTimer(m_nInterval, &GlobalVariables::TesterTimerProc);
    GlobalVariables::g_ptrIntelliTester = shared_from_this();
}

void IntelliTesterObj::GoIdle()
{
    StopTesting();
    m_nMode = Idle;
}

bool IntelliTesterObj::LoadActionFile(const std::string& fileName)
{
    // A missing file has been told to the user by the opener.
    // A recording is as long as the session it recorded.
    std::unique_ptr<platform::TextStream> stream =
        GlobalVariables::OpenTextStream(ActionFilePath(fileName), platform::OpenMode::ForReading,
                                        GlobalVariables::Create::No, platform::ReadLength::Whole);
    if (!stream->IsOpen())
        return false;
    m_cActions.clear();
    ReadActions(*stream);
    stream->Close();
    return true;
}

void IntelliTesterObj::ReadActions(platform::TextStream& stream)
{
    while (!stream.AtEndOfStream()) {
        UserActionObj action;
        // A record cut short by the end of the file is not played.
        if (action.Load(stream))
            m_cActions.push_back(std::move(action));
    }
}

void IntelliTesterObj::SaveAction(const UserActionObj& action) { action.Save(*m_ptrRecordFile); }

std::string IntelliTesterObj::BuildActionMessage(const UserActionObj& action)
{
    if (!IsMouseWord(action.m_strType))
        return {};
    return action.m_strAction + "_" + std::to_string(action.m_nX) + "_" + std::to_string(action.m_nY);
}

void IntelliTesterObj::SendAction(const UserActionObj& action)
{
    std::string message = BuildActionMessage(action);
    std::shared_ptr<ParentObject> logicLayer = m_ptrLogicLayer;
    if (message.empty() || !logicLayer)
        return;
    MessageCalls::Send(*logicLayer, message, nullptr, VerifyMode::Off);
}

void IntelliTesterObj::SaveActionFile(const std::string& fileName)
{
    std::unique_ptr<platform::TextStream> file = GlobalVariables::OpenTextStream(
        ActionFilePath(fileName), platform::OpenMode::ForWriting, GlobalVariables::Create::Yes);
    if (!file->IsOpen())
        return;
    for (const UserActionObj& action : m_cActions)
        action.Save(*file);
    file->Close();
}
