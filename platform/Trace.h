#pragma once
// The trace of a run: messages, screens, sounds, boxes, reports and the end.
// The replay harness writes it to a file; elsewhere only reports show, on
// standard error. "Reported" means one line naming the file and the problem.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void Line(std::string_view kind, std::string_view text) = 0;
};

// Installs the sink (none: no trace). The caller keeps it alive.
void SetTraceSink(TraceSink* sink);
// The prefix cut from paths in trace lines (the program folder).
void SetTracePathPrefix(std::string prefix);

void TraceMessage(std::string_view text);
void TraceScreen(std::string_view name);
void TraceSound(std::string_view path);
void TraceBox(std::string_view title, std::string_view text);
void TraceEnd();
// A front-end window's change: "shown", "hidden" or "minimised".
void TraceWindow(std::string_view name, std::string_view change);
// An address handed to the desktop to open, as given.
void TraceOpen(std::string_view address);
void TraceBeep();
// An open-file dialog: its title and its filter pieces joined by "|".
void TracePick(std::string_view title, std::string_view filter);
// A problem with a file: one line on standard error and a "warn" trace line,
// both naming the file by its host path.
void Report(std::string_view file, std::string_view problem);
// A mistake in a data file, reported as Report does the first time this file
// shows this problem; after that it is not told again, however many objects
// read the file and however often the file repeats it. A run tells at most
// kMostToldMistakes different ones: the next is told as the first beyond,
// and none after it.
inline constexpr std::size_t kMostToldMistakes = 1 << 16;
void ReportMistake(std::string_view file, std::string_view problem);
// Makes every mistake new again (between the runs a test or a fuzz target
// makes in one process).
void ForgetReportedMistakes();

}  // namespace platform
