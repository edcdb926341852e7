#pragma once
// Ending the program at once, as the engine does in its three places: no
// handler runs afterwards and nothing unwinds back into released objects.
// Before the process ends the registered flushers run (the event log, sound).
// Tests and the replay harness replace the final step with one they observe.

#include <functional>

namespace platform {

using ExitHandler = std::function<void(int exitCode)>;

// Runs the flushers, then the exit handler (by default the process ends).
[[noreturn]] void EndProgramNow(int exitCode);
// Replaces the final step; it must not return (throw or end the process).
void SetExitHandler(ExitHandler handler);
// Something to do just before the end (flush a file, stop sound).
int AddExitFlusher(std::function<void()> flusher);
void RemoveExitFlusher(int id);

}  // namespace platform
