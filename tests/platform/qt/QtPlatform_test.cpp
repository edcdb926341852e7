// Smoke tests of the Qt backend; ctest runs them on the offscreen platform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/EndRequest.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/Surface.h"
#include "platform/time/Timers.h"
#include "platform/forms/Window.h"
#include "platform/qt/QtPlatform.h"

namespace platform {
namespace {

class QtPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

    int m_argc = 1;
    char m_name[16] = "tumblewick";
    char* m_argv[2] = {m_name, nullptr};
};

TEST_F(QtPlatformTest, WindowShowsPresentedPixels)
{
    QtPlatform platform(m_argc, m_argv);
    GameWindow& window = GetGameWindow();
    EXPECT_EQ(&window, &platform.Window());
    window.SetCaption("Tumblewick");
    window.Show();
    auto frame = std::make_shared<Surface>(800, 600, PixelFormat::Xrgb8888);
    frame->Fill(0x0000FF00u);
    const SurfaceRect whole = frame->Bounds();
    window.Present(frame, {&whole, 1});
    EXPECT_EQ(platform.ShownFrame().At(400, 300), 0x0000FF00u);
}

TEST_F(QtPlatformTest, TimersFireFromTheEventLoop)
{
    QtPlatform platform(m_argc, m_argv);
    std::vector<int> ticks;
    const int first = GetTimers().SetTimer(10, [&](int id, std::int64_t) {
        ticks.push_back(id);
        if (ticks.size() == 3)
            GetEventLoop().Quit(5);
    });
    // A guard, so that a broken wake-up fails the test instead of hanging it.
    GetTimers().SetTimer(5000, [](int, std::int64_t) { GetEventLoop().Quit(-1); });
    EXPECT_EQ(GetEventLoop().Run(), 5);
    EXPECT_EQ(ticks, (std::vector<int>{first, first, first}));
}

TEST_F(QtPlatformTest, QuitBeforeRunEndsTheRunAtOnce)
{
    QtPlatform platform(m_argc, m_argv);
    GetEventLoop().Quit(2);
    EXPECT_EQ(GetEventLoop().Run(), 2);
}

// With no game in the window a termination signal ends the event loop; one
// that comes before the loop runs waits for it.
TEST_F(QtPlatformTest, ASignalWithNoGameEndsTheEventLoop)
{
    QtPlatform platform(m_argc, m_argv);
    platform.Window().Show();
    std::raise(SIGTERM);
    EXPECT_EQ(platform.Run(), 128 + SIGTERM);
}

// Long work run aside leaves the loop answering: its timers fire, and a
// termination signal stops the work, then ends the loop as always.
TEST_F(QtPlatformTest, WorkRunAsideLeavesTheLoopAnsweringAndASignalStopsIt)
{
    QtPlatform platform(m_argc, m_argv);
    platform.Window().Show();
    int ticks = 0;
    const int timer = GetTimers().SetTimer(5, [&ticks](int, std::int64_t) {
        if (++ticks == 3)
            std::raise(SIGTERM);
    });
    bool stopped = false;
    GetEventLoop().RunAside([&stopped](const std::atomic<bool>& stop) {
        // Ten seconds at most, so that a signal not heard fails the test.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = stop;
    });
    EXPECT_TRUE(stopped);
    EXPECT_GE(ticks, 3);
    GetTimers().KillTimer(timer);
    EXPECT_EQ(platform.Run(), 128 + SIGTERM);
}

// A termination signal closes an open input box, and no input box asked
// after it can be answered: a question that asks again after a Cancel gives
// up, so that the program can end.
TEST_F(QtPlatformTest, ASignalClosesAnOpenQuestionAndLeavesNoneAnswerable)
{
    QtPlatform platform(m_argc, m_argv);
    platform.Window().Show();
    std::optional<std::optional<std::string>> answer;
    bool answerableBefore = false;
    bool answerableAfter = true;
    GetTimers().SetTimer(1, [&](int id, std::int64_t) {
        GetTimers().KillTimer(id);
        answerableBefore = GetDialogs().InputCanBeAnswered();
        std::raise(SIGTERM);
        answer = GetDialogs().InputBox("Please enter the file name to run", "IntelliTester", "");
        answerableAfter = GetDialogs().InputCanBeAnswered();
    });
    GetTimers().SetTimer(5000, [](int, std::int64_t) { GetEventLoop().Quit(-1); });
    EXPECT_EQ(platform.Run(), 128 + SIGTERM);
    EXPECT_TRUE(answerableBefore);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(answerableAfter);
}

class ClosingEvents final : public FormEvents {
public:
    void CloseRequested() override { ++closes; }
    int closes = 0;
};

// The desktop's session ending (its Quit) asks the program to end as a
// signal does; no window hears a close, which would answer its question.
TEST_F(QtPlatformTest, TheSessionsEndIsARequestToEndAndClosesNoWindow)
{
    QtPlatform platform(m_argc, m_argv);
    Form question("frmSafeMode", 100, 100);
    ClosingEvents events;
    question.SetEvents(&events);
    question.Show();
    int requests = 0;
    SetEndRequestHandler([&requests] {
        ++requests;
        GetEventLoop().Quit(7);
        return true;
    });
    GetTimers().SetTimer(1, [](int id, std::int64_t) {
        GetTimers().KillTimer(id);
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    GetTimers().SetTimer(5000, [](int, std::int64_t) { GetEventLoop().Quit(-1); });
    EXPECT_EQ(platform.Run(), 7);
    SetEndRequestHandler(nullptr);
    EXPECT_GE(requests, 1);
    EXPECT_EQ(events.closes, 0);
}

}  // namespace
}  // namespace platform
