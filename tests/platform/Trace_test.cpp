// Mistakes in data files are told once each, and a run that makes more
// different ones than the table keeps says so once and tells no more.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Trace.h"

namespace {

class RecordedWarnings final : public platform::TraceSink {
public:
    RecordedWarnings() { platform::SetTraceSink(this); }
    ~RecordedWarnings() override { platform::SetTraceSink(nullptr); }
    void Line(std::string_view kind, std::string_view text) override
    {
        if (kind == "warn")
            lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

// Standard error sent nowhere while it lives: tens of thousands of reports.
class QuietStandardError {
public:
    QuietStandardError() : m_saved(::dup(STDERR_FILENO))
    {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    ~QuietStandardError()
    {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved;
};

std::string Mistake(std::size_t n) { return "has mistake " + std::to_string(n); }

TEST(Trace, PastTheTableOfMistakesOneLineSaysSoAndNoFurtherMistakeIsTold)
{
    platform::ForgetReportedMistakes();
    RecordedWarnings warnings;
    {
        const QuietStandardError quiet;
        // Every object of a screen made twenty times reads the file again.
        for (int load = 0; load < 3; ++load)
            for (std::size_t n = 0; n < platform::kMostToldMistakes + 100; ++n)
                platform::ReportMistake("/game/object.txt", Mistake(n));
    }
    platform::ForgetReportedMistakes();
    ASSERT_EQ(warnings.lines.size(), platform::kMostToldMistakes + 1);
    EXPECT_EQ(warnings.lines[0], "/game/object.txt: " + Mistake(0));
    EXPECT_EQ(warnings.lines[platform::kMostToldMistakes - 1],
              "/game/object.txt: " + Mistake(platform::kMostToldMistakes - 1));
    EXPECT_EQ(
        warnings.lines.back(),
        "/game/object.txt: has a mistake beyond the 65536 different ones told so far; no further mistake is told");

    // A new run tells again.
    platform::ReportMistake("/game/object.txt", Mistake(0));
    platform::ForgetReportedMistakes();
    EXPECT_EQ(warnings.lines.back(), "/game/object.txt: " + Mistake(0));
}

}  // namespace
