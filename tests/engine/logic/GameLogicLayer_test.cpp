// The logic layer's life cycle, drawing and mouse road, on spy screens.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/startup/GraphicsStartup.h"
#include "engine/logic/PlayArea.h"
#include "engine/logic/TimerCallbacks.h"
#include "platform/graphics/DrawnRevision.h"
#include "tests/engine/LogicLayerTestSupport.h"

using namespace GlobalVariables;
using logictest::Log;

namespace {

class LogicLayer : public logictest::LogicLayerTest {
protected:
    // Counts the music starts: trace lines that begin with "sound " and name doodle.wma.
    int SoundsPlayed() const
    {
        return static_cast<int>(std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
            return line.starts_with("sound ") && line.find("doodle.wma") != std::string::npos;
        }));
    }
};

TEST_F(LogicLayer, TurnOnShowsTheIntroWithTheToolBarOffAndTheHandCursor)
{
    g_bPersonalize = true;
    // The layer takes the shutdown function and the test's screen builder; Initialize(0) passes no
    // device context, and the system pointer is already hidden after it.
    layer = std::make_shared<GameLogicLayer>(&GlobalVariables::ShutdownGame, Builder());
    g_ptrGameLogicLayer = layer;
    layer->Initialize(0);
    EXPECT_FALSE(headless.Window().IsSystemCursorShown());
    layer->TurnOn();

    // TurnOn builds and shows the intro, the tool bar and the cursors screen in that order, then
    // adds the person and hand cursors; it plays the music once, traces the intro and starts a
    // draw timer with a nonzero id.
    EXPECT_EQ(*log, (Log{"introscreen built", "introscreen on", "tools built", "tools on", "cursors built",
                         "cursors on", "cursors add personcursor", "cursors add handcursor"}));
    EXPECT_EQ(Current(), "introscreen");
    EXPECT_EQ(layer->ToolsState(), "off");
    EXPECT_EQ(layer->CurrentCursor(), "hand");
    EXPECT_EQ(layer->CursorObject()->GetObjectName(), "handcursor");
    EXPECT_EQ(SoundsPlayed(), 1);
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "screen introscreen"), trace.lines.end());
    EXPECT_NE(layer->DrawTimerID(), 0);
}

TEST_F(LogicLayer, TheDrawTimerDrawsTheScreensInOrderWhileActive)
{
    Start();
    headless.AdvanceMs(50);
    // Each 50 ms tick draws the shown screens in this order with the cursors last; the tool bar is
    // drawn only once the hall is shown.
    EXPECT_EQ(Take(), (Log{"introscreen draw", "cursors draw"}));

    Say("cs_floor1hall1");
    Take();
    headless.AdvanceMs(50);
    EXPECT_EQ(Take(), (Log{"floor1hall1 draw", "tools draw", "cursors draw"}));

    headless.ActivateApp(false);  // the window procedure is not hooked: set by hand
    g_bAppActive = false;
    // While inactive, 500 ms of ticks draw nothing, and the frame count stays at the two frames
    // drawn earlier.
    headless.AdvanceMs(500);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(layer->FrameCount(), 2);
}

TEST_F(LogicLayer, WindowModeShowsTheBackBufferOnTheWindow)
{
    // Without DirectX the layer draws into a back buffer and shows it on the window's device
    // context, so the intro's fill appears at (400, 300).
    g_bUseDirectX = false;
    layer = std::make_shared<GameLogicLayer>(&GlobalVariables::ShutdownGame, Builder());
    g_ptrGameLogicLayer = layer;
    layer->Initialize(platform::GetWindowDC(&headless.Window()));
    layer->TurnOn();
    built["introscreen"]->fill = 0x123456;
    layer->draw();
    EXPECT_EQ(headless.Window().LastFrame().At(400, 300), 0x123456u);
}

TEST_F(LogicLayer, DirectDrawModeShowsTheBackSurfaceAndOutlivesALostSurface)
{
    g_bUseDirectX = true;
    g_nColorDepth = 32;
    // Sets up the DirectDraw surfaces on the headless window before Start, so the layer takes the
    // drawdx path.
    g_ptrDirectX = CreateDirectX7();
    InitializeDirectX(&headless.Window());
    ASSERT_TRUE(g_bUseDirectX && g_ptrBackSurface && g_ptrPrimarySurface);
    Start();
    built["introscreen"]->fill = 0x00FF00;
    layer->draw();
    EXPECT_EQ(headless.Window().LastFrame().At(10, 10), 0x00FF00u);
    EXPECT_EQ(Take(), (Log{"introscreen drawdx", "cursors drawdx"}));

    g_ptrDirectDraw->LoseAllSurfaces();
    built["introscreen"]->fill = 0x0000FF;
    // After every surface is lost, this draw restores them without showing the blue fill; only the
    // next draw presents it.
    layer->draw();  // this frame is lost, the surfaces come back
    EXPECT_EQ(g_ptrBackSurface->IsLost(), platform::DDResult::Ok);
    EXPECT_EQ(g_ptrPrimarySurface->IsLost(), platform::DDResult::Ok);
    layer->draw();
    EXPECT_EQ(headless.Window().LastFrame().At(10, 10), 0x0000FFu);
}

// A DirectDraw tick draws from the screens only when something drawn changed
// since the last frame (DrawnRevision.h) or other screens are shown; the
// frame it would draw otherwise is the one already shown.
TEST_F(LogicLayer, ADirectDrawTickWithNothingChangedDrawsNothing)
{
    g_bUseDirectX = true;
    g_nColorDepth = 32;
    g_ptrDirectX = CreateDirectX7();
    InitializeDirectX(&headless.Window());
    Start();
    built["introscreen"]->fill = 0x00FF00;
    layer->draw();
    EXPECT_EQ(Take(), (Log{"introscreen drawdx", "cursors drawdx"}));
    built["introscreen"]->fill.reset();
    const std::int64_t presented = headless.Window().PresentedPixels();
    // With the fill cleared and no change marked, this draw calls no screen and presents no
    // pixels, yet it still adds to the frame count.
    layer->draw();
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(headless.Window().PresentedPixels(), presented);
    EXPECT_EQ(layer->FrameCount(), 2) << "a frame drawn from nothing new still counts";

    // DrawnStateChanged marks a change, so the next draw calls the screens again; showing another
    // screen also brings a full draw.
    platform::DrawnStateChanged();
    layer->draw();
    EXPECT_EQ(Take(), (Log{"introscreen drawdx", "cursors drawdx"}));
    Say("cs_floor1hall1");
    Take();
    layer->draw();
    EXPECT_EQ(Take(), (Log{"floor1hall1 drawdx", "tools drawdx", "cursors drawdx"}));
}

TEST_F(LogicLayer, EveryThreeThousandFiveHundredthFrameStartsTheMusicAgain)
{
    Start();
    // With kFramesPerMusicStart at 3500, the first 3499 draws count up with no sound, the 3500th
    // wraps the count to 0 and starts the music, and 3500 more start it a second time.
    for (int frame = 1; frame < GameLogicLayer::kFramesPerMusicStart; ++frame)
        layer->draw();
    EXPECT_EQ(layer->FrameCount(), 3499);
    EXPECT_EQ(SoundsPlayed(), 0);
    layer->draw();
    EXPECT_EQ(layer->FrameCount(), 0);
    EXPECT_EQ(SoundsPlayed(), 1);
    for (int frame = 0; frame < GameLogicLayer::kFramesPerMusicStart; ++frame)
        layer->draw();
    EXPECT_EQ(SoundsPlayed(), 2);
}

TEST_F(LogicLayer, AClickMovesTheCursorAndReachesTheScreensInOrder)
{
    Start();
    // The click moves the hand cursor 16 left and 8 up from the pointer, 100,200 to 84,192, and
    // reaches the intro with the cursor's word plus "mouseclick".
    layer->MapMouseClick(100, 200, 0);
    EXPECT_EQ(layer->CursorObject()->Getxpos(), 84);
    EXPECT_EQ(layer->CursorObject()->Getypos(), 192);
    EXPECT_EQ(Take(), Log{"introscreen update 100 200 handmouseclick"});

    Say("cs_floor1hall1");
    // With the exit dialog shown, the cursors screen gets the click first, then the tool bar, then
    // the hall; after the dialog ends a move skips the cursors screen.
    Say("exitondemand");
    Take();
    layer->MapMouseClick(5, 6, 0);
    EXPECT_EQ(Take(), (Log{"cursors update 5 6 handmouseclick", "tools update 5 6 handmouseclick",
                           "floor1hall1 update 5 6 handmouseclick"}));
    Say("endexitondemand");
    layer->MapMouseCoords(7, 8, 0);
    EXPECT_EQ(Take(), (Log{"tools update 7 8 handmouseover", "floor1hall1 update 7 8 handmouseover"}));
}

// An object the point lies on inside its width and height from its position.
class Box final : public FakeGameObject {
public:
    Box(const std::string& name, const std::string& type, std::int16_t x, std::int16_t y, std::int16_t width,
        std::int16_t height)
    {
        LetObjectName(name);
        LetObjectType(type);
        Letxpos(x);
        Letypos(y);
        Letwidth(width);
        Letheight(height);
    }
    // Hit test over the half-open box from x to x+width and from y to y+height, with the
    // differences of the int16 values taken as int.
    bool AreWeOnTheObject(std::int16_t x, std::int16_t y) override
    {
        const int dx = x - Getxpos();
        const int dy = y - Getypos();
        return 0 <= dx && dx < Getwidth() && 0 <= dy && dy < Getheight();
    }
};

// A click on the shown exit dialog, on its panel or on a button where it
// reaches out of the panel, is the dialog's alone. Beside it, with it hidden,
// or once the exit dialog is over, the click goes on as it always did.
TEST_F(LogicLayer, AClickOnTheShownExitDialogReachesNothingBehindIt)
{
    Start();
    Say("cs_floor1hall1");
    auto panel = std::make_shared<Box>("exitdialog", "dialog", 200, 150, 400, 250);
    panel->GetChildren()->Add(std::make_shared<Box>("exitno", "button", 240, 200, 100, 100), "exitno");
    // Not the dialog's: the cursor screen's other objects take nothing.
    built["cursors"]->GetChildren()->Add(std::make_shared<Box>("sign", "cursor", 0, 0, 800, 600), "sign");
    built["cursors"]->GetChildren()->Add(panel, "exitdialog");
    Say("exitondemand");

    // Each case sets the panel's visibility and clicks; the cursors screen always gets the click,
    // while the tool bar and hall get it only when the shown dialog does not take it.
    const struct {
        const char* name;
        std::int16_t x, y;
        bool shown;
        bool reachesBehind;
    } cases[] = {
        {"the panel", 300, 200, true, false},
        {"a button out of the panel", 490, 420, true, false},
        {"beside the dialog", 100, 100, true, true},
        {"the dialog hidden", 300, 200, false, true},
    };
    for (const auto& c : cases) {
        panel->LetVisible(c.shown);
        Take();
        layer->MapMouseClick(c.x, c.y, 0);
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
        Log expected{"cursors update " + at + " handmouseclick"};
        if (c.reachesBehind)
            expected.insert(expected.end(),
                            {"tools update " + at + " handmouseclick", "floor1hall1 update " + at + " handmouseclick"});
        EXPECT_EQ(Take(), expected) << c.name;
    }

    Say("endexitondemand");
    panel->LetVisible(true);
    Take();
    // Once endexitondemand has run, the cursors screen is no longer given the click, even with the
    // panel visible.
    layer->MapMouseClick(300, 200, 0);
    EXPECT_EQ(Take(), (Log{"tools update 300 200 handmouseclick", "floor1hall1 update 300 200 handmouseclick"}));
}

// Every way the cursor changes draws the new cursor at the pointer's last
// known place, as a move there would: a tool taken, the hand back from a
// patient, the tools reset, a screen without the tool bar, the return from a
// sub-game. Before the first mouse event the new cursor stays where it was.
TEST_F(LogicLayer, ANewCursorIsDrawnAtThePointer)
{
    Start();
    // Looks cursor objects up in the global collection and dereferences the result, so each name
    // used must exist there.
    const auto cursorObject = [](const std::string& name) { return *g_cGlobalGameObjects->Find(name); };
    cursorObject("tweezerscursor")->Letxpos(7);
    Say("cursor_tweezers");
    EXPECT_EQ(layer->CursorObject()->Getxpos(), 7) << "no mouse event yet";

    Say("cs_floor1room1");
    const struct {
        const char* name;
        std::vector<std::string> before;
        const char* change;
        const char* cursor;  // the cursor object the change turns on
    } cases[] = {
        {"a tool taken", {"cursor_hand"}, "cursor_tweezers", "tweezerscursor"},
        {"the hand back", {"cursor_tweezers"}, "removeobj_currenttool", "handcursor"},
        {"the tools reset", {"cursor_tweezers"}, "resettools", "handcursor"},
        {"a screen without the bar", {"cs_floor1room1", "cursor_tweezers"}, "cs_elevator", "handcursor"},
        {"back from a sub-game",
         {"cs_floor1room1", "cursor_tweezers", "subgame_gameshooter"},
         "subgame_won",
         "tweezerscursor"},
    };
    std::int16_t x = 100;
    for (const auto& c : cases) {
        for (const std::string& message : c.before)
            Say(message);
        // x runs 150, 200, 250, 300, 350, so the cases alternate between a move and a click to
        // report the pointer.
        x = static_cast<std::int16_t>(x + 50);
        // A click and a move both tell where the pointer is.
        if (x % 100 == 0)
            layer->MapMouseClick(x, 300, 0);
        else
            layer->MapMouseCoords(x, 300, 0);
        // Where it was last drawn, far from the pointer.
        cursorObject(c.cursor)->Letxpos(-500);
        cursorObject(c.cursor)->Letypos(-500);
        Say(c.change);
        ASSERT_EQ(layer->CursorObject(), cursorObject(c.cursor)) << c.name;
        // For example x = 200 puts the new cursor at 184, 292, drawn 16 left and 8 above the
        // pointer whichever event reported it.
        EXPECT_EQ(layer->CursorObject()->Getxpos(), x - 16) << c.name;
        EXPECT_EQ(layer->CursorObject()->Getypos(), 300 - 8) << c.name;
    }
}

TEST_F(LogicLayer, ACursorChangeKeepsTheNextClickFromTheCurrentScreen)
{
    Start();
    Say("cs_floor1hall1");
    // The tool bar's handler answers the first hand click by taking the tweezers, so the cursor
    // changes during the click.
    built["tools"]->onUpdate = [this](const std::string& action) {
        if (action == "handmouseclick" && layer->CurrentCursor() == "hand" && layer->PreviousCursor().empty())
            Say("cursor_tweezers");
    };
    Take();
    layer->MapMouseClick(10, 10, 0);
    // The click stops after the tool bar, and the changed mark set during it is already cleared,
    // so the next click goes through.
    EXPECT_EQ(Take(), (Log{"tools update 10 10 handmouseclick", "handcursor off", "cursors remove handcursor",
                           "cursors add tweezerscursor", "tweezerscursor on"}));
    EXPECT_FALSE(layer->IsCursorChanged());

    layer->MapMouseClick(20, 30, 0);
    // The next click uses the tweezers word and reaches both screens, and the cursor lands at 20 -
    // 16 = 4.
    EXPECT_EQ(Take(), (Log{"tools update 20 30 tweezersmouseclick", "floor1hall1 update 20 30 tweezersmouseclick"}));
    EXPECT_EQ(layer->CursorObject()->Getxpos(), 4);

    // A change made between clicks (a timer's script) also skips one click.
    Say("cursor_hand");
    Take();
    layer->MapMouseClick(1, 1, 0);
    EXPECT_EQ(Take(), Log{"tools update 1 1 handmouseclick"});
}

TEST_F(LogicLayer, ThePersonCursorFollowsTheMouseWhenPersonalized)
{
    g_bPersonalize = true;
    Start();
    layer->MapMouseCoords(100, 200, 0);
    // The person cursor sits 82 left and 50 above the pointer, the hand cursor 16 left of it.
    EXPECT_EQ(layer->PersonCursor()->Getxpos(), 18);
    EXPECT_EQ(layer->PersonCursor()->Getypos(), 150);
    EXPECT_EQ(layer->CursorObject()->Getxpos(), 84);
}

TEST_F(LogicLayer, MissingCursorObjectsAreSkipped)
{
    g_bPersonalize = true;
    // Without the person cursor object the layer keeps a null person cursor.
    g_cGlobalGameObjects->Remove("personcursor");
    Start();
    EXPECT_EQ(layer->PersonCursor(), nullptr);
    Say("cursor_scalpel");  // a tool without a cursor object
    EXPECT_EQ(layer->CursorObject(), nullptr);
    EXPECT_EQ(layer->CurrentCursor(), "scalpel");
    Take();
    layer->MapMouseCoords(3, 4, 0);
    layer->MapMouseClick(3, 4, 0);
    layer->MapMouseClick(3, 4, 0);
    // With no cursor object the events still carry the scalpel word; of the two clicks only the
    // second is logged, as the first after the cursor change only clears the mark.
    EXPECT_EQ(Take(), (Log{"introscreen update 3 4 scalpelmouseover", "introscreen update 3 4 scalpelmouseclick"}));
}

TEST_F(LogicLayer, ClicksAndDrawsWithoutScreensDoNothing)
{
    // Only floor1hall1 is listed, so the intro, tool bar and cursors screens do not exist and the
    // current screen starts null.
    ListScreens({"floor1hall1"});
    Start();
    EXPECT_EQ(layer->CurrentScreen(), nullptr);
    Say("cs_floor1hall1");
    Say("cursor_tweezers");
    Take();
    layer->MapMouseClick(1, 2, 0);
    layer->MapMouseCoords(1, 2, 0);
    layer->draw();
    // Only the hall gets events: the click after the cursor change is taken by the mark, while the
    // move and the draw reach the hall.
    EXPECT_EQ(Take(), (Log{"floor1hall1 update 1 2 tweezersmouseover", "floor1hall1 draw"}));
}

TEST_F(LogicLayer, ActivationPausesDrawingAndAnimationButNotPlayAreas)
{
    // Stub play area whose timer id and tick count the test reads back.
    struct Area final : PlayArea {
        std::int16_t GameUpdateTimerID() override { return id; }
        void UpdateGameData() override { ++ticks; }
        std::int16_t id = 0;
        int ticks = 0;
    };
    Start();
    auto area = std::make_shared<Area>();
    // A 50 ms shooter timer: four ticks in 200 ms update the area even while the app is inactive,
    // while drawing waits.
    area->id = static_cast<std::int16_t>(platform::GetTimers().SetTimer(50, &ShooterTimerProc));
    g_ptrCurrentShooterPlayArea = area;
    g_bAppActive = false;
    headless.AdvanceMs(200);
    EXPECT_EQ(area->ticks, 4);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(layer->FrameCount(), 0);

    g_bAppActive = true;
    headless.AdvanceMs(50);
    EXPECT_EQ(area->ticks, 5);
    EXPECT_EQ(layer->FrameCount(), 1);

    // A tick of an older area's timer, or one after the area is gone.
    ShooterTimerProc(area->id + 1, 0);
    EXPECT_EQ(area->ticks, 5);
    g_ptrCurrentShooterPlayArea.reset();
    headless.AdvanceMs(50);
    EXPECT_EQ(area->ticks, 5);
    g_ptrGameLogicLayer.reset();
    DrawTimerProc(0, 0);  // the layer is gone: nothing to draw
}

TEST_F(LogicLayer, TheMusicPausesAndStartsAgainWithTheActivation)
{
    Start();
    trace.lines.clear();
    // PauseSound starts nothing and PlaySound starts the music again; the stopmusic and playmusic
    // messages add one more start.
    layer->PauseSound();
    EXPECT_EQ(SoundsPlayed(), 0);
    layer->PlaySound();
    EXPECT_EQ(SoundsPlayed(), 1);
    Say("stopmusic");
    Say("playmusic");
    EXPECT_EQ(SoundsPlayed(), 2);
}

TEST_F(LogicLayer, TheSystemPointerShowsWhileTheGameDrawsNoCursorObject)
{
    struct Case {
        const char* name;
        bool handCursor;    // the global object "handcursor" exists
        bool cursorScreen;  // the screen list has "cursors"
        std::vector<std::string> messages;
        bool pointerShown;
    };
    // The system pointer shows when no cursor object is drawn: no handcursor object, no cursors
    // screen, or a tool without a cursor object such as the scalpel.
    const Case cases[] = {
        {"the hand cursor", true, true, {}, false},
        {"no cursor object", false, true, {}, true},
        {"no cursor screen", true, false, {}, true},
        {"a tool with a cursor", true, true, {"cursor_tweezers"}, false},
        {"a tool without one", true, true, {"cursor_scalpel"}, true},
        {"the hand again", true, true, {"cursor_scalpel", "cursor_hand"}, false},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the global objects and releases the previous layer before Start, so
        // no case shares cursor objects or screens with another.
        g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        AddGlobal("tweezerscursor");
        if (c.handCursor)
            AddGlobal("handcursor");
        ListScreens(c.cursorScreen ? std::vector<std::string>{"introscreen", "cursors"}
                                   : std::vector<std::string>{"introscreen"});
        if (layer)
            layer->Release();
        Start();
        for (const std::string& message : c.messages)
            Say(message);
        EXPECT_EQ(headless.Window().IsSystemCursorShown(), c.pointerShown) << c.name;
    }
}

TEST_F(LogicLayer, TurnOffSavesTheGameAndTheHelpFlagsThenReleaseDropsEverything)
{
    Start();
    Say("cs_floor1hall1");
    // TurnOff shows the system pointer again, stops the draw timer and writes the help flags and
    // the saved game.
    layer->TurnOff();
    EXPECT_TRUE(headless.Window().IsSystemCursorShown());
    EXPECT_EQ(layer->DrawTimerID(), 0);
    EXPECT_EQ(folder.Get("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n");
    EXPECT_EQ(folder.Get("userdata.txt").substr(0, 7), "begin\r\n");
    Take();

    layer->Release();
    // Release turns every shown screen off, then releases the hand cursor and every built screen
    // and clears the screen keeper and animated objects; a second Release logs nothing.
    EXPECT_EQ(Take(), (Log{"floor1hall1 off", "introscreen off", "tools off", "cursors off", "handcursor release",
                           "introscreen release", "tools release", "cursors release", "floor1hall1 release"}));
    EXPECT_EQ(layer->CurrentScreen(), nullptr);
    EXPECT_EQ(layer->GetScreenKeeper(), nullptr);
    EXPECT_EQ(g_cAnimatedObjects, nullptr);
    layer->Release();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(LogicLayer, ResetGameDeletesTheSavedGameAndTurnOffKeepsItDeleted)
{
    folder.Put("userdata.txt", "begin\r\nend\r\n");
    Start();
    // resetgame deletes userdata.txt and TurnOff does not write it back, while HelpSys.txt is
    // still written.
    Say("resetgame");
    EXPECT_FALSE(platform::FileExists(g_strAppPath + "\\userdata.txt"));
    layer->TurnOff();
    EXPECT_FALSE(platform::FileExists(g_strAppPath + "\\userdata.txt"));
    EXPECT_TRUE(platform::FileExists(g_strAppPath + "\\HelpSys.txt"));
}

}  // namespace
