#pragma once
// Programs of this build run as whole processes, the way a player, a test
// or a script runs them: to their end, timed from the spawn (RunProgram), or
// left running while the caller watches them (Child). Their standard error
// is thrown away, their standard output written to a file when one is named.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using SteadyTime = std::chrono::steady_clock::time_point;

// Changes to the environment a program is started with: "NAME=value" sets
// NAME, whatever the benchmark program's own environment says.
using EnvironmentChanges = std::vector<std::string>;

struct Ended {
    bool ok = false;        // exit status 0
    bool timedOut = false;  // killed at the time limit: it was stuck (a box waiting for a click, say)
    SteadyTime started;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the child's own, every thread, as the kernel counts it
};

// Runs arguments[0] with the arguments to its end, or kills it at the
// time limit, so that a benchmark run without anyone watching never hangs.
inline constexpr std::chrono::seconds kProgramTimeLimit{120};
Ended RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& output = {},
                 const EnvironmentChanges& environment = {});

// Why a program run by RunProgram did not end well, for the benchmark's
// error: stopped at the time limit, or ended otherwise (its exit status).
std::string WhyNotThrough(const std::string& program, const Ended& ended);

// A program started and left running; killed (and reaped) when it goes.
// A program that tells where it listens through a descriptor it is given
// (as Xvfb's -displayfd does) gets descriptor3, a file it writes into.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::filesystem::path& output = {},
          const EnvironmentChanges& environment = {}, const std::filesystem::path& descriptor3 = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    SteadyTime StartedAt() const { return m_started; }
    // Whether it is still running (false once it ended or was killed).
    bool Running();
    // Waits at most timeout for its end: its exit status, or nothing.
    std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
    void Kill();

private:
    pid_t m_pid = 0;
    SteadyTime m_started;
    std::optional<int> m_status;
};

// Also times another build's tumblewick-replay on that build's demo.
void TimeAnotherBuild(const std::string& buildFolder);

}  // namespace bench
