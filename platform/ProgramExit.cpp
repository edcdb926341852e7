// Ending the program at once: flushers first, then the final step.
#include "platform/ProgramExit.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {

namespace {

[[noreturn]] void EndProcess(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

ExitHandler& InstalledHandler()
{
    static ExitHandler handler = EndProcess;
    return handler;
}

// Ordered by id, so flushers run in the order they were added.
std::map<int, std::function<void()>>& Flushers()
{
    static std::map<int, std::function<void()>> flushers;
    return flushers;
}

int g_nextFlusherId = 1;

}  // namespace

void EndProgramNow(int exitCode)
{
    // Taken out first: a flusher that ends the program again, or a test that
    // catches the end and ends again, must not run the same flushers twice.
    auto flushers = std::exchange(Flushers(), {});
    for (auto& [id, flusher] : flushers)
        flusher();
    std::fflush(nullptr);
    ExitHandler handler = InstalledHandler();
    handler(exitCode);
    // A handler that returns breaks its contract; the program still ends.
    EndProcess(exitCode);
}

void SetExitHandler(ExitHandler handler)
{
    InstalledHandler() = handler ? std::move(handler) : ExitHandler(EndProcess);
}

int AddExitFlusher(std::function<void()> flusher)
{
    const int id = g_nextFlusherId++;
    Flushers().emplace(id, std::move(flusher));
    return id;
}

void RemoveExitFlusher(int id) { Flushers().erase(id); }

}  // namespace platform
