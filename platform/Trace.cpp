// The trace of a run and the one-line reports of file problems.
#include "platform/Trace.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/CaseFolding.h"
#include "platform/files/Files.h"

namespace platform {

namespace {

TraceSink* g_traceSink = nullptr;
std::string g_tracePathPrefix;

// The mistakes told so far, by a hash of their line: a collision only keeps
// a report back. Bounded, since a crafted file can make millions of
// different ones; once the table is full, that is told once and no further
// mistake is told (each would otherwise be told again at every load).
struct ReportedMistakes {
    std::unordered_set<std::size_t> told;
    bool toldFull = false;
};
ReportedMistakes& Mistakes()
{
    static ReportedMistakes mistakes;
    return mistakes;
}

// Cuts every occurrence of the program folder, in any letter case, so that a
// trace does not depend on where the folder lies.
std::string CutPathPrefix(std::string_view text)
{
    if (g_tracePathPrefix.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (StartsWithNoCase(text.substr(i), g_tracePathPrefix)) {
            i += g_tracePathPrefix.size();
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

void Emit(std::string_view kind, std::string_view text)
{
    if (g_traceSink)
        g_traceSink->Line(kind, CutPathPrefix(text));
}

void Tell(const std::string& path, std::string_view problem)
{
    // The full host path on standard error helps whoever runs the game; the
    // trace line gets it with the program folder cut off.
    std::fprintf(stderr, "tumblewick: %s: %.*s\n", path.c_str(), static_cast<int>(problem.size()), problem.data());
    std::fflush(stderr);
    std::string line(path);
    line += ": ";
    line += problem;
    Emit("warn", line);
}

}  // namespace

void SetTraceSink(TraceSink* sink) { g_traceSink = sink; }
void SetTracePathPrefix(std::string prefix) { g_tracePathPrefix = std::move(prefix); }

void TraceMessage(std::string_view text) { Emit("message", text); }
void TraceScreen(std::string_view name) { Emit("screen", name); }
void TraceSound(std::string_view path) { Emit("sound", path); }

void TraceBox(std::string_view title, std::string_view text)
{
    std::string line(title);
    line += '|';
    line += text;
    Emit("box", line);
}

void TraceEnd() { Emit("end", ""); }

void TraceWindow(std::string_view name, std::string_view change)
{
    std::string line(name);
    line += ' ';
    line += change;
    Emit("window", line);
}

void TraceOpen(std::string_view address)
{
    // The address exactly as it went out: no folder is cut from it.
    if (g_traceSink)
        g_traceSink->Line("open", address);
}

void TraceBeep() { Emit("beep", ""); }

void TracePick(std::string_view title, std::string_view filter)
{
    std::string line(title);
    line += '|';
    line += filter;
    Emit("pick", line);
}

void Report(std::string_view file, std::string_view problem) { Tell(ShownPath(file), problem); }

void ReportMistake(std::string_view file, std::string_view problem)
{
    const std::string path = ShownPath(file);
    std::string told = path;
    told += '\0';
    told += problem;
    ReportedMistakes& mistakes = Mistakes();
    const std::size_t key = std::hash<std::string>{}(told);
    if (mistakes.told.contains(key))
        return;
    if (mistakes.told.size() == kMostToldMistakes) {
        if (!mistakes.toldFull)
            Tell(path, "has a mistake beyond the " + std::to_string(kMostToldMistakes) +
                           " different ones told so far; no further mistake is told");
        mistakes.toldFull = true;
        return;
    }
    mistakes.told.insert(key);
    Tell(path, problem);
}

void ForgetReportedMistakes() { Mistakes() = {}; }

}  // namespace platform
