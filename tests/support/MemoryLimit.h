#pragma once
// Runs code in a child process with little address space to spare, to see
// that running out of memory is survived. The address sanitizer reserves
// address space and keeps memory of its own, so there such checks, and
// figures of memory used, mean nothing (kAvailable is false).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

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
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = MappedBytes() + room;
        const rlimit bounds{limit, limit};
        ::setrlimit(RLIMIT_AS, &bounds);
        try {
            ::_exit(body());
        } catch (...) {
            // Escaping into the test framework would run the other tests
            // here; the program itself would end as this does.
            std::abort();
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return kKilled;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
}

}  // namespace memorylimit
