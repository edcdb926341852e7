#pragma once
// The user-action recorder and player built into the engine. Recording
// writes each mouse action the game logic layer reports, with the tester
// ticks since the one before, to an action file in the program folder;
// playing reads such a file and feeds the actions back to the logic layer as
// mouse messages on the tester's own timer. Nothing in the game starts it.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/recorder/UserActionObj.h"

class ParentObject;

namespace platform {
class TextStream;
}

class IntelliTesterObj : public std::enable_shared_from_this<IntelliTesterObj> {
public:
    enum Mode : std::int16_t { Idle = 0, Recording = 1, Playing = 2 };
    // Bit 0 of Initialize's options: play the file again when it is done.
    static constexpr std::int32_t kRepeatOption = 1;

    IntelliTesterObj();
    ~IntelliTesterObj();
    IntelliTesterObj(const IntelliTesterObj&) = delete;
    IntelliTesterObj& operator=(const IntelliTesterObj&) = delete;

    // Parent is the receiver of the played actions: the game logic layer,
    // of which only HandleMessage is used.
    void Initialize(std::int16_t Interval, const std::shared_ptr<ParentObject>& Parent, std::int32_t options);
    // Asks for the mode until it is answered, then starts it.
    void RunTester();
    void Record();
    void Play();
    // action: "mouseclick" or "mousemove", "_", x, "_", y.
    void RecordUserAction(std::string_view action);
    // One tick of the tester timer.
    void Update();
    void StopTesting();
    void Release();

    Mode GetMode() const { return m_nMode; }
    std::int32_t GetTimerID() const { return m_nTimerID; }
    std::int16_t GetTickCount() const { return m_nTickCount; }
    bool GetRepeat() const { return m_bRepeat; }
    const std::string& GetFileName() const { return m_strFileName; }
    // Recording: the actions recorded; playing: those still to play.
    const std::deque<UserActionObj>& GetActions() const { return m_cActions; }

private:
    // Asks until the answer is a plain, non-empty file name, also after a
    // Cancel; nothing when no answer can come after a Cancel.
    std::optional<std::string> AskFileName(const std::string& prompt);
    std::string ActionFilePath(const std::string& fileName) const;
    void StartTimer();
    void GoIdle();
    bool LoadActionFile(const std::string& fileName);
    void ReadActions(platform::TextStream& stream);
    void SaveAction(const UserActionObj& action);
    static std::string BuildActionMessage(const UserActionObj& action);
    void SendAction(const UserActionObj& action);
    // Nothing calls it; kept with the file format it writes.
    void SaveActionFile(const std::string& fileName);

    std::int32_t m_nTimerID = 0;
    std::int16_t m_nInterval = 0;
    std::int16_t m_nTickCount = 0;
    std::shared_ptr<ParentObject> m_ptrLogicLayer;
    std::deque<UserActionObj> m_cActions;
    Mode m_nMode = Idle;
    bool m_bRepeat = false;
    std::string m_strFileName;
    std::unique_ptr<platform::TextStream> m_ptrRecordFile;
};
