/*
 * Spawns programs with posix_spawn, sending standard output to a named file or to /dev/null,
 * standard error to /dev/null, and optionally a file as descriptor 3. The child's environment is
 * this process's own, with any entry replaced that shares a name with one of the caller's
 * "NAME=value" changes. RunProgram blocks in wait4 while a KillAtTimeLimit watcher thread sends
 * SIGKILL if kProgramTimeLimit passes first. Its wall time runs from just before the spawn, and
 * its CPU time comes from the rusage that wait4 fills in. Child keeps a spawned pid and stores its
 * status once it is reaped, so Running, WaitForEnd, Kill and the destructor can follow one another
 * in any order.
 */
#include "bench/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

// The process's environment array, declared here as POSIX has it. EnvironmentWith copies it entry
// by entry.
extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

// An entry is dropped when its name (the text before the first '=') equals any change's name, and
// all changes are then appended. Example: PATH=/a in the environment and the change "PATH=/b" give
// only PATH=/b. A change without '=' is its own whole name, so it removes that variable and is
// passed as written.
std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes)
{
    std::vector<std::string> environment;
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const std::string& change) { return nameOf(change) == nameOf(text); });
        if (!changed)
            environment.push_back(text);
    }
    environment.insert(environment.end(), changes.begin(), changes.end());
    return environment;
}

// The pointers point into the strings' own buffers, so texts must stay alive and unchanged while
// they are used. The trailing null ends the list, as argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// arguments is taken by value because Pointers needs writable buffers. argv[0] is used as the path
// as given: posix_spawn does no PATH search.
pid_t Spawn(std::vector<std::string> arguments, const fs::path& output, const EnvironmentChanges& changes,
            const fs::path& descriptor3 = {})
{
    std::vector<std::string> environment = EnvironmentWith(changes);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);
    const std::string outputPath = output.empty() ? std::string("/dev/null") : output.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC makes each run overwrite the output file.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!descriptor3.empty())
        posix_spawn_file_actions_addopen(&actions, 3, descriptor3.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn gives 0, which callers test with <= 0.
    return spawned == 0 ? child : 0;
}

// Kills the child should it still run at the time limit; the waiting
// thread stays in wait4, which then returns.
class KillAtTimeLimit {
public:
    // The thread starts in the initializer list, but m_watch is declared last, so the mutex,
    // condition variable and flags exist before it runs.
    explicit KillAtTimeLimit(pid_t child)
        : m_watch([this, child] {
              std::unique_lock lock(m_mutex);
              // With the predicate, wait_for returns false only when the limit passes with
              // m_reaped still false. It also copes with a notify sent before the wait began.
              if (!m_done.wait_for(lock, kProgramTimeLimit, [this] { return m_reaped; })) {
                  ::kill(child, SIGKILL);
                  m_killed = true;
              }
          })
    {
    }
    // Setting m_reaped under the lock and notifying lets the watcher return without killing. join
    // then waits for it, so the thread never outlives the members it reads.
    ~KillAtTimeLimit()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_reaped = true;
        }
        m_done.notify_one();
        m_watch.join();
    }
    KillAtTimeLimit(const KillAtTimeLimit&) = delete;
    KillAtTimeLimit& operator=(const KillAtTimeLimit&) = delete;

    // Whether the limit ended it.
    bool Ended()
    {
        const std::lock_guard lock(m_mutex);
        return m_killed;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_reaped = false;
    bool m_killed = false;
    std::thread m_watch;
};

}  // namespace

Ended RunProgram(const std::vector<std::string>& arguments, const fs::path& output,
                 const EnvironmentChanges& environment)
{
    Ended ended;
    ended.started = std::chrono::steady_clock::now();
    const pid_t child = Spawn(arguments, output, environment);
    if (child <= 0)
        return ended;
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    SteadyTime end;
    {
        KillAtTimeLimit limit(child);
        // When the watcher kills the child, this wait4 returns with the killed status.
        waited = wait4(child, &status, 0, &usage);
        // Before the watch is woken and joined, which is no time of the child's.
        end = std::chrono::steady_clock::now();
        // Read before the destructor runs, since only the watcher sets m_killed.
        ended.timedOut = limit.Ended();
    }
    // If wait4 failed, ok stays false and both times stay 0, though timedOut may already be set.
    if (waited != child)
        return ended;
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    // A child ended by a signal, including the time-limit kill, is not ok.
    ended.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.wallSeconds = std::chrono::duration<double>(end - ended.started).count();
    ended.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return ended;
}

// timedOut is checked first because a killed child also has ok false.
std::string WhyNotThrough(const std::string& program, const Ended& ended)
{
    if (ended.timedOut)
        return program + " was still running after " + std::to_string(kProgramTimeLimit.count()) +
               " s and was stopped: it was stuck, a box waiting for a click perhaps (run it by hand to see it)";
    return program + " did not get through (run it by hand to see why)";
}

// If the spawn fails, m_pid stays 0, so Started is false and the other methods do nothing.
Child::Child(const std::vector<std::string>& arguments, const fs::path& output, const EnvironmentChanges& environment,
             const fs::path& descriptor3)
    : m_started(std::chrono::steady_clock::now())
{
    m_pid = Spawn(arguments, output, environment, descriptor3);
}

Child::~Child() { Kill(); }

// Once a status is stored, the pid is already reaped, so waitpid is not called again. Any waitpid
// return other than the pid, such as 0 from WNOHANG while the child runs, counts as running.
bool Child::Running()
{
    if (m_pid <= 0 || m_status)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return true;
    m_status = status;
    return false;
}

// Polls every 5 ms. It gives nothing if the child still runs at the timeout or was ended by a
// signal. A zero timeout checks once.
std::optional<int> Child::WaitForEnd(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!m_status || !WIFEXITED(*m_status))
        return std::nullopt;
    return WEXITSTATUS(*m_status);
}

// Does nothing if the child already ended. Otherwise the blocking waitpid after SIGKILL reaps it,
// and the kept status makes later Running calls return false.
void Child::Kill()
{
    if (!Running())
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_status = status;
}

}  // namespace bench
