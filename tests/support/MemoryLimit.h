#pragma once
// Runs code in a child process with little address space to spare, to see
// that running out of memory is survived. The address sanitizer reserves
// address space and keeps memory of its own, so there such checks, and
// figures of memory used, mean nothing (kAvailable is false).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/InChild.h"

namespace memorylimit {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAvailable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif
#else
inline constexpr bool kAvailable = true;
#endif

inline constexpr int kKilled = -1;

// The address space the process has mapped now, in bytes.
inline std::size_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// Runs body in a child that may map room bytes beyond what is mapped now,
// and answers body's answer (0 to 255), or kKilled when the child did not
// end by itself (an abort on an allocation failure, say).
inline int RunWithRoom(std::size_t room, const std::function<int()>& body)
{
    const auto bound = [room] {
        const rlim_t limit = MappedBytes() + room;
        const rlimit bounds{limit, limit};
        ::setrlimit(RLIMIT_AS, &bounds);
        return true;
    };
    const int answer = inchild::Run(bound, 0, body);
    return answer == inchild::kNotExited ? kKilled : answer;
}

struct Ended {
    int status = -1;             // the exit status, -1 when it did not exit by itself
    long residentKilobytes = 0;  // the most it ever held
};

// Runs a program (arguments[0] its path) with its output to outputFile,
// limited to addressSpace bytes when one is given, and tells how it ended.
inline Ended RunProgram(std::vector<std::string> arguments, const std::string& outputFile,
                        std::optional<std::size_t> addressSpace = std::nullopt)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (addressSpace) {
            const rlimit bounds{*addressSpace, *addressSpace};
            ::setrlimit(RLIMIT_AS, &bounds);
        }
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Ended ended;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ended.residentKilobytes = usage.ru_maxrss;
    }
    return ended;
}

}  // namespace memorylimit
