/*
 * Checks how Figmont_Game_Screen passes window input to the game logic layer and how the hooked
 * window procedure tracks activation. Each test installs a RecordingLayer as
 * GlobalVariables::g_ptrGameLogicLayer and then compares the calls it recorded. Events that arrive
 * before a layer exists are expected to be dropped.
 */
#include "engine/startup/Figmont_Game_Screen.h"

#include "engine/startup/StartupShutdown.h"
#include "tests/engine/EngineTestSupport.h"

using enginetest::RecordingLayer;
using platform::MouseButton;

namespace {

class GameWindow : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The screen must be the window's event handler, or the headless key and mouse events
        // would reach nothing.
        headless.Window().SetEventHandler(&screen);
    }

    std::shared_ptr<RecordingLayer> InstallLayer()
    {
        auto layer = std::make_shared<RecordingLayer>();
        // The screen reads the layer through this global, so installing it here is what makes
        // later events count.
        GlobalVariables::g_ptrGameLogicLayer = layer;
        return layer;
    }

    Figmont_Game_Screen screen{headless.Window(), folder.Path()};
};

TEST_F(GameWindow, OnlyEscReachesTheLogicLayer)
{
    // Code 27 is Esc, which the test name says reaches the layer, but no layer exists yet, so this
    // press must leave nothing behind.
    headless.KeyPress(27);  // before the logic layer exists: ignored
    auto layer = InstallLayer();
    headless.KeyPress(13);
    headless.KeyPress('q');
    headless.KeyPress(27);
    EXPECT_EQ(layer->calls, std::vector<std::string>{"message exitondemand"});
}

TEST_F(GameWindow, MousePositionsAreTakenDownToWholePixels)
{
    auto layer = InstallLayer();
    headless.MouseMove(10.7f, 3.2f);
    headless.MouseDown(MouseButton::Left, 10.7f, 3.2f);
    headless.MouseDown(MouseButton::Right, -0.5f, -0.5f);
    // The expected calls show that each position is floored, so -0.5 gives -1 and 599.5 gives 599.
    headless.MouseDown(MouseButton::Middle, 799.99f, 599.5f);
    // The coordinates are also clamped to the signed 16-bit range, so -40000 becomes -32768 and
    // 40000 becomes 32767.
    headless.MouseMove(-40000.0f, 40000.0f);
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"move 10 3", "click 10 3", "click -1 -1", "click 799 599",
                                                      "move -32768 32767"}));
}

TEST_F(GameWindow, MouseEventsBeforeTheLogicLayerAreDropped)
{
    headless.MouseMove(5, 5);
    headless.MouseDown(MouseButton::Left, 5, 5);
    EXPECT_EQ(GlobalVariables::g_ptrGameLogicLayer, nullptr);
    EXPECT_TRUE(trace.lines.empty());
}

// The procedure the window had before the engine hooked it.
std::vector<std::int32_t> g_previousCalls;
std::int32_t PreviousProcedure(platform::GameWindow*, const platform::WindowMessage& message)
{
    // Records the wParam of each chained message and returns 42, so the test can see that the hook
    // forwards to this procedure and passes its result back.
    g_previousCalls.push_back(message.wParam);
    return 42;
}

TEST_F(GameWindow, ActivationTracksTheFlagAndChainsToThePreviousProcedure)
{
    g_previousCalls.clear();
    headless.Window().SetWindowProcedure(PreviousProcedure);
    GlobalVariables::g_hGameWindow = &headless.Window();
    GlobalVariables::HookGameWindow();

    // Before start-up has made the logic layer only the flag moves.
    GlobalVariables::g_bAppActive = true;
    EXPECT_EQ(headless.ActivateApp(false), 42);
    EXPECT_FALSE(GlobalVariables::g_bAppActive);

    auto layer = InstallLayer();
    headless.ActivateApp(true);
    EXPECT_TRUE(GlobalVariables::g_bAppActive);
    headless.ActivateApp(false);
    EXPECT_FALSE(GlobalVariables::g_bAppActive);
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"PlaySound", "PauseSound"}));
    // Every activation, including the one before the layer existed, reaches the previous
    // procedure, which gives the sequence 0, 1, 0.
    EXPECT_EQ(g_previousCalls, (std::vector<std::int32_t>{0, 1, 0}));

    GlobalVariables::UnhookGameWindow();
    headless.ActivateApp(true);
    // Once unhooked, activation no longer reaches the layer, so the count stays at two.
    EXPECT_EQ(layer->calls.size(), 2u);
}

TEST_F(GameWindow, AWindowProcedureThatCannotBeInstalledIsReported)
{
    GlobalVariables::g_strAppTitle = "Tumblewick";
    headless.Window().FailNextProcedureInstall();
    headless.Window().Load();

    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].text, "Could not handle Redrawing Error Recovery");
    EXPECT_EQ(Boxes()[0].title, "Tumblewick");
    // Start-up goes on without it; the application stays active.
    EXPECT_NE(GlobalVariables::g_ptrGameLogicLayer, nullptr);
    headless.ActivateApp(false);
    // Without the hook, deactivation never reaches the flag, so it stays true.
    EXPECT_TRUE(GlobalVariables::g_bAppActive);
}

}  // namespace
