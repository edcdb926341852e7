#pragma once
// The trace of a run: messages, screens, sounds, boxes, reports and the end.
// The replay harness writes it to a file; elsewhere only reports show, on
// standard error. "Reported" means one line naming the file and the problem.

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
// A problem with a file: one line on standard error and a "warn" trace line,
// both naming the file by its host path.
void Report(std::string_view file, std::string_view problem);

}  // namespace platform
