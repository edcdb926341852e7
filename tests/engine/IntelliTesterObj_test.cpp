/*
 * Drives IntelliTesterObj through its record and play modes, with every outside dependency
 * replaced: a virtual clock for timers, queued answers for input boxes, an in-memory disk behind
 * the text-stream opener, and a spy standing in for the game logic layer. Each fixture test queues
 * answers, calls RunTester, and then steps the clock with Tick. Tick raises the tick counter
 * before it advances one interval, so the spy stamps each message with the tick that delivered it.
 * Recorded and played files both use the seven-line record that Record builds, under full paths
 * that PathOf forms.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GlobalVariables.h"
#include "engine/IntelliTesterObj.h"
#include "engine/TesterTimer.h"
#include "engine/UserActionObj.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Timers.h"

namespace {

// Set as g_strAppPath in SetUp; PathOf joins file names to it with a backslash, so "a.txt" becomes
// "C:\Game\a.txt".
constexpr const char* kAppPath = "C:\\Game";
// Timer interval handed to Initialize; Tick advances the clock by exactly this much, so a 100 ms
// timer fires once per Tick.
constexpr std::int16_t kInterval = 100;

// Timers on a virtual clock: Advance moves time on and fires every tick that
// falls due, in time order.
class VirtualTimers : public platform::Timers {
public:
    // Intervals below 10 ms are raised to 10, and the first firing comes one interval after the
    // current virtual time; ids start at 1 and only grow, so none is reused.
    int SetTimer(int intervalMs, platform::TimerProc callback) override
    {
        int id = m_nextId++;
        int interval = intervalMs < 10 ? 10 : intervalMs;
        m_timers[id] = Timer{interval, m_now + interval, std::move(callback)};
        lastInterval = interval;
        return id;
    }
    // Counts every call, even one for an unknown id, so a test can check that a second stop kills
    // nothing.
    bool KillTimer(int timerId) override
    {
        ++kills;
        return m_timers.erase(timerId) > 0;
    }
    // Keeps firing the earliest timer that is due by the end time, moving the clock to its due
    // time first; among equal due times the lowest id wins, because the scan only takes strictly
    // earlier ones. Each firing reschedules that timer one interval later, so Advance(100) with a
    // 30 ms timer set at time 0 fires it at 30, 60 and 90.
    void Advance(std::int64_t ms)
    {
        const std::int64_t end = m_now + ms;
        for (;;) {
            auto due = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (it->second.dueMs <= end && (due == m_timers.end() || it->second.dueMs < due->second.dueMs))
                    due = it;
            if (due == m_timers.end())
                break;
            m_now = due->second.dueMs;
            due->second.dueMs += due->second.intervalMs;
            // The callback is copied out before it runs because it may kill its own timer, which
            // erases the map entry and would destroy a callback that is still executing.
            platform::TimerProc callback = due->second.callback;
            callback(due->first, m_now);
        }
        // The clock ends at the requested time even when nothing fired, so timers set later are
        // scheduled from there.
        m_now = end;
    }
    std::size_t Running() const { return m_timers.size(); }

    // The interval of the most recent SetTimer after clamping, so a test can check which interval
    // the tester asked for.
    int lastInterval = 0;
    int kills = 0;

private:
    struct Timer {
        int intervalMs;
        std::int64_t dueMs;
        platform::TimerProc callback;
    };
    std::map<int, Timer> m_timers;
    std::int64_t m_now = 0;
    int m_nextId = 1;
};

// Input boxes answered from a queue (cancelled when it runs dry); every box
// shown is kept.
class QueuedDialogs : public platform::Dialogs {
public:
    // Always answers Ok and keeps "title: text", so tests can count finish notices and file-name
    // rejections.
    platform::MessageBoxResult MessageBox(const std::string& text, const std::string& title,
                                          platform::MessageBoxButtons) override
    {
        boxes.push_back(title + ": " + text);
        return platform::MessageBoxResult::Ok;
    }
    // Keeps "title: prompt" for every box shown; an empty queue and a queued nullopt both read as
    // the user cancelling.
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string&) override
    {
        prompts.push_back(title + ": " + prompt);
        if (answers.empty())
            return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> prompts;
    std::vector<std::string> boxes;
};

// Files held in memory by game path; a write shows in the file at once.
class MemoryDisk {
public:
    // Keyed by the full path the tester opens, such as "C:\Game\session.txt".
    std::map<std::string, std::string> files;
    // Paths that were asked for without create and did not exist, in the order they were asked
    // for.
    std::vector<std::string> missing;
    // Counts Close calls across all streams.
    int closes = 0;

    // The lambda captures this, so the disk must outlive the tester; the fixture declares tester
    // after disk, and TearDown resets the tester first.
    TextStreamOpener Opener()
    {
        return [this](const std::string& path, platform::OpenMode mode, bool create) {
            return Open(path, mode, create);
        };
    }

private:
    class Stream : public platform::TextStream {
    public:
        // A reading stream copies the file when it is opened, so later writes do not show in it; a
        // writing stream appends straight to the map entry.
        Stream(MemoryDisk& disk, std::string path, bool writing)
            : m_disk(disk), m_path(std::move(path)), m_writing(writing)
        {
            if (!writing)
                m_text = disk.files[m_path];
        }
        // A writing stream always reports end of stream.
        bool AtEndOfStream() const override { return m_writing || m_pos >= m_text.size(); }
        // Splits on CR LF. A last line without CR LF comes back whole, and m_pos then jumps two
        // past the end, which the >= in AtEndOfStream still treats as the end: "a\r\nb" reads as
        // "a" then "b".
        std::string ReadLine() override
        {
            std::size_t end = m_text.find("\r\n", m_pos);
            if (end == std::string::npos)
                end = m_text.size();
            std::string line = m_text.substr(m_pos, end - m_pos);
            m_pos = end + 2;
            return line;
        }
        std::string ReadAll() override { return m_text.substr(m_pos); }
        void Write(std::string_view text) override { m_disk.files[m_path] += text; }
        void WriteLine(std::string_view text) override { Write(std::string(text) + "\r\n"); }
        bool Close() override
        {
            ++m_disk.closes;
            return true;
        }
        bool IsOpen() const override { return true; }

    private:
        MemoryDisk& m_disk;
        std::string m_path;
        bool m_writing;
        std::string m_text;
        std::size_t m_pos = 0;
    };

    // A missing file fails only when create is false; with create it is added empty. Opening for
    // writing truncates, so recording to an existing name starts from an empty file.
    std::unique_ptr<platform::TextStream> Open(const std::string& path, platform::OpenMode mode, bool create)
    {
        bool writing = mode == platform::OpenMode::ForWriting;
        if (!files.contains(path)) {
            if (!create) {
                missing.push_back(path);
                return nullptr;
            }
            files[path];
        }
        if (writing)
            files[path].clear();
        return std::make_unique<Stream>(*this, path, writing);
    }
};

// The game logic layer as the tester sees it: every message, with the tick
// it came in.
class SpyLayer : public ParentObject {
public:
    // Checks that the tester sends plain messages: no child, not verify mode, and isValid passed
    // in false.
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) override
    {
        EXPECT_EQ(child, nullptr);
        EXPECT_FALSE(verifyMode);
        EXPECT_FALSE(isValid);
        // Stamped with the fixture's tick counter, giving entries such as "2:mouseclick_10_20";
        // tick must point somewhere before any message arrives.
        received.push_back(std::to_string(*tick) + ":" + message);
    }
    const int* tick = nullptr;
    std::vector<std::string> received;
};

// Record("mc", "mc", 2, 10, 20) gives "B\r\nmc\r\nmc\r\n2\r\n10\r\n20\r\nE\r\n": B, type code,
// action code, counter, x, y, E.
std::string Record(const std::string& type, const std::string& action, int counter, int x, int y)
{
    return "B\r\n" + type + "\r\n" + action + "\r\n" + std::to_string(counter) + "\r\n" + std::to_string(x) +
           "\r\n" + std::to_string(y) + "\r\nE\r\n";
}

std::string PathOf(const std::string& name)
{
    return std::string(kAppPath) + "\\" + name;
}

class IntelliTesterTest : public ::testing::Test {
protected:
    // Globals are reset and the fake platform installed before the tester is built; Initialize
    // then receives the interval and the spy layer.
    void SetUp() override
    {
        GlobalVariables::ResetAllGlobals();
        GlobalVariables::g_strAppPath = kAppPath;
        GlobalVariables::g_bAppActive = true;
        platform::SetTimers(&timers);
        platform::SetDialogs(&dialogs);
        layer->tick = &ticks;
        tester = std::make_shared<IntelliTesterObj>(disk.Opener());
        tester->Initialize(kInterval, layer, 0);
    }
    // The tester goes first so that nothing it holds outlives the fakes; then the globals and
    // platform hooks are cleared for the next test.
    void TearDown() override
    {
        tester.reset();
        GlobalVariables::ResetAllGlobals();
        platform::SetTimers(nullptr);
        platform::SetDialogs(nullptr);
    }

    // ticks is raised before the clock moves, so a message sent during that advance carries the
    // new tick number.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            ++ticks;
            timers.Advance(kInterval);
        }
    }
    void Answer(std::initializer_list<const char*> answers)
    {
        for (const char* answer : answers)
            dialogs.answers.emplace_back(answer);
    }
    // Idle means no mode, no timer id, no running timer and no registered tester global.
    void ExpectIdle()
    {
        EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Idle);
        EXPECT_EQ(tester->GetTimerID(), 0);
        EXPECT_EQ(timers.Running(), 0u);
        EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);
    }

    VirtualTimers timers;
    QueuedDialogs dialogs;
    MemoryDisk disk;
    std::shared_ptr<SpyLayer> layer = std::make_shared<SpyLayer>();
    std::shared_ptr<IntelliTesterObj> tester;
    int ticks = 0;
};

const std::string kModeQuestion =
    "IntelliTester: Enter 'play' for play mode and 'record' for record mode";
const std::string kRecordQuestion = "IntelliTester: Please enter the file name to store the user actions";
const std::string kPlayQuestion = "IntelliTester: Please enter the file name to run";
const std::string kFinished = "Tumblewick: IntelliTester has finished playing";

}  // namespace

// Long names are written as two-letter codes without regard to case ("MouseClick" becomes "mc",
// "mousemove" becomes "mm"). An unknown type such as "tap" is kept, and counters and coordinates
// are written unchanged, negatives included.
TEST(UserActionObj, SavesTheSevenLineRecord)
{
    std::string written;
    class Sink : public platform::TextStream {
    public:
        explicit Sink(std::string& out) : m_out(out) {}
        bool AtEndOfStream() const override { return true; }
        std::string ReadLine() override { return {}; }
        std::string ReadAll() override { return {}; }
        void Write(std::string_view text) override { m_out += text; }
        void WriteLine(std::string_view text) override { (m_out += text) += "\r\n"; }
        bool Close() override { return true; }
        bool IsOpen() const override { return true; }

    private:
        std::string& m_out;
    } sink(written);

    UserActionObj click{"mouseclick", "MouseClick", 5, 120, 300};
    UserActionObj other{"tap", "mousemove", -2, -1, 32767};
    click.Save(sink);
    other.Save(sink);
    EXPECT_EQ(written, Record("mc", "mc", 5, 120, 300) + Record("tap", "mm", -2, -1, 32767));
}

TEST_F(IntelliTesterTest, AsksForTheModeUntilItIsPlayOrRecord)
{
    // Mode answers are matched whole and without regard to case: "records" and an empty answer are
    // rejected and the question is asked again, while "PLAY" is taken.
    Answer({"records", "", "PLAY"});
    tester->RunTester();
    EXPECT_EQ(dialogs.prompts, (std::vector<std::string>{kModeQuestion, kModeQuestion, kModeQuestion,
                                                         kPlayQuestion}));

    dialogs.prompts.clear();
    Answer({"Record"});
    tester->RunTester();
    EXPECT_EQ(dialogs.prompts, (std::vector<std::string>{kModeQuestion, kRecordQuestion}));
}

TEST_F(IntelliTesterTest, RecordsMouseActionsWithTheTicksBetweenThem)
{
    Answer({"record", "session.txt"});
    tester->RunTester();
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Recording);
    EXPECT_EQ(timers.lastInterval, kInterval);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, tester);

    // Five ticks before the first action give it counter 5; recording an action restarts the count
    // at 0.
    Tick(5);
    tester->RecordUserAction("mouseclick_120_300");
    EXPECT_EQ(tester->GetTickCount(), 0);
    Tick(2);
    // An unknown action word is not recorded and does not restart the count, which stays at 2.
    tester->RecordUserAction("mouseover_1_2");
    EXPECT_EQ(tester->GetTickCount(), 2);
    Tick(1);
    // Fields after x and y are ignored and the word is matched without regard to case, so this is
    // recorded as mm with counter 3, the ticks since the click.
    tester->RecordUserAction("MouseMove_7_8_extra");
    tester->RecordUserAction("mousemove_0_0");
    tester->StopTesting();

    EXPECT_EQ(disk.files[PathOf("session.txt")],
              Record("mc", "mc", 5, 120, 300) + Record("mm", "mm", 3, 7, 8) + Record("mm", "mm", 0, 0, 0));
    ASSERT_EQ(tester->GetActions().size(), 3u);
    // Actions are kept with long type names even though the file holds codes.
    EXPECT_EQ(tester->GetActions()[1].m_strType, "mousemove");
    EXPECT_EQ(tester->GetFileName(), "");
    EXPECT_EQ(timers.Running(), 0u);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);

    // Once stopped, the recording is over even though the mode stays.
    tester->RecordUserAction("mouseclick_1_1");
    EXPECT_EQ(tester->GetActions().size(), 3u);
}

TEST_F(IntelliTesterTest, PlaysCounters2_0_3AndFinishes)
{
    // Each counter counts ticks since the previous action: 2 puts the first at tick 2, 0 sends the
    // second in that same tick, and 3 puts the third at tick 2+3=5.
    disk.files[PathOf("course.txt")] = Record("mc", "mc", 2, 10, 20) + Record("mm", "mm", 0, 30, 40) +
                                       Record("mc", "mc", 3, 50, 60);
    Answer({"play", "course.txt"});
    tester->RunTester();
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Playing);
    EXPECT_FALSE(tester->GetRepeat());

    Tick(5);
    EXPECT_EQ(layer->received,
              (std::vector<std::string>{"2:mouseclick_10_20", "2:mousemove_30_40", "5:mouseclick_50_60"}));
    EXPECT_TRUE(dialogs.boxes.empty());

    // The tick after the list runs out shows the finish message once and shuts the timer, so later
    // ticks send nothing.
    Tick();
    EXPECT_EQ(dialogs.boxes, std::vector<std::string>{kFinished});
    EXPECT_EQ(timers.Running(), 0u);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);
    Tick(3);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(layer->received.size(), 3u);
}

TEST_F(IntelliTesterTest, FirstActionWithCounter0Or1GoesAtTheFirstTick)
{
    // Counters 0 and 1 both fire on the first tick. ticks keeps rising across the two rounds, so
    // the expected stamp is read from it.
    for (int counter : {0, 1}) {
        layer->received.clear();
        disk.files[PathOf("one.txt")] = Record("mc", "mc", counter, 1, 2);
        Answer({"play", "one.txt"});
        tester->RunTester();
        Tick();
        EXPECT_EQ(layer->received, std::vector<std::string>{std::to_string(ticks) + ":mouseclick_1_2"})
            << "counter " << counter;
        // Stopping between rounds lets RunTester start afresh with the next queued answers.
        tester->StopTesting();
    }
}

TEST_F(IntelliTesterTest, LoopInTheNameRepeatsTheFile)
{
    disk.files[PathOf("replay_LOOP.txt")] = Record("mc", "mc", 1, 1, 1) + Record("mc", "mc", 2, 2, 2);
    Answer({"play", "replay_LOOP.txt"});
    tester->RunTester();
    // A name containing LOOP turns on repeat.
    EXPECT_TRUE(tester->GetRepeat());

    // Tick 4 finds the list empty and reads the file again; its first
    // action is counted from tick 5 on.
    Tick(8);
    // Counters 1 and 2 give ticks 1 and 3 on the first pass and 5 and 7 on the second; the timer
    // keeps running and no finish message appears.
    EXPECT_EQ(layer->received, (std::vector<std::string>{"1:mouseclick_1_1", "3:mouseclick_2_2",
                                                         "5:mouseclick_1_1", "7:mouseclick_2_2"}));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(timers.Running(), 1u);
    tester->StopTesting();
    EXPECT_EQ(timers.Running(), 0u);
}

TEST_F(IntelliTesterTest, DecodesCodesAndSkipsActionsWithoutAMessage)
{
    // Codes are matched without regard to case, and the message comes from the action code, not
    // the type, so mm/mc sends mouseclick. The tap record has no message and is skipped, though
    // its counter 0 still counts, and the truncated record is dropped, leaving four actions.
    disk.files[PathOf("codes.txt")] = Record("mm", "mc", 1, 120, 300) + Record("TAP", "tap", 0, 5, 5) +
                                      Record("MC", "Mm", 0, 7, 8) + Record("mc", "mc", 1, 9, 9) +
                                      "B\r\nmc\r\nmc\r\n0\r\n1";  // cut short by the end of the file
    Answer({"play", "codes.txt"});
    tester->RunTester();
    ASSERT_EQ(tester->GetActions().size(), 4u);
    EXPECT_EQ(tester->GetActions()[1].m_strType, "TAP");
    EXPECT_EQ(tester->GetActions()[2].m_strType, "mouseclick");
    EXPECT_EQ(tester->GetActions()[2].m_strAction, "mousemove");

    Tick(3);
    // Tick 1 sends the first action and, because of the zero counters after it, the mousemove as
    // well. The last counter 1 lands on tick 2, and tick 3 finds the list empty and finishes.
    EXPECT_EQ(layer->received,
              (std::vector<std::string>{"1:mouseclick_120_300", "1:mousemove_7_8", "2:mouseclick_9_9"}));
    EXPECT_EQ(dialogs.boxes, std::vector<std::string>{kFinished});
}

TEST_F(IntelliTesterTest, TicksWaitWhileTheApplicationIsInactive)
{
    disk.files[PathOf("wait.txt")] = Record("mc", "mc", 2, 1, 1);
    Answer({"play", "wait.txt"});
    tester->RunTester();
    GlobalVariables::g_bAppActive = false;
    // Ticks 1 to 5 pass while the application is inactive and do not count, so counter 2 is
    // reached only at tick 7.
    Tick(5);
    EXPECT_TRUE(layer->received.empty());
    GlobalVariables::g_bAppActive = true;
    Tick(2);
    EXPECT_EQ(layer->received, std::vector<std::string>{"7:mouseclick_1_1"});
}

TEST_F(IntelliTesterTest, CancelledQuestionsLeaveTheTesterIdle)
{
    tester->RunTester();  // the mode question cancelled
    ExpectIdle();

    // Cancelling the file-name question after "record" leaves no file created.
    Answer({"record"});
    tester->RunTester();
    ExpectIdle();
    EXPECT_TRUE(disk.files.empty());

    Answer({"play", ""});  // an empty answer asks again; the next is a cancel
    tester->RunTester();
    ExpectIdle();
    EXPECT_EQ(dialogs.prompts.back(), kPlayQuestion);
    // Six prompts: one from the first run, two from the second, and three from the third (mode,
    // the empty file name, the cancelled retry).
    EXPECT_EQ(dialogs.prompts.size(), 6u);
}

TEST_F(IntelliTesterTest, MissingActionFileLeavesItIdle)
{
    // The play file is opened without create, which the disk records as a miss; no timer starts
    // and ticks deliver nothing.
    Answer({"play", "nothere.txt"});
    tester->RunTester();
    EXPECT_EQ(disk.missing, std::vector<std::string>{PathOf("nothere.txt")});
    ExpectIdle();
    Tick(3);
    EXPECT_TRUE(layer->received.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(IntelliTesterTest, RepeatStopsWhenTheFileIsGone)
{
    disk.files[PathOf("loop.txt")] = Record("mc", "mc", 1, 1, 1);
    Answer({"play", "loop.txt"});
    tester->RunTester();
    Tick();
    // Once the only action has fired, the file is removed, and the test expects the tester to end
    // idle with nothing more delivered.
    disk.files.erase(PathOf("loop.txt"));
    Tick(3);
    EXPECT_EQ(layer->received, std::vector<std::string>{"1:mouseclick_1_1"});
    ExpectIdle();
}

TEST_F(IntelliTesterTest, FileNameMustStayInTheProgramFolder)
{
    // The four names before ok.txt (a parent step, a slash, a drive, a double dot) are each
    // rejected with a message box and the question is asked again. That makes six prompts with the
    // mode question, and only ok.txt is created.
    Answer({"record", "..\\outside.txt", "logs/a.txt", "C:\\x.txt", "a..b", "ok.txt"});
    tester->RunTester();
    EXPECT_EQ(dialogs.boxes.size(), 4u);
    EXPECT_EQ(dialogs.prompts.size(), 6u);
    EXPECT_EQ(tester->GetFileName(), "ok.txt");
    EXPECT_EQ(disk.files.size(), 1u);
    EXPECT_TRUE(disk.files.contains(PathOf("ok.txt")));
}

TEST_F(IntelliTesterTest, TickCountHoldsAtItsLimit)
{
    Answer({"record", "long.txt"});
    tester->RunTester();
    const int limit = std::numeric_limits<std::int16_t>::max();
    // Update is called directly, 32772 times; the count stops at the int16_t maximum, 32767, and
    // that value is written as the counter.
    for (int i = 0; i < limit + 5; ++i)
        tester->Update();
    EXPECT_EQ(tester->GetTickCount(), limit);
    tester->RecordUserAction("mouseclick_1_2");
    EXPECT_EQ(disk.files[PathOf("long.txt")], Record("mc", "mc", limit, 1, 2));
}

TEST_F(IntelliTesterTest, ShortActionsAreNotRecorded)
{
    Answer({"record", "short.txt"});
    tester->RunTester();
    Tick(2);
    // Each of these lacks a non-empty type, x or y field, so none is recorded and the count is not
    // restarted; the file was still created empty when recording began.
    for (const char* action : {"", "mouseclick", "mouseclick_5", "mouseclick__5_", "___"})
        tester->RecordUserAction(action);
    EXPECT_TRUE(tester->GetActions().empty());
    EXPECT_EQ(disk.files[PathOf("short.txt")], "");
    EXPECT_EQ(tester->GetTickCount(), 2);
}

TEST_F(IntelliTesterTest, SecondStopDoesNothing)
{
    Answer({"record", "twice.txt"});
    tester->RunTester();
    tester->StopTesting();
    const int kills = timers.kills;
    const int closes = disk.closes;
    // A second stop must not kill a timer or close the file again.
    tester->StopTesting();
    EXPECT_EQ(timers.kills, kills);
    EXPECT_EQ(disk.closes, closes);
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Recording);
}

TEST_F(IntelliTesterTest, ReleaseDropsTheLogicLayerAndTheActions)
{
    disk.files[PathOf("rel.txt")] = Record("mc", "mc", 1, 1, 1) + Record("mc", "mc", 1, 2, 2);
    Answer({"play", "rel.txt"});
    tester->RunTester();
    // Release empties the action list and drops the tester's reference to the logic layer, leaving
    // the fixture's pointer as the only owner; a tick after it delivers nothing.
    tester->Release();
    EXPECT_TRUE(tester->GetActions().empty());
    Tick();
    EXPECT_TRUE(layer->received.empty());
    EXPECT_EQ(layer.use_count(), 1);
}

TEST_F(IntelliTesterTest, StartingAgainReplacesTheRunningTimer)
{
    disk.files[PathOf("a.txt")] = Record("mc", "mc", 1, 1, 1);
    // Starting play while recording leaves a single running timer, which plays the file; the
    // record file stays empty.
    Answer({"record", "rec.txt", "play", "a.txt"});
    tester->RunTester();
    tester->RunTester();
    EXPECT_EQ(timers.Running(), 1u);
    Tick();
    EXPECT_EQ(layer->received, std::vector<std::string>{"1:mouseclick_1_1"});
    EXPECT_EQ(disk.files[PathOf("rec.txt")], "");
}
