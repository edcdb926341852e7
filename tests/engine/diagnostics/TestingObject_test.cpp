/*
 * Tests TestingObject as a file event log. Initialize takes an event id, a file name and a
 * severity threshold, and empties that file at once. LogEvent then appends the message with CRLF
 * only when its severity reaches the threshold and its event id matches the log's id in any case.
 * Each log lives in its own scope, so its destructor closes the file before the test reads it back
 * through the fixture folder.
 */
#include "engine/diagnostics/TestingObject.h"

#include "tests/engine/EngineTestSupport.h"

namespace {

class EventLog : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Points the application path at the temporary folder, so log file names given without a
        // folder land where folder.Get reads them.
        GlobalVariables::g_strAppPath = folder.Path();
    }
};

TEST_F(EventLog, WritesMessagesThatReachTheThreshold)
{
    struct Case {
        std::int16_t severity;
        const char* eventId;
        bool written;
    };
    // With threshold 10, severities 9 and -5 fall below it and 10 and 20 reach it; "other" is
    // refused even at 10 because the id does not match.
    const Case cases[] = {
        {9, "General", false},  {10, "General", true}, {20, "GENERAL", true},
        {-5, "general", false}, {10, "other", false},
    };
    for (const Case& c : cases) {
        {
            TestingObject log;
            log.Initialize("general", "general.txt", nullptr, 10);
            log.LogEvent("object doorknob not found", c.severity, c.eventId);
        }
        EXPECT_EQ(folder.Get("general.txt"), c.written ? "object doorknob not found\r\n" : "")
            << c.severity << " on " << c.eventId;
    }
}

TEST_F(EventLog, KeepsTheOrderOfMessages)
{
    {
        TestingObject log;
        log.Initialize("general", "general.txt", nullptr, 10);
        log.LogEvent("first", 10, "General");
        log.LogEvent("second", 20, "General");
    }
    EXPECT_EQ(folder.Get("general.txt"), "first\r\nsecond\r\n");
}

TEST_F(EventLog, EachStartBeginsWithAnEmptyFile)
{
    folder.Put("general.txt", "a line of the previous run\r\n");
    TestingObject log;
    log.Initialize("general", "general.txt", nullptr, 10);
    // Empty at once, not only once the log is closed: a killed run must not
    // leave the previous run's lines behind.
    EXPECT_EQ(folder.Get("general.txt"), "");
}

TEST_F(EventLog, RegisterNewEventFileStartsWithAFirstLine)
{
    {
        TestingObject log;
        // Threshold 0 lets a severity-0 message through, and "Sound" matches the registered
        // "sound" without regard to case; the header line comes before it.
        log.RegisterNewEventFile("sound", "sound.txt", 0);
        log.LogEvent("missing bark.wma", 0, "Sound");
    }
    EXPECT_EQ(folder.Get("sound.txt"), "Initializing the Event Log\r\nmissing bark.wma\r\n");
}

TEST_F(EventLog, AnImmediateEndKeepsWhatWasLogged)
{
    auto log = std::make_shared<TestingObject>();
    log->Initialize("general", "general.txt", nullptr, 10);
    log->LogEvent("logged before the end", 10, "General");
    // In the test harness EndProgramNow throws ProgramEnded rather than exiting, and the
    // shared_ptr keeps the log open, so the line must already be on disk.
    EXPECT_THROW(platform::EndProgramNow(1), enginetest::ProgramEnded);
    EXPECT_EQ(folder.Get("general.txt"), "logged before the end\r\n");
}

}  // namespace
