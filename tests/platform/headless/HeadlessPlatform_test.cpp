/*
 * Runs the headless platform through its services. Constructing a HeadlessPlatform places it
 * behind global accessors such as GetDialogs and GetGameWindow, and destroying it removes it.
 * Message and input boxes are recorded and answered from queued replies or from their defaults.
 * Window events reach the game window's handler and procedure, and presented surfaces are kept and
 * their pixels counted. Trace lines go to whatever sink a TraceScope installs, with the program
 * folder cut from paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/Surface.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"

namespace platform {
namespace {

// Stores each trace line as kind, a space, then text, so a line with empty text ends in a space,
// as "end " shows.
class LineCollector final : public TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        lines.push_back(std::string(kind) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

// Installs a sink and a path prefix for one test and clears both on the way out, so no later test
// writes into a collector that no longer exists.
class TraceScope {
public:
    explicit TraceScope(TraceSink& sink, std::string prefix = {})
    {
        SetTraceSink(&sink);
        SetTracePathPrefix(std::move(prefix));
    }
    ~TraceScope()
    {
        SetTraceSink(nullptr);
        SetTracePathPrefix({});
    }
};

TEST(HeadlessDialogsTest, BoxesAreRecordedTracedAndAnsweredWithTheirDefault)
{
    HeadlessPlatform platform;
    LineCollector trace;
    // The box text continues past this prefix, so the traced text drops "/games/tw" and keeps
    // \Info\x.txt.
    TraceScope scope(trace, "/games/tw");
    struct Case {
        MessageBoxButtons buttons;
        MessageBoxResult answer;
    };
    // With no reply queued, each box answers with its first button: Ok for Ok and OkCancel, Yes
    // for YesNo and YesNoCancel.
    const Case cases[] = {
        {MessageBoxButtons::Ok, MessageBoxResult::Ok},
        {MessageBoxButtons::OkCancel, MessageBoxResult::Ok},
        {MessageBoxButtons::YesNo, MessageBoxResult::Yes},
        {MessageBoxButtons::YesNoCancel, MessageBoxResult::Yes},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDialogs().MessageBox("File /games/tw\\Info\\x.txt not found", kDefaultMessageBoxTitle, c.buttons),
                  c.answer);
    ASSERT_EQ(platform.Dialogs().Boxes().size(), 4u);
    // Index 2 is the third case, the YesNo box.
    EXPECT_EQ(platform.Dialogs().Boxes()[2].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(platform.Dialogs().Boxes()[0].text, "File /games/tw\\Info\\x.txt not found");
    ASSERT_EQ(trace.lines.size(), 4u);
    // The traced line joins the title and the text with a bar, and the folder prefix is removed
    // from the text.
    EXPECT_EQ(trace.lines[0], "box Tumblewick|File \\Info\\x.txt not found");
}

TEST(HeadlessDialogsTest, InputBoxesTakeQueuedAnswersOrAreCancelled)
{
    HeadlessPlatform platform;
    // Answers are taken in queue order, and a queued nullopt stands for a cancelled box.
    platform.QueueInputAnswer("Rex");
    platform.QueueInputAnswer(std::nullopt);
    EXPECT_EQ(GetDialogs().InputBox("Name?", "t", "dog"), "Rex");
    EXPECT_EQ(GetDialogs().InputBox("Name?", "t", "dog"), std::nullopt);
    EXPECT_EQ(GetDialogs().InputBox("Name?", "t", "dog"), std::nullopt);  // none queued
    // Every input box is recorded, including the one that found the queue empty.
    ASSERT_EQ(platform.Dialogs().InputBoxes().size(), 3u);
    EXPECT_EQ(platform.Dialogs().InputBoxes()[0].defaultText, "dog");
}

TEST(HeadlessDialogsTest, BoxesTakeQueuedRepliesThatAreAmongTheirButtons)
{
    HeadlessPlatform platform;
    std::vector<std::string> refused;
    // The handler is told of each reply that a box cannot give, together with that box's text.
    platform.Dialogs().SetBadReplyHandler(
        [&refused](MessageBoxResult, const std::string& text) { refused.push_back(text); });
    platform.Dialogs().QueueReply(MessageBoxResult::No);
    platform.Dialogs().QueueReply(MessageBoxResult::Cancel);
    platform.Dialogs().QueueReply(MessageBoxResult::Yes);
    // Replies are used one per box, in queue order: No, then Cancel, then Yes.
    EXPECT_EQ(GetDialogs().MessageBox("Go on?", "t", MessageBoxButtons::YesNo), MessageBoxResult::No);
    EXPECT_EQ(GetDialogs().MessageBox("Save?", "t", MessageBoxButtons::YesNoCancel), MessageBoxResult::Cancel);
    // Yes is no button of an OK box: refused, and the box takes its default.
    EXPECT_EQ(GetDialogs().MessageBox("Done.", "t", MessageBoxButtons::Ok), MessageBoxResult::Ok);
    // The queue is empty by now, so this box falls back to its default.
    EXPECT_EQ(GetDialogs().MessageBox("Go on?", "t", MessageBoxButtons::YesNo), MessageBoxResult::Yes);
    EXPECT_EQ(refused, (std::vector<std::string>{"Done."}));
    // Each recorded box keeps the answer it gave.
    EXPECT_EQ(platform.Dialogs().Boxes()[0].result, MessageBoxResult::No);
}

// Records each event as a word followed by its values; std::to_string prints floats with six
// decimals, hence "10.500000".
class RecordingHandler final : public WindowEventHandler {
public:
    void OnLoad() override { events.push_back("load"); }
    void OnUnload() override { events.push_back("unload"); }
    void OnKeyPress(std::int16_t code) override { events.push_back("key " + std::to_string(code)); }
    void OnMouseDown(MouseButton button, float x, float y) override
    {
        events.push_back("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + " " +
                         std::to_string(y));
    }
    void OnMouseMove(float x, float y) override
    {
        events.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    std::vector<std::string> events;
};

// Global because a window procedure is a plain function pointer and cannot capture test state.
std::vector<int> g_activations;

std::int32_t TrackingProcedure(GameWindow* window, const WindowMessage& message)
{
    if (message.kind == WindowMessage::Kind::ActivateApp)
        g_activations.push_back(message.wParam);
    // Chains to the default procedure and adds 5, so a result of 5 shows that this procedure
    // answered.
    return window->CallWindowProcedure(DefaultWindowProcedure, message) + 5;
}

TEST(HeadlessWindowTest, EventsReachTheHandlerAndActivationTheProcedure)
{
    HeadlessPlatform platform;
    RecordingHandler handler;
    GameWindow& window = GetGameWindow();
    window.SetEventHandler(&handler);
    window.Load();
    // Loading alone does not make the window visible.
    EXPECT_FALSE(platform.Window().IsVisible());
    window.Show();
    platform.MouseDown(MouseButton::Right, 10.5f, 3.25f);
    platform.MouseMove(-0.5f, 599.0f);
    platform.KeyPress(27);
    platform.CloseWindow();
    // Right is written as 1. Closing the window reaches the handler as unload, after the input
    // events in the order they were sent.
    EXPECT_EQ(handler.events, (std::vector<std::string>{"load", "down 1 10.500000 3.250000",
                                                        "move -0.500000 599.000000", "key 27", "unload"}));

    EXPECT_EQ(platform.ActivateApp(false), 0);  // the default procedure answers 0
    g_activations.clear();
    // Installing a procedure returns the one it replaces.
    EXPECT_EQ(window.SetWindowProcedure(TrackingProcedure), DefaultWindowProcedure);
    EXPECT_EQ(platform.ActivateApp(false), 5);
    EXPECT_EQ(platform.ActivateApp(true), 5);
    // wParam is 0 for a deactivation and 1 for an activation, in call order.
    EXPECT_EQ(g_activations, (std::vector<int>{0, 1}));

    platform.Window().FailNextProcedureInstall();
    // A failed install throws, and the check below shows that TrackingProcedure stays in place.
    EXPECT_THROW(window.SetWindowProcedure(DefaultWindowProcedure), std::exception);
    EXPECT_EQ(platform.ActivateApp(true), 5);  // the old procedure stays
}

TEST(HeadlessWindowTest, KeepsThePresentedSurfaceAndCopiesItWhenAsked)
{
    HeadlessPlatform platform;
    constexpr std::int64_t kPicture = 800 * 600;
    auto frame = std::make_shared<Surface>(800, 600, PixelFormat::Xrgb8888);
    frame->Fill(0x00336699u);
    frame->SetPixelAt(0, 0, 0xFF123456u);  // the unused top byte is dropped
    const SurfaceRect whole = frame->Bounds();
    GetGameWindow().Present(frame, {&whole, 1});
    EXPECT_EQ(platform.Window().LastFrame().At(0, 0), 0x00123456u);
    EXPECT_EQ(platform.Window().LastFrame().At(799, 599), 0x00336699u);
    // The first present names the whole 800 by 600 frame as changed.
    EXPECT_EQ(platform.Window().PresentedPixels(), kPicture);

    // The window reads the surface itself; only the part said to have
    // changed counts as sent.
    const SurfaceRect part{10, 20, 30, 25};
    frame->FillRect(part, 0x00FF0000u);
    GetGameWindow().Present(frame, {&part, 1});
    EXPECT_EQ(platform.Window().LastFrame().At(10, 20), 0x00FF0000u);
    // Rectangles hold left, top, right and bottom, so {10, 20, 30, 25} adds (30 - 10) * (25 - 20)
    // = 100 pixels.
    EXPECT_EQ(platform.Window().PresentedPixels(), kPicture + 100);

    // Another surface is all new: a small 16-bit one shows widened at the top
    // left, black beyond.
    auto small = std::make_shared<Surface>(2, 3, PixelFormat::Rgb565);
    small->Fill(0xF800u);
    GetGameWindow().Present(small, {});
    const FrameBuffer shown = platform.Window().LastFrame();
    EXPECT_EQ(shown.At(1, 2), 0x00FF0000u);
    EXPECT_EQ(shown.At(2, 0), 0u);
    EXPECT_EQ(shown.At(10, 20), 0u);
    EXPECT_EQ(platform.Window().PresentCount(), 3);
    // The new 2 by 3 surface adds a full kPicture, not its own six pixels.
    EXPECT_EQ(platform.Window().PresentedPixels(), 2 * kPicture + 100);
}

TEST(HeadlessPlatformTest, InstallsAndUninstallsItsServices)
{
    {
        HeadlessPlatform platform;
        EXPECT_EQ(&GetClock(), &platform.Clock());
        EXPECT_EQ(&GetTimers(), &platform.Timers());
        // The platform object itself serves as the event loop.
        EXPECT_EQ(&GetEventLoop(), static_cast<EventLoop*>(&platform));
    }
    HeadlessPlatform second;  // a second one after the first is gone
    EXPECT_EQ(&GetGameWindow(), &second.Window());
}

TEST(TraceTest, LinesCutTheProgramFolderInAnyCase)
{
    LineCollector trace;
    // The prefix differs in case from the paths below, so cutting it must ignore case.
    TraceScope scope(trace, "/Games/TW");
    TraceMessage("cs_hall");
    TraceScreen("hall1");
    // The sound path keeps its backslashes and its case in the trace; only the prefix is cut.
    TraceSound("/games/tw\\info\\doodle.wma");
    TraceEnd();
    testing::internal::CaptureStderr();
    // Report traces a warn line with forward slashes and also writes to standard error.
    Report("/Games/TW\\Info\\a.txt", "bad line 3");
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"message cs_hall", "screen hall1", "sound \\info\\doodle.wma",
                                                     "end ", "warn /Info/a.txt: bad line 3"}));
    // Standard error names the host path, with one kind of separator.
    EXPECT_NE(stderrText.find("/Games/TW/Info/a.txt: bad line 3\n"), std::string::npos);
    // There is exactly one newline: the Trace calls above write nothing to standard error, and
    // only Report does.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1);
}

}  // namespace
}  // namespace platform
