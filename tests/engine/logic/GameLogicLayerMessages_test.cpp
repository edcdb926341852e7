// The logic layer's top-level messages, on spy screens.
#include "engine/model/BaseGameObject.h"
#include "engine/globals/FileUtilities.h"
#include "engine/startup/StartupShutdown.h"
#include "engine/diagnostics/TestingObject.h"
#include "tests/engine/LogicLayerTestSupport.h"
#include "tests/support/BaseGameObjectTestAccess.h"

using namespace GlobalVariables;
using logictest::Log;

namespace {

// Adds a real TestingObject event log at threshold 10 to the logic-layer test setup, so tests can
// check that reports stay out of general.txt.
class LogicMessages : public logictest::LogicLayerTest {
protected:
    void SetUp() override
    {
        LogicLayerTest::SetUp();
        g_ptrEventLog = std::make_shared<TestingObject>();
        g_ptrEventLog->Initialize("general", "general.txt", nullptr, 10);
    }
    // Ends the log for the rest of the test, so it must be the test's last use of g_ptrEventLog.
    std::string EventLog()
    {
        g_ptrEventLog.reset();  // closes the file
        return folder.Get("general.txt");
    }
};

TEST_F(LogicMessages, AScreenChangeTurnsScreensOverAndTracesTheNewOne)
{
    Start();
    Say("CS_FLOOR1HALL1");
    // Screen messages are matched in any case; the first visit builds the hall, shows the tool bar
    // and sends the medical-book hint, and the trace records the message and then the new screen.
    EXPECT_EQ(Take(), (Log{"introscreen off", "floor1hall1 built", "floor1hall1 on", "tools on",
                           "floor1hall1 gets toobj_doctor_runstate_helpmedicalbook"}));
    EXPECT_EQ(Current(), "floor1hall1");
    EXPECT_EQ(layer->PreviousScreen()->GetObjectName(), "introscreen");
    EXPECT_EQ(layer->ToolsState(), "on");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"message CS_FLOOR1HALL1", "screen floor1hall1"}));

    // A screen that is neither room nor hall: tool bar off, hand cursor.
    Say("cs_elevator");
    // Leaving for a screen without the tool bar turns the bar off and puts the hand cursor back,
    // marking the cursor as changed.
    EXPECT_EQ(Take(),
              (Log{"floor1hall1 off", "elevator built", "elevator on", "handcursor off", "cursors remove handcursor",
                   "cursors add handcursor", "handcursor on", "elevator gets toobj_doctor_runstate_helpelevator"}));
    EXPECT_EQ(layer->ToolsState(), "off");
    EXPECT_TRUE(layer->IsCursorChanged());

    // Back again: the cached screen, and no second hint.
    Say("cs_floor1hall1");
    // The cached hall is shown again without being built anew.
    EXPECT_EQ(Take(), (Log{"elevator off", "floor1hall1 on", "tools on"}));
}

TEST_F(LogicMessages, FirstVisitHintsAreGivenOnceEach)
{
    struct Case {
        const char* screen;
        const char* hint;
    };
    // Each kind of screen has its own first-visit hint: patient room, tool room, elevator and
    // hall. After all four the help flags are set, and a revisit ends with "tools on" instead of a
    // hint.
    const Case cases[] = {
        {"floor1room1", "helppatientroom"},
        {"floor1emptyroom", "helptoolroom"},
        {"elevator", "helpelevator"},
        {"floor1hall1", "helpmedicalbook"},
    };
    Start();
    for (const Case& c : cases) {
        Say(std::string("cs_") + c.screen);
        const Log got = Take();
        EXPECT_EQ(got.back(), std::string(c.screen) + " gets toobj_doctor_runstate_" + c.hint) << c.screen;
    }
    Say("cs_floor1room1");
    EXPECT_EQ(Take().back(), "tools on");
    EXPECT_TRUE(layer->GetHelpFlags().m_bHelpPatientRoomShown && layer->GetHelpFlags().m_bHelpToolRoomShown &&
                layer->GetHelpFlags().m_bHelpElevatorShown && layer->GetHelpFlags().m_bHelpMedicalBookShown);
}

// A message the layer cannot carry out is an authoring mistake: it is told
// once as the other reports are, on standard error and as a "warn" line, and
// the event log stays empty. The game stays where it is.
TEST_F(LogicMessages, AMessageForNoScreenOrNoPreviousScreenIsReportedOnceAndNotLogged)
{
    Start();
    // The report names the screen list under the application folder, joined with a forward slash.
    const std::string screenList = folder.Path() + "/Info/screens.txt";
    const std::string dropped = "; the message ";
    struct Case {
        const char* message;
        std::string report;
    };
    const Case cases[] = {
        {"cs_nowhere", screenList + ": lists no screen \"nowhere\"" + dropped + "\"cs_nowhere\" is dropped"},
        {"toscreen_nowhere_x",
         screenList + ": lists no screen \"nowhere\"" + dropped + "\"toscreen_nowhere_x\" is dropped"},
        {"screenprevious", "the game logic layer: the game asks to go back with no screen to go back to" + dropped +
                               "\"screenprevious\" is dropped"},
        {"subgamedone", "the game logic layer: the game asks to go back with no screen to go back to" + dropped +
                            "\"subgamedone\" is dropped"},
    };
    // Each message is sent twice, and the expected trace holds one warn line between the two
    // "message" lines, so the report is made only for the first.
    for (const Case& c : cases) {
        trace.lines.clear();
        Say(c.message);
        Say(c.message);
        EXPECT_EQ(Take(), Log{}) << c.message;
        EXPECT_EQ(Current(), "introscreen") << c.message;
        EXPECT_EQ(trace.lines, (std::vector<std::string>{std::string("message ") + c.message, "warn " + c.report,
                                                         std::string("message ") + c.message}));
    }
    // The sender is named when there is one.
    trace.lines.clear();
    bool isValid = false;
    // Sent in play mode with introscreen as the sender; isValid is the answer slot that verify
    // mode fills.
    layer->HandleMessage("back_screenprevious", built["introscreen"], false, isValid);
    EXPECT_EQ(trace.lines.back(),
              "warn the game logic layer: \"introscreen\" asks to go back with no screen to go "
              "back to; the message \"back_screenprevious\" is dropped");
    EXPECT_EQ(EventLog(), "");
}

TEST_F(LogicMessages, ScreenPreviousGoesBackOnce)
{
    Start();
    Say("cs_floor1room1");
    Take();
    Say("screenprevious");
    // Going back restores the intro and clears the previous screen, so the second screenprevious
    // leaves the game where it is.
    EXPECT_EQ(Take(), (Log{"floor1room1 off", "introscreen on"}));
    EXPECT_EQ(Current(), "introscreen");
    EXPECT_EQ(layer->PreviousScreen(), nullptr);
    EXPECT_EQ(layer->ToolsState(), "on");  // not touched
    EXPECT_EQ(trace.lines.back(), "screen introscreen");
    Say("screenprevious");
    EXPECT_EQ(Current(), "introscreen");
}

TEST_F(LogicMessages, TheToolProtocol)
{
    Start();
    Say("cs_floor1room1");
    Take();
    Say("tool_tweezers");
    // tool_<name> asks the tool bar to add that child; a tool_yes_<name> reply makes the current
    // screen run the toolwon script, and here only the tweezers reply also brings the tool-item
    // hint.
    EXPECT_EQ(Take(), Log{"tools gets Addchild?_tweezers"});
    Say("tool_yes_medicalbook");
    EXPECT_EQ(Take(), Log{"floor1room1 gets toobj_medicalbook_runscript_toolwon"});
    Say("tool_yes_tweezers");
    EXPECT_EQ(Take(), (Log{"floor1room1 gets toobj_tweezers_runscript_toolwon",
                           "floor1room1 gets toobj_doctor_runstate_helptoolitem"}));
    Say("tool_yes_scalpel");
    EXPECT_EQ(Take(), Log{"floor1room1 gets toobj_scalpel_runscript_toolwon"});
    Say("tool_alreadyhavetool_x");
    Say("tool_toomany");
    Say("tool_yes_a_b");
    // tool_yes followed by two names sends nothing, so only the two doctor states are logged.
    EXPECT_EQ(Take(), (Log{"floor1room1 gets toobj_doctor_runstate_alreadyhaveone",
                           "floor1room1 gets toobj_doctor_runstate_toomany"}));

    Say("cursor_tweezers");
    Take();
    Say("removeobj_currenttool");
    // removeobj_currenttool takes the tweezers tool off the bar and brings the hand cursor back.
    EXPECT_EQ(Take(), (Log{"tools remove tweezerstool", "tweezerscursor off", "cursors remove tweezerscursor",
                           "cursors add handcursor", "handcursor on"}));
    EXPECT_EQ(layer->PreviousCursor(), "hand");
    Say("removeobj_other");
    Say("toobj_x_resettools");  // the whole message is looked at
    EXPECT_EQ(Take().front(), "tools gets removechildren");
    // resetalltools sends removeallchildren to the tool bar instead of removechildren.
    Say("resetalltools");
    EXPECT_EQ(Take().front(), "tools gets removeallchildren");
}

TEST_F(LogicMessages, MessagesForOneScreen)
{
    Start();
    // toscreen_<screen>_<rest> forwards the rest to that screen: "currentscreen" means the one
    // shown, an unbuilt screen is built first and an unknown one is dropped, while a toobj message
    // goes whole to the current screen.
    Say("toscreen_tools_removechildren");
    Say("toscreen_cursors_showobj_personcursor");
    Say("toscreen_currentscreen_totype_patient_useraction_x");
    Say("toscreen_floor1room1_hideobj_door");
    Say("toscreen_nowhere_x");
    Say("toobj_doctor_runstate_wave");
    EXPECT_EQ(Take(), (Log{"tools gets removechildren", "cursors gets showobj_personcursor",
                           "introscreen gets totype_patient_useraction_x", "floor1room1 built",
                           "floor1room1 gets hideobj_door", "introscreen gets toobj_doctor_runstate_wave"}));
}

TEST_F(LogicMessages, HideObjFromTheCurrentScreenIsNotSentBack)
{
    Start();
    bool isValid = false;
    // Of the three senders only tools gets the message through to the current screen; the current
    // screen itself and a null sender cause no send.
    layer->HandleMessage("hideobj_door", built["introscreen"], false, isValid);
    layer->HandleMessage("hideobj_door", built["tools"], false, isValid);
    layer->HandleMessage("hideobj_door", nullptr, false, isValid);
    EXPECT_EQ(Take(), Log{"introscreen gets hideobj_door"});
}

TEST_F(LogicMessages, SubgameHandOverAndReturn)
{
    // Personalize mode hides the person cursor during the sub-game and shows it again on return.
    g_bPersonalize = true;
    Start();
    Say("cs_floor1room1");
    Say("cursor_tweezers");
    Take();
    Say("subgame_gameshooter");
    // The sub-game replaces the room and takes over with the hand cursor in place of the tweezers.
    EXPECT_EQ(Take(),
              (Log{"cursors gets hideobj_personcursor", "floor1room1 off", "gameshooter built", "gameshooter on",
                   "tweezerscursor off", "cursors remove tweezerscursor", "cursors add handcursor", "handcursor on"}));
    EXPECT_EQ(layer->CurrentCursor(), "hand");

    Say("subgame_won");
    // subgame_won restores the room, the tool bar and the tweezers cursor, then tells the patient
    // the game was won.
    EXPECT_EQ(Take(), (Log{"cursors gets showobj_personcursor", "gameshooter off", "floor1room1 on", "tools on",
                           "handcursor off", "cursors remove handcursor", "cursors add tweezerscursor",
                           "tweezerscursor on", "floor1room1 gets totype_patient_useraction_gamewon"}));
    EXPECT_EQ(Current(), "floor1room1");
    EXPECT_EQ(layer->CurrentCursor(), "tweezers");
    EXPECT_FALSE(layer->IsCursorChanged());  // the next click reaches the room

    Say("subgame_gameshooter");
    Say("subgame_lost");
    EXPECT_EQ(Take().back(), "floor1room1 gets totype_patient_useraction_gamelost");
}

TEST_F(LogicMessages, VerifyModeAnswersWithoutCarryingOut)
{
    Start();
    struct Case {
        const char* message;
        bool valid;
    };
    // Verify answers whether a message could be carried out: a known cursor object, screen,
    // sub-game or control word passes, while an unknown cursor object, screen or word fails.
    // Nothing is shown, changed or reset.
    const Case cases[] = {
        {"cursor_tweezers", true},
        {"cursor_scalpel", false},
        {"tool_a_b_c_d", true},
        {"toscreen_tools_x", true},
        {"toscreen_nowhere_x", false},
        {"subgame_gameshooter", true},
        {"subgame_nowhere", false},
        {"cs_floor1hall1", true},
        {"cs_nowhere", false},
        {"screenprevious", true},
        {"exitgame", true},
        {"resetgame", true},
        {"nonsense_message", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Verify(c.message), c.valid) << c.message;
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(Current(), "introscreen");
    EXPECT_EQ(layer->CurrentCursor(), "hand");
    EXPECT_FALSE(layer->IsGameReset());
}

// The return from a sub-game and the mouse messages are carried out in
// verify mode as in play, and leave the answer as it was.
TEST_F(LogicMessages, VerifyModeCarriesOutTheReturnAndTheMouseMessages)
{
    Start();
    Say("subgame_gameshooter");
    Say("mouseclick_0_0");  // the click after a cursor change only clears the mark
    Take();
    // isValid starts true, then false; in verify mode the mouse messages leave it untouched while
    // still reaching the sub-game screen.
    for (const bool before : {true, false}) {
        bool isValid = before;
        layer->HandleMessage("mouseclick_100_200", nullptr, true, isValid);
        EXPECT_EQ(isValid, before);
        layer->HandleMessage("mousemove_1_2", nullptr, true, isValid);
        EXPECT_EQ(isValid, before);
    }
    EXPECT_EQ(Take(), (Log{"gameshooter update 100 200 handmouseclick", "gameshooter update 1 2 handmouseover",
                           "gameshooter update 100 200 handmouseclick", "gameshooter update 1 2 handmouseover"}));

    bool isValid = true;
    // In verify mode subgamedone still returns to the intro and leaves isValid true.
    layer->HandleMessage("subgamedone", nullptr, true, isValid);
    EXPECT_TRUE(isValid);
    EXPECT_EQ(Current(), "introscreen");
    // Back on the screen it came from, with the cursor word from before.
    EXPECT_EQ(Take(), (Log{"gameshooter off", "introscreen on", "handcursor off", "cursors remove handcursor",
                           "cursors add handcursor", "handcursor on", "handcursor off", "cursors remove handcursor",
                           "cursors add handcursor", "handcursor on"}));
}

// The self-check of an object whose script sends the three messages the
// layer carries out in verify mode, and one it only answers: the click
// reaches the current screen, the return from the sub-game happens, the
// unknown screen is answered false without a report, and the event log
// stays empty.
TEST_F(LogicMessages, TheSelfCheckOfAScriptCarriesOutTheReturnAndTheMouseMessages)
{
    Start();
    Say("subgame_gameshooter");
    Say("mouseclick_0_0");  // the click after a cursor change only clears the mark
    Take();
    trace.lines.clear();
    // A real BaseGameObject whose default state runs the script; being parented to the layer is
    // what lets its Verify reach the layer.
    auto checker = std::make_shared<BaseGameObject>();
    checker->LetObjectName("checker");
    BaseGameObjectTestAccess::AddStateWithScript(*checker, "default", "check");
    BaseGameObjectTestAccess::AddScript(
        *checker, "check",
        {"begin", "mtp mouseclick_10_20", "mtp mousemove_30_40", "mtp subgamedone", "mtp cs_nowhere", "end"});
    checker->SetParent(layer);

    checker->Verify();
    EXPECT_EQ(Current(), "introscreen");
    const Log log = Take();
    // Only the first three entries are pinned; the cursor swaps after the return are left
    // unchecked.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "gameshooter update 10 20 handmouseclick");
    EXPECT_EQ(log[1], "gameshooter update 30 40 handmouseover");
    EXPECT_EQ(log[2], "gameshooter off");
    for (const std::string& line : trace.lines)
        EXPECT_FALSE(line.starts_with("warn ")) << line;
    EXPECT_EQ(EventLog(), "");
}

TEST_F(LogicMessages, MouseMessagesAndTheExitDialog)
{
    Start();
    Say("mouseclick_100_200");
    Say("mousemove_1_2");
    Say("exitondemand");
    // exitondemand shows the exit dialog by sending showtype_dialog to the cursors screen;
    // endexitondemand clears the flag.
    EXPECT_TRUE(layer->IsExitDialogShown());
    EXPECT_EQ(Take(), (Log{"introscreen update 100 200 handmouseclick", "introscreen update 1 2 handmouseover",
                           "cursors gets showtype_dialog"}));
    Say("endexitondemand");
    EXPECT_FALSE(layer->IsExitDialogShown());
}

TEST_F(LogicMessages, ExitGameSavesAndEndsTheProgram)
{
    Start();
    Say("cs_floor1hall1");
    try {
        // ShutdownGame throws ProgramEnded with kOrderlyExit in the tests; afterwards the global
        // layer is gone and the running flag, the saved game and the help flags are on disk.
        Say("exitgame");
        ADD_FAILURE() << "exitgame did not end the program";
    } catch (const enginetest::ProgramEnded& ended) {
        EXPECT_EQ(ended.code, kOrderlyExit);
    }
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
    EXPECT_EQ(folder.Get("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(folder.Get("userdata.txt").substr(0, 7), "begin\r\n");
    // After only the hall visit, one of the five flag lines is True.
    EXPECT_EQ(folder.Get("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n");
}

}  // namespace
