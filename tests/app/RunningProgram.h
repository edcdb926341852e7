#pragma once
// The game program started as a player starts it, on Qt's offscreen platform,
// its output gathered in a file. A program still running at the end of a test
// is killed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace apptest {

class RunningProgram {
public:
    // program: the game's path (the build's by default; a test may place
    // it elsewhere, as an install does).
    RunningProgram(const std::vector<std::string>& arguments, const std::string& outputPath,
                   const std::string& program = TW_GAME_EXE)
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
            m_status = kNotStarted;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~RunningProgram()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            int ignored = 0;
            ::waitpid(m_pid, &ignored, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    static constexpr int kNotStarted = 127;

    bool Started() const { return m_pid > 0; }
    void Signal(int signal) const { ::kill(m_pid, signal); }

    // Polls until the condition holds or the program has ended; answers
    // whether it holds.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = kLimit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            if (Ended())
                return condition();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The exit status, or the negated signal that ended it; nothing while it
    // is still running after the limit.
    std::optional<int> WaitForExit(std::chrono::seconds limit = kLimit)
    {
        WaitUntil([this] { return Ended(); }, limit);
        return m_status;
    }

private:
    // Sanitizer builds start the game slowly on a busy machine.
    static constexpr std::chrono::seconds kLimit{60};

    bool Ended()
    {
        if (m_status)
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return true;
    }

    pid_t m_pid = -1;
    std::optional<int> m_status;
};

}  // namespace apptest
