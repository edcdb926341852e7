/*
 * Checks the exit path: flushers added with AddExitFlusher run in the order they were added,
 * before the exit handler, and a removed one never runs. A second EndProgramNow reaches the
 * handler again without repeating the flushers. The fixture's handler records the code and throws,
 * so a test survives the "exit", while the death test uses no handler and expects the process to
 * end with the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProgramExit.h"

namespace platform {
namespace {

struct ProgramEnded {
    int exitCode;
};

class ProgramExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Throwing stands in for ending the process, so control returns to the test with the exit
        // code.
        SetExitHandler([this](int code) {
            m_steps.push_back("end " + std::to_string(code));
            throw ProgramEnded{code};
        });
    }
    // Clears the throwing handler so it cannot reach a later test.
    void TearDown() override { SetExitHandler(nullptr); }

    std::vector<std::string> m_steps;
};

TEST_F(ProgramExitTest, FlushersRunInOrderBeforeTheEnd)
{
    AddExitFlusher([this] { m_steps.push_back("event log"); });
    // The returned id is the handle RemoveExitFlusher takes.
    const int removed = AddExitFlusher([this] { m_steps.push_back("removed"); });
    AddExitFlusher([this] { m_steps.push_back("sound"); });
    RemoveExitFlusher(removed);
    try {
        EndProgramNow(3);
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 3);
    }
    EXPECT_EQ(m_steps, (std::vector<std::string>{"event log", "sound", "end 3"}));
}

TEST_F(ProgramExitTest, FlushersRunOnlyOnce)
{
    AddExitFlusher([this] { m_steps.push_back("flush"); });
    EXPECT_THROW(EndProgramNow(0), ProgramEnded);
    EXPECT_THROW(EndProgramNow(0), ProgramEnded);
    EXPECT_EQ(m_steps, (std::vector<std::string>{"flush", "end 0", "end 0"}));
}

TEST(ProgramExitDeathTest, DefaultEndsTheProcessWithTheCodeAfterFlushing)
{
    // EXPECT_EXIT runs the block in a child process and matches its standard error against
    // "flushed".
    EXPECT_EXIT(
        {
            AddExitFlusher([] { std::fputs("flushed", stderr); });
            EndProgramNow(4);
        },
        ::testing::ExitedWithCode(4), "flushed");
}

}  // namespace
}  // namespace platform
