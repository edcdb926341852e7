/*
 * Tests IntelliTesterObj, which asks through input boxes whether to record or play. It then either
 * saves mouse actions, with the ticks between them, to a file, or reads such a file and sends each
 * action to the game logic layer on its tick. The fixture drives time through a headless clock and
 * counts ticks itself, so the spy layer can stamp each message with its tick. Answers for the
 * input boxes are queued in advance. The tester registers itself globally only while a run is
 * live.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/recorder/IntelliTesterObj.h"
#include "engine/recorder/UserActionObj.h"
#include "platform/files/Files.h"
#include "platform/files/GatheringTextStream.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// The timer interval in milliseconds; Tick advances the headless clock by this much so that one
// timer tick fires per step.
constexpr std::int16_t kInterval = 100;

// The game logic layer as the tester sees it: every message, with the tick
// it came in.
class SpyLayer final : public GameLogicLayer {
public:
    // Passes the game's shutdown function to the base; the spy replaces only message handling.
    SpyLayer() : GameLogicLayer(&GlobalVariables::ShutdownGame) {}
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override
    {
        // The tester sends each message without a child, outside verify mode and with isValid
        // false on entry.
        EXPECT_EQ(child, nullptr);
        EXPECT_FALSE(verifyMode);
        EXPECT_FALSE(isValid);
        received.push_back(std::to_string(*tick) + ":" + message);
    }
    // Points at the fixture's tick counter, which SetUp sets, so each message records the tick it
    // came in on.
    const int* tick = nullptr;
    std::vector<std::string> received;
};

// One saved action in the seven-line format: B, type code, action code, counter, x, y, E, each
// ending in CRLF.
std::string Record(const std::string& type, const std::string& action, int counter, int x, int y)
{
    return "B\r\n" + type + "\r\n" + action + "\r\n" + std::to_string(counter) + "\r\n" + std::to_string(x) + "\r\n" +
           std::to_string(y) + "\r\nE\r\n";
}

class IntelliTesterTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Files go in the test folder, and the application must be active for ticks to count.
        GlobalVariables::g_strAppPath = folder.Path();
        GlobalVariables::g_bAppActive = true;
        layer->tick = &ticks;
        // The layer is handed over through the global, so the tester and the test hold the same
        // spy.
        GlobalVariables::g_ptrGameLogicLayer = layer;
        tester = std::make_shared<IntelliTesterObj>();
        tester->Initialize(kInterval, GlobalVariables::g_ptrGameLogicLayer, 0);
    }
    void TearDown() override
    {
        // The tester is dropped before the base fixture tears down.
        tester.reset();
        EngineTest::TearDown();
    }

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            // The count goes up before the clock moves, so a message sent by this tick's timer
            // carries its number.
            ++ticks;
            headless.AdvanceMs(kInterval);
        }
    }
    void Answer(std::initializer_list<const char*> answers)
    {
        for (const char* answer : answers)
            headless.QueueInputAnswer(std::string(answer));
    }
    std::vector<std::string> Prompts()
    {
        std::vector<std::string> prompts;
        for (const platform::RecordedInputBox& box : headless.Dialogs().InputBoxes())
            prompts.push_back(box.title + ": " + box.prompt);
        return prompts;
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const platform::RecordedBox& box : Boxes())
            texts.push_back(box.title + ": " + box.text);
        return texts;
    }
    std::vector<std::string> FileNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::size_t RunningTimers() { return headless.Timers().LiveCount(); }
    // Idle means no mode, no timer id, no live timer and no global registration.
    void ExpectIdle()
    {
        EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Idle);
        EXPECT_EQ(tester->GetTimerID(), 0);
        EXPECT_EQ(RunningTimers(), 0u);
        EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);
    }

    std::shared_ptr<SpyLayer> layer = std::make_shared<SpyLayer>();
    std::shared_ptr<IntelliTesterObj> tester;
    int ticks = 0;
};

const std::string kModeQuestion = "IntelliTester: Enter 'play' for play mode and 'record' for record mode";
const std::string kRecordQuestion = "IntelliTester: Please enter the file name to store the user actions";
const std::string kPlayQuestion = "IntelliTester: Please enter the file name to run";
const std::string kFinished = "Tumblewick: IntelliTester has finished playing";

}  // namespace

TEST(UserActionObj, SavesTheSevenLineRecord)
{
    platform::GatheringTextStream sink;

    // Known words are shortened in any case: "MouseClick" to mc, "mousemove" to mm. An unknown
    // word such as "tap" is written as given.
    UserActionObj click{"mouseclick", "MouseClick", 5, 120, 300};
    UserActionObj other{"tap", "mousemove", -2, -1, 32767};
    click.Save(sink);
    other.Save(sink);
    EXPECT_EQ(sink.Text(), Record("mc", "mc", 5, 120, 300) + Record("tap", "mm", -2, -1, 32767));
}

TEST_F(IntelliTesterTest, AsksForTheModeUntilItIsPlayOrRecord)
{
    // "records" and the empty answer are refused and the mode question comes again. "PLAY" is
    // accepted and leads to the file question, which has no answer left.
    Answer({"records", "", "PLAY"});
    tester->RunTester();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kModeQuestion, kModeQuestion, kModeQuestion, kPlayQuestion}));

    headless.Dialogs().ClearRecords();
    Answer({"Record"});
    tester->RunTester();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kModeQuestion, kRecordQuestion}));
}

TEST_F(IntelliTesterTest, RecordsMouseActionsWithTheTicksBetweenThem)
{
    Answer({"record", "session.txt"});
    tester->RunTester();
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Recording);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, tester);

    // The first click gets counter 5 and resets the count. mouseover is not recorded and lets the
    // count run, so MouseMove one tick later gets 3. The word's case and anything after y are
    // ignored. The next move, with no tick between, gets 0.
    Tick(5);
    tester->RecordUserAction("mouseclick_120_300");
    EXPECT_EQ(tester->GetTickCount(), 0);
    Tick(2);
    tester->RecordUserAction("mouseover_1_2");
    EXPECT_EQ(tester->GetTickCount(), 2);
    Tick(1);
    tester->RecordUserAction("MouseMove_7_8_extra");
    tester->RecordUserAction("mousemove_0_0");
    // Stopping writes the file, clears the name, stops the timer and removes the global
    // registration.
    tester->StopTesting();

    EXPECT_EQ(folder.Get("session.txt"),
              Record("mc", "mc", 5, 120, 300) + Record("mm", "mm", 3, 7, 8) + Record("mm", "mm", 0, 0, 0));
    ASSERT_EQ(tester->GetActions().size(), 3u);
    // Stored actions keep the full word; only the file uses the short codes.
    EXPECT_EQ(tester->GetActions()[1].m_strType, "mousemove");
    EXPECT_EQ(tester->GetFileName(), "");
    EXPECT_EQ(RunningTimers(), 0u);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);

    // Once stopped, the recording is over even though the mode stays.
    tester->RecordUserAction("mouseclick_1_1");
    EXPECT_EQ(tester->GetActions().size(), 3u);
}

TEST_F(IntelliTesterTest, PlaysCounters2_0_3AndFinishes)
{
    folder.Put("course.txt",
               Record("mc", "mc", 2, 10, 20) + Record("mm", "mm", 0, 30, 40) + Record("mc", "mc", 3, 50, 60));
    Answer({"play", "course.txt"});
    tester->RunTester();
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Playing);
    EXPECT_FALSE(tester->GetRepeat());

    // Counters are ticks after the previous action. 2 sends the first on tick 2, 0 sends the next
    // on the same tick, and 3 sends the last on tick 5.
    Tick(5);
    EXPECT_EQ(layer->received,
              (std::vector<std::string>{"2:mouseclick_10_20", "2:mousemove_30_40", "5:mouseclick_50_60"}));
    EXPECT_TRUE(BoxTexts().empty());

    // Tick 6 finds no actions left and, without repeat, shows the finished box and stops; later
    // ticks send nothing.
    Tick();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
    EXPECT_EQ(RunningTimers(), 0u);
    EXPECT_EQ(GlobalVariables::g_ptrIntelliTester, nullptr);
    Tick(3);
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(layer->received.size(), 3u);
}

TEST_F(IntelliTesterTest, FirstActionWithCounter0Or1GoesAtTheFirstTick)
{
    for (int counter : {0, 1}) {
        layer->received.clear();
        folder.Put("one.txt", Record("mc", "mc", counter, 1, 2));
        Answer({"play", "one.txt"});
        tester->RunTester();
        Tick();
        // ticks keeps counting across both passes, so the expected stamp is taken from it.
        EXPECT_EQ(layer->received, std::vector<std::string>{std::to_string(ticks) + ":mouseclick_1_2"})
            << "counter " << counter;
        tester->StopTesting();
    }
}

TEST_F(IntelliTesterTest, LoopInTheNameRepeatsTheFile)
{
    folder.Put("replay_LOOP.txt", Record("mc", "mc", 1, 1, 1) + Record("mc", "mc", 2, 2, 2));
    Answer({"play", "replay_LOOP.txt"});
    tester->RunTester();
    EXPECT_TRUE(tester->GetRepeat());

    // Tick 4 finds the list empty and reads the file again; its first
    // action is counted from tick 5 on.
    Tick(8);
    EXPECT_EQ(layer->received, (std::vector<std::string>{"1:mouseclick_1_1", "3:mouseclick_2_2", "5:mouseclick_1_1",
                                                         "7:mouseclick_2_2"}));
    EXPECT_TRUE(BoxTexts().empty());
    // Repeating keeps one timer alive until StopTesting.
    EXPECT_EQ(RunningTimers(), 1u);
    tester->StopTesting();
    EXPECT_EQ(RunningTimers(), 0u);
}

TEST_F(IntelliTesterTest, DecodesCodesAndSkipsActionsWithoutAMessage)
{
    // The last record is cut short by the end of the file.
    folder.Put("codes.txt", Record("mm", "mc", 1, 120, 300) + Record("TAP", "tap", 0, 5, 5) +
                                Record("MC", "Mm", 0, 7, 8) + Record("mc", "mc", 1, 9, 9) + "B\r\nmc\r\nmc\r\n0\r\n1");
    Answer({"play", "codes.txt"});
    tester->RunTester();
    // The cut-off fifth record is dropped. Codes are decoded in any case ("MC", "Mm"), and the
    // unknown "TAP" is kept as written.
    ASSERT_EQ(tester->GetActions().size(), 4u);
    EXPECT_EQ(tester->GetActions()[1].m_strType, "TAP");
    EXPECT_EQ(tester->GetActions()[2].m_strType, "mouseclick");
    EXPECT_EQ(tester->GetActions()[2].m_strAction, "mousemove");

    Tick(3);
    // The message is built from the action code and the coordinates; the "tap" action sends
    // nothing.
    EXPECT_EQ(layer->received,
              (std::vector<std::string>{"1:mouseclick_120_300", "1:mousemove_7_8", "2:mouseclick_9_9"}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kFinished});
}

TEST_F(IntelliTesterTest, TicksWaitWhileTheApplicationIsInactive)
{
    folder.Put("wait.txt", Record("mc", "mc", 2, 1, 1));
    Answer({"play", "wait.txt"});
    tester->RunTester();
    // Ticks 1 to 5 come while inactive and do not count toward the counter of 2, so the action
    // goes on tick 7, the second active one.
    GlobalVariables::g_bAppActive = false;
    Tick(5);
    EXPECT_TRUE(layer->received.empty());
    GlobalVariables::g_bAppActive = true;
    Tick(2);
    EXPECT_EQ(layer->received, std::vector<std::string>{"7:mouseclick_1_1"});
}

// Cancel asks again, as an empty answer does; there is no other way out of a
// question while someone can answer it.
TEST_F(IntelliTesterTest, ACancelledQuestionIsAskedAgain)
{
    headless.QueueInputAnswer(std::nullopt);
    Answer({"record"});
    headless.QueueInputAnswer(std::nullopt);
    // Cancel and "record" give two mode questions; Cancel, "" and "rec.txt" give three file
    // questions.
    Answer({"", "rec.txt"});
    tester->RunTester();
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Recording);
    EXPECT_EQ(tester->GetFileName(), "rec.txt");
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kModeQuestion, kModeQuestion, kRecordQuestion, kRecordQuestion,
                                                   kRecordQuestion}));
    tester->StopTesting();
}

// A Cancel after which no answer can come (nobody is there to type one, or
// the program is ending) leaves the question, and the tester as it was.
TEST_F(IntelliTesterTest, AQuestionNobodyCanAnswerLeavesTheTesterIdle)
{
    tester->RunTester();
    ExpectIdle();

    // A mode answer with no file name after it also leaves the tester idle, and no file is made.
    Answer({"record"});
    tester->RunTester();
    ExpectIdle();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    // "play" followed by a Cancel with nothing after it stops at the file question in the same
    // way.
    Answer({"play"});
    headless.QueueInputAnswer(std::nullopt);
    tester->RunTester();
    ExpectIdle();
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{kModeQuestion, kModeQuestion, kRecordQuestion, kModeQuestion, kPlayQuestion}));
}

TEST_F(IntelliTesterTest, MissingActionFileLeavesItIdle)
{
    Answer({"play", "nothere.txt"});
    tester->RunTester();
    ExpectIdle();
    Tick(3);
    EXPECT_TRUE(layer->received.empty());
    // The box names the missing file by the app path joined with a slash.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Tumblewick: File " + folder.Path() + "/nothere.txt not found"});
}

TEST_F(IntelliTesterTest, RepeatStopsWhenTheFileIsGone)
{
    folder.Put("loop.txt", Record("mc", "mc", 1, 1, 1));
    Answer({"play", "loop.txt"});
    tester->RunTester();
    Tick();
    // With the file removed after its only action, the next attempt to read it again fails and the
    // tester ends idle with nothing more sent.
    std::filesystem::remove(std::filesystem::path(folder.Path()) / "loop.txt");
    Tick(3);
    EXPECT_EQ(layer->received, std::vector<std::string>{"1:mouseclick_1_1"});
    ExpectIdle();
}

TEST_F(IntelliTesterTest, FileNameMustStayInTheProgramFolder)
{
    // "..", folder separators of either kind and drive paths are each refused with a box, and the
    // file question repeats until "ok.txt": one mode prompt and five file prompts.
    Answer({"record", "..\\outside.txt", "logs/a.txt", "C:\\x.txt", "a..b", "ok.txt"});
    tester->RunTester();
    EXPECT_EQ(BoxTexts().size(), 4u);
    EXPECT_EQ(Prompts().size(), 6u);
    EXPECT_EQ(tester->GetFileName(), "ok.txt");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"ok.txt"});
}

TEST_F(IntelliTesterTest, TickCountHoldsAtItsLimit)
{
    Answer({"record", "long.txt"});
    tester->RunTester();
    // Update runs 32772 times, but the count stops at 32767 and is saved as that.
    const int limit = std::numeric_limits<std::int16_t>::max();
    for (int i = 0; i < limit + 5; ++i)
        tester->Update();
    EXPECT_EQ(tester->GetTickCount(), limit);
    tester->RecordUserAction("mouseclick_1_2");
    tester->StopTesting();
    EXPECT_EQ(folder.Get("long.txt"), Record("mc", "mc", limit, 1, 2));
}

TEST_F(IntelliTesterTest, ShortActionsAreNotRecorded)
{
    Answer({"record", "short.txt"});
    tester->RunTester();
    Tick(2);
    // Actions lacking a coordinate, or with an empty part, are dropped and let the count run on.
    for (const char* action : {"", "mouseclick", "mouseclick_5", "mouseclick__5_", "___"})
        tester->RecordUserAction(action);
    EXPECT_TRUE(tester->GetActions().empty());
    EXPECT_EQ(tester->GetTickCount(), 2);
    tester->StopTesting();
    // No action was kept, so the file is written empty.
    EXPECT_EQ(folder.Get("short.txt"), "");
}

TEST_F(IntelliTesterTest, SecondStopDoesNothing)
{
    Answer({"record", "twice.txt"});
    tester->RunTester();
    Tick(2);
    tester->RecordUserAction("mouseclick_3_4");
    tester->StopTesting();
    // The second stop writes nothing more, and the mode stays Recording after both.
    tester->StopTesting();
    EXPECT_EQ(folder.Get("twice.txt"), Record("mc", "mc", 2, 3, 4));
    EXPECT_EQ(tester->GetMode(), IntelliTesterObj::Recording);
    EXPECT_EQ(RunningTimers(), 0u);
}

TEST_F(IntelliTesterTest, ReleaseDropsTheLogicLayerAndTheActions)
{
    folder.Put("rel.txt", Record("mc", "mc", 1, 1, 1) + Record("mc", "mc", 1, 2, 2));
    Answer({"play", "rel.txt"});
    tester->RunTester();
    // Release empties the action list and drops the tester's hold on the layer, so ticks send
    // nothing.
    tester->Release();
    EXPECT_TRUE(tester->GetActions().empty());
    Tick();
    EXPECT_TRUE(layer->received.empty());
    EXPECT_EQ(layer.use_count(), 2);  // this test and g_ptrGameLogicLayer
}

TEST_F(IntelliTesterTest, StartingAgainReplacesTheRunningTimer)
{
    folder.Put("a.txt", Record("mc", "mc", 1, 1, 1));
    // Both runs' answers are queued. The second RunTester starts playing and leaves one timer, and
    // rec.txt exists but holds nothing.
    Answer({"record", "rec.txt", "play", "a.txt"});
    tester->RunTester();
    tester->RunTester();
    EXPECT_EQ(RunningTimers(), 1u);
    Tick();
    EXPECT_EQ(layer->received, std::vector<std::string>{"1:mouseclick_1_1"});
    EXPECT_EQ(folder.Get("rec.txt"), "");
}

TEST_F(IntelliTesterTest, RecordFileThatCannotBeMadeIsToldAndLeavesItIdle)
{
    // A folder that does not exist, so the record file cannot be made. The box shows the path
    // joined with slashes.
    GlobalVariables::g_strAppPath = folder.Path() + "\\nofolder";
    Answer({"record", "rec.txt"});
    tester->RunTester();
    ExpectIdle();
    const std::string path = folder.Path() + "/nofolder/rec.txt";
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"IntelliTester: The file " + path + " cannot be written"});
}
